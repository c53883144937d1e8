// The built libQuenorStudio.so as the installer loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <sstream>

#include "platform/core/system/DynamicLibrary.h"
#include "platform/core/process/Process.h"
#include "tests/extension/ExtensionTestSupport.h"

namespace quenor::extension {
namespace {

using test::MakeBuild;
using test::RecordingInstaller;

// Loads the built module afresh for each test and looks up its one entry point, so the tests go
// through the same door as a host. A failed assertion in SetUp keeps the test body from running.
// Extension pointers taken from the module must be released before library_ is reset, because
// their code lives in it; the tests keep them as locals, which end before TearDown.
class ModuleTest : public test::MachineRootTest {
 protected:
  void SetUp() override {
    test::MachineRootTest::SetUp();
    installer_ = rt::CreateInterfaced<RecordingInstaller>();
    library_ = win::DynamicLibrary::Load(QUENOR_EXTENSION_MODULE);
    ASSERT_NE(library_, nullptr) << win::LibraryErrorText();
    export_ = library_->Get<engine::TGetInstallerExtension>(engine::kGetInstallerExtensionExport);
    ASSERT_NE(export_, nullptr);
  }
  void TearDown() override {
    installer_.Reset();
    library_.reset();
    test::MachineRootTest::TearDown();
  }
  rt::ComPtr<engine::IInstallerExtension> GetExtension() {
    engine::IInstallerExtension* extension = nullptr;
    export_(installer_.get(), &extension);
    // The entry hands out a reference that the caller owns. Attach adopts it without adding
    // another; a second count would keep the object alive for good.
    return rt::ComPtr<engine::IInstallerExtension>::Attach(extension);
  }
  static bool IsLoaded() {
    // RTLD_NOLOAD gives a handle only if the module is already in the process, but that handle
    // counts as a reference. Without the dlclose the question itself would keep the module loaded.
    void* handle = dlopen(QUENOR_EXTENSION_MODULE, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  }

  rt::ComPtr<RecordingInstaller> installer_;
  std::unique_ptr<win::DynamicLibrary> library_;
  engine::TGetInstallerExtension* export_ = nullptr;
};

TEST_F(ModuleTest, ExportsOnlyTheEntryAndNeedsNoQt) {
  auto nm = win::Process::Start({"nm", "-D", "--defined-only", QUENOR_EXTENSION_MODULE},
                                {.output = win::StreamTarget::Capture});
  if (!nm) GTEST_SKIP() << "nm is not installed";
  nm->Wait();
  std::istringstream lines(nm->Output());
  std::vector<std::string> exported;
  // Each line is read as address, kind and name. This relies on --defined-only, since undefined
  // symbols have no address and would shift the fields.
  for (std::string address, kind, name; lines >> address >> kind >> name;)
    if (kind == "T" || kind == "D" || kind == "B" || kind == "W" || kind == "V" || kind == "u") exported.push_back(name);
  EXPECT_EQ(exported, std::vector<std::string>{"GetInstallerExtension"});

  std::vector<std::string> qtLibraries;
  // Walks every object loaded in this process, indirect dependencies included; the module is among
  // them since SetUp. The callback is a C function pointer, so the lambda captures nothing and
  // gets the list through data. Returning 0 continues the walk.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        if (std::string_view(info->dlpi_name).find("libQt") != std::string_view::npos)
          static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
        return 0;
      },
      &qtLibraries);
  EXPECT_TRUE(qtLibraries.empty());
}

TEST_F(ModuleTest, OneObjectWhileHeldAndTheLibraryGoesAfterwards) {
  {
    auto first = GetExtension();
    auto second = GetExtension();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.As<engine::IInstallerExtension2>(), nullptr);
    win::TWideString url;
    first->GetGlobalServiceURL(url.Out());
    EXPECT_EQ(url.Utf8(), engine::kGlobalServiceURL);
    engine::IInstallerExtension* none = nullptr;
    // A null result pointer must be tolerated.
    export_(installer_.get(), nullptr);
    export_(nullptr, &none);  // the one object exists already: it is handed out again
    ASSERT_NE(none, nullptr);
    // This reference came through a raw pointer, so it is given back by hand; otherwise the object
    // would outlive the block and the next call would not make a new one.
    none->Release();
  }
  // After the last release a call makes a new object.
  auto again = GetExtension();
  ASSERT_NE(again, nullptr);
  again.Reset();
  engine::IInstallerExtension* none = nullptr;
  // The same call as above, but with no object alive: without an installer none can be made, and
  // the result stays null.
  export_(nullptr, &none);
  EXPECT_EQ(none, nullptr);

  EXPECT_TRUE(IsLoaded());
  library_.reset();
  // After the reset export_ dangles, so nothing may be called through it from here on.
  EXPECT_FALSE(IsLoaded());
}

TEST_F(ModuleTest, NothingRaisedCrossesAndTheLinesReachTheHost) {
  auto build = MakeBuild("C:\\Program Files\\Quenor\\Damaged");
  // The build claims the shared documents folder as its own, which makes the later removal fail on
  // purpose.
  build.DocumentsInstallPath = "C:\\Users\\Public\\Documents";
  build.Save();
  WriteFile("C:\\Users\\Public\\Documents\\Shared.txt", "x");
  auto extension = GetExtension();
  ASSERT_NE(extension, nullptr);

  // Before any build is chosen every step fails, shows why and raises nothing.
  EXPECT_FALSE(extension->AfterInstall());
  EXPECT_FALSE(extension->BeforeUninstall());
  EXPECT_FALSE(extension->AfterUninstall());
  EXPECT_FALSE(extension->RemovePreferences(false));
  // BeforeInstall is the exception among these steps: it succeeds with no build chosen.
  EXPECT_TRUE(extension->BeforeInstall());
  win::TWideString unknown("{UNKNOWN}"), exe("Quenor.exe"), id(build.UniqueID);
  EXPECT_FALSE(extension->SetVariables(unknown.Get(), exe.Get()));
  EXPECT_TRUE(installer_->shown.back().starts_with("Error: Installation not registered."));
  EXPECT_FALSE(extension->SetVariables(nullptr, nullptr));

  ASSERT_TRUE(extension->SetVariables(id.Get(), exe.Get()));
  EXPECT_FALSE(extension->AfterUninstall());
  EXPECT_TRUE(installer_->Logged("Removing folders"));
  EXPECT_TRUE(installer_->Logged("Retrying... 9"));
  EXPECT_TRUE(installer_->Logged("Operation TQuenorStudioExt.CleanInstallation failed"));
  // A logged failure has the parts method, exception class and coloured text, divided by bars.
  // Only the start is compared, as the message itself may vary.
  EXPECT_TRUE(installer_->LoggedStarting("TQuenorStudioExt.AfterUninstall|ESanityCheck|<clRed>"));

  // A Windows too old for the product.
  win::TRegistry registry(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  registry.OpenKey(win::kWindowsCurrentVersionKey, true);
  registry.WriteString("CurrentVersion", "6.0");
  // The check belongs to the second interface, hence the cast. Version 6.0 lies below the required
  // 6.1 with service pack 1.
  EXPECT_FALSE(extension.Cast<engine::IInstallerExtension2>()->CheckPrerequisites());
}

}  // namespace
}  // namespace quenor::extension
