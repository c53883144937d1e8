#pragma once
// Builds of the product posed on a test machine.
#include <string>
#include <string_view>

#include "engine/shared/QuenorInstallation.h"
#include "platform/core/settings/TRegistry.h"

namespace quenor::test {

// The machine's Start menu, where the product's shortcuts go.
inline constexpr const char* kStartMenu = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu";

// A 64-bit build installed in programsFolder.
inline engine::TQuenorProductInstallation MakeBuild(std::string programsFolder, std::string name = "Quenor Studio 24") {
  engine::TQuenorProductInstallation install(true);
  install.UniqueID = "{" + programsFolder.substr(programsFolder.find_last_of('\\') + 1) + "}";
  install.ApplicationName = name;
  install.DisplayName = name;
  install.ApplicationVersion = "24.0";
  // Named as the installation names them: the folders' names end with the build's unique ID.
  install.ApplicationSettingsLocation = "Quenor\\Quenor Studio " + install.UniqueID;
  install.SecuritySettingsLocation = install.ApplicationSettingsLocation + "_Security";
  install.Version = "24.1.0.100";
  install.VersionDisplayString = "24.1.0.100";
  install.ProgramsInstallPath = std::move(programsFolder);
  install.DocumentsInstallPath = "C:\\Users\\Public\\Documents\\Quenor\\Quenor Studio 24";
  install.InstalledState = engine::TInstalledState::Installed;
  return install;
}

// The default value of a classes-root key in the 64-bit view; "<none>" when the key is missing.
inline std::string ClassesDefault(std::string_view key) {
  win::TRegistry registry(win::KEY_READ | win::KEY_WOW64_64KEY);
  registry.SetRootKey(win::HKEY_CLASSES_ROOT);
  if (!registry.OpenKeyReadOnly("\\" + std::string(key))) return "<none>";
  return registry.ReadString("");
}

}  // namespace quenor::test

#include "extension/QuenorStudioExt.h"
#include "platform/core/text/WideString.h"
#include "platform/core/system/WindowsVersion.h"
#include "tests/extension/RecordingInstaller.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::test {

// The .NET Framework 4 set-up's record of an installed release.
inline void PoseDotNetRelease(int release) {
  win::TRegistry registry;
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  registry.OpenKey("SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full", true);
  registry.WriteInteger("Install", 1);
  registry.WriteInteger("Release", release);
}

// The product's extension made in this process with a recording installer, on a fresh machine.
class ExtensionTest : public MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    installer_ = rt::CreateInterfaced<RecordingInstaller>();
    extension_ = rt::CreateInterfaced<extension::TQuenorStudioExt>(installer_.get());
  }
  void TearDown() override {
    extension_.Reset();
    installer_.Reset();
    MachineRootTest::TearDown();
  }

  // Saves the build's record so that SetVariables finds it.
  static engine::TQuenorProductInstallation Register(engine::TQuenorProductInstallation build) {
    build.Save();
    return build;
  }
  bool SetVariables(const std::string& uniqueID, const std::string& mainExe = "Quenor.exe") {
    win::TWideString id(uniqueID), exe(mainExe);
    return extension_->SetVariables(id.Get(), exe.Get());
  }
  // "6.1" with service pack 1 and so on.
  static void PoseWindows(const std::string& version, int servicePack = 0) {
    win::TRegistry registry(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    registry.OpenKey(win::kWindowsCurrentVersionKey, true);
    registry.WriteString("CurrentVersion", version);
    registry.WriteString("CurrentBuildNumber", "7601");
    if (servicePack) registry.WriteString("CSDVersion", "Service Pack " + std::to_string(servicePack));
    else registry.DeleteValue("CSDVersion");
  }
  static void PoseDotNetRelease(int release) { test::PoseDotNetRelease(release); }

  rt::ComPtr<RecordingInstaller> installer_;
  rt::ComPtr<extension::TQuenorStudioExt> extension_;
};

}  // namespace quenor::test
