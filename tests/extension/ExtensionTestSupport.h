#pragma once
// Builds of the product posed on a test machine.
#include <string>
#include <string_view>

#include "engine/QuenorInstallation.h"
#include "platform/core/TRegistry.h"

namespace quenor::test {

// A 64-bit build installed in programsFolder.
inline engine::TQuenorProductInstallation MakeBuild(std::string programsFolder, std::string name = "Quenor Studio 24") {
  engine::TQuenorProductInstallation install(true);
  install.UniqueID = "{BUILD-" + programsFolder + "}";
  install.ApplicationName = name;
  install.DisplayName = name;
  install.ApplicationVersion = "24.0";
  install.ApplicationSettingsLocation = "Quenor\\Quenor Studio {BUILD}";
  install.SecuritySettingsLocation = "Quenor\\Security {BUILD}";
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
