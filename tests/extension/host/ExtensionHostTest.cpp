// The built libQuenorStudio.so bound by the installer's own wrapper, with the installer's host object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/product/Installer.h"
#include "engine/product/InstallerExtensionWrapper.h"
#include "platform/core/settings/TRegistry.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/engine/ProductTestSupport.h"
#include "tests/extension/ExtensionTestSupport.h"
#include "tests/support/FakeProgram.h"

namespace quenor::extension {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Loads the built library into the test's own process and records what the installer would see of
// it: warnings, log lines and status texts.
class ExtensionHostTest : public test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    // The callback holds a pointer to this fixture, so TearDown has to clear it before the fixture
    // is destroyed. The line is copied into a string, as a view doesn't own its text.
    rt::SetLogCallback([this](std::string_view line) { logged_.emplace_back(line); });
    installer_->SetOnUpdateStatus([this](std::string_view status, std::string_view) { statuses_.emplace_back(status); });
  }
  void TearDown() override {
    rt::SetLogCallback({});
    MachineRootTest::TearDown();
  }
  // The returned wrapper decides how long the library stays loaded: destroying it unloads the
  // module.
  std::unique_ptr<engine::TInstallerExtensionWrapper> Bind() {
    return std::make_unique<engine::TInstallerExtensionWrapper>(QUENOR_EXTENSION_MODULE, installer_);
  }

  // Declared before the installer, so it is constructed first and destroyed last, and the
  // installer lives wholly within the wizard's scope.
  engine::test::ScopedWizard scoped_;
  rt::ComPtr<engine::TInstaller> installer_ = rt::CreateInterfaced<engine::TInstaller>();
  std::vector<std::string> logged_;
  std::vector<std::string> statuses_;
};

TEST_F(ExtensionHostTest, TheContractThroughTheWrapper) {
  {
    auto extension = Bind();
    // An unknown ID is reported by a false result and a warning, not by an exception, and the same
    // wrapper accepts a registered ID afterwards.
    EXPECT_FALSE(extension->SetVariables("{UNKNOWN}", "Quenor.exe"));
    EXPECT_THAT(scoped_.wizard.Calls(), Contains(StartsWith("ShowWarning Installation not registered. (")));
    // Save registers the build, which SetVariables needs to find it. Its ID is the last part of
    // the folder in braces, here {Studio 24}.
    test::MakeBuild("C:\\Program Files\\Quenor\\Studio 24").Save();
    EXPECT_TRUE(extension->SetVariables("{Studio 24}", "Quenor.exe"));
    EXPECT_EQ(extension->GetGlobalServiceURL(), engine::kGlobalServiceURL);
    // Windows 10 needs no hotfix.
    EXPECT_TRUE(extension->CheckPrerequisites());
    EXPECT_TRUE(engine::test::LibraryLoaded(QUENOR_EXTENSION_MODULE));
  }
  // The block above ended the wrapper's life, so the library must be gone by now.
  EXPECT_FALSE(engine::test::LibraryLoaded(QUENOR_EXTENSION_MODULE));
}

TEST_F(ExtensionHostTest, TheLibrarysLinesReachTheInstallersLog) {
  auto damaged = test::MakeBuild("C:\\Program Files\\Quenor\\Damaged");
  // Points the build at the public documents folder itself, which the sanity check must refuse to
  // remove as a product folder.
  damaged.DocumentsInstallPath = "C:\\Users\\Public\\Documents";
  damaged.Save();
  WriteFile("C:\\Users\\Public\\Documents\\Shared.txt", "x");
  auto extension = Bind();
  ASSERT_TRUE(extension->SetVariables(damaged.UniqueID, "Quenor.exe"));
  // The failure doesn't cross the library's boundary as an exception: the caller gets false, and
  // the log gets the exception's class.
  EXPECT_FALSE(extension->AfterUninstall());
  EXPECT_THAT(logged_, Contains("Removing folders"));
  EXPECT_THAT(logged_, Contains("Retrying... 9"));
  EXPECT_THAT(logged_, Contains("Operation TQuenorStudioExt.CleanInstallation failed"));
  EXPECT_THAT(logged_, Contains(StartsWith("TQuenorStudioExt.AfterUninstall|ESanityCheck|<clRed>")));
  // The whole list is compared: the status is announced once, however often the removal is
  // retried.
  EXPECT_EQ(statuses_, std::vector<std::string>{"Removing folders"});
}

TEST_F(ExtensionHostTest, AnInstallationAndItsRemoval) {
  const auto build = test::MakeBuild("C:\\Program Files\\Quenor\\Studio 24");
  build.Save();
  // The framework's setup is looked for in the build's own System\Installation folder. Exit code
  // 3010 is the Windows convention for success that needs a restart.
  test::FakeProgram setup("ndp48-x86-x64-allos-enu.exe", 3010, "",
                          "C:\\Program Files\\Quenor\\Studio 24\\System\\Installation");
  auto extension = Bind();
  ASSERT_TRUE(extension->SetVariables(build.UniqueID, "Quenor.exe"));
  EXPECT_TRUE(extension->AfterInstall());
  // AfterInstall still returned true: 3010 counts as success and only raises the installer's
  // restart flag.
  EXPECT_TRUE(installer_->GetNeedReboot());
  EXPECT_EQ(test::ClassesDefault(".SchDoc"), "QuenorSchematicDocument");
  EXPECT_TRUE(std::filesystem::exists(Host("C:\\Program Files\\Quenor\\Studio 24\\System\\PrefFolder.ini")));
  EXPECT_TRUE(std::filesystem::exists(
      Host("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quenor\\Quenor Studio 24.lnk")));

  // The removal steps run on the wrapper that installed, in the order before, after, preferences,
  // and each must succeed before the results are checked.
  EXPECT_TRUE(extension->BeforeUninstall());
  EXPECT_TRUE(extension->AfterUninstall());
  EXPECT_TRUE(extension->RemovePreferences(true));
  EXPECT_EQ(test::ClassesDefault(".SchDoc"), "<none>");
  EXPECT_EQ(test::ClassesDefault("QZVProcess"), "URL:QZV Process Protocol");
  EXPECT_FALSE(std::filesystem::exists(
      Host("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quenor\\Quenor Studio 24.lnk")));
  EXPECT_THAT(logged_, Contains("Microsoft .NET Framework installed successfully (exit code: 3010)"));
}

}  // namespace
}  // namespace quenor::extension
