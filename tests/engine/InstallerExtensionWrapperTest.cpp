/*
 * Checks both directions of the boundary between the installer and an extension library. Calls
 * into the extension go through the wrapper, which turns an escaping exception into false or an
 * empty text; calls back go to the installer, which passes them to the wizard, a status callback
 * or the log. The fixture gathers the host's log lines in a list, while the tiny libraries report
 * release and unloading in a file that can still be read once they are gone.
 */
#include "engine/product/InstallerExtensionWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/product/Installer.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/engine/ProductTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class InstallerExtensionWrapperTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    rt::SetLogCallback([this](std::string_view line) { logged.emplace_back(line); });
    tinyLog = (Root() / "tiny.log").string();
    // The library learns the log path from the environment, so this is set before a test creates
    // its wrapper.
    setenv("QUENOR_TINY_EXTENSION_LOG", tinyLog.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUENOR_TINY_EXTENSION_LOG");
    // The callback holds this fixture's address and must not outlive it.
    rt::SetLogCallback({});
    MachineRootTest::TearDown();
  }
  // Compares whole lines; where a line carries further text after a bar, the tests search for a
  // part of it instead.
  bool Logged(std::string_view line) const {
    return std::find(logged.begin(), logged.end(), line) != logged.end();
  }

  // Members are destroyed in reverse order, so the wizard declared first outlives the installer.
  ScopedWizard scoped;
  rt::ComPtr<TInstaller> installer = rt::CreateInterfaced<TInstaller>();
  std::vector<std::string> logged;
  std::string tinyLog;
};

TEST_F(InstallerExtensionWrapperTest, NoInterfaceIsRefusedAndTheLibraryUnloaded) {
  try {
    TInstallerExtensionWrapper wrapper(QUENOR_TINY_EXTENSION_1, installer);
    FAIL() << "created";
  } catch (const rt::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot get installer extension interface from libquenor_tiny_extension1.so");
  }
  // A constructor that throws runs no destructor of its own class, so the library has to be
  // unloaded on the failure path as well.
  EXPECT_FALSE(LibraryLoaded(QUENOR_TINY_EXTENSION_1));
  // There is no "released" line, because the library handed out no object.
  EXPECT_THAT(ReadLines(tinyLog), ElementsAre("unloaded"));
}

TEST_F(InstallerExtensionWrapperTest, AMissingLibraryIsNamed) {
  try {
    TInstallerExtensionWrapper wrapper((Root() / "Absent.dll").string(), installer);
    FAIL() << "created";
  } catch (const rt::Exception& e) {
    // The message gives the file name without the folder it was looked for in.
    EXPECT_EQ(std::string(e.what()), "Cannot load extension library Absent.dll");
  }
}

TEST_F(InstallerExtensionWrapperTest, WithoutTheSecondInterfacePrerequisitesPass) {
  {
    // The inner block ends the wrapper's life, so that release and unloading can be checked after
    // it.
    TInstallerExtensionWrapper wrapper(QUENOR_TINY_EXTENSION_2, installer);
    EXPECT_TRUE(LibraryLoaded(QUENOR_TINY_EXTENSION_2));
    // An extension that lacks the second interface cannot check prerequisites; that counts as
    // passed and is noted in the log.
    EXPECT_TRUE(wrapper.CheckPrerequisites());
    EXPECT_TRUE(Logged("Extension does not support IInstallerExtension2"));
    EXPECT_TRUE(wrapper.SetVariables("{A}", "Q.exe"));
    EXPECT_TRUE(Logged("Installer extension: SetVariables (UniqueID: {A})"));
    EXPECT_EQ(wrapper.GetGlobalServiceURL(), "https://tiny.example/AppRegistryWebService.asmx");
  }
  // The object goes while its code is still there.
  EXPECT_THAT(ReadLines(tinyLog), ElementsAre("released", "unloaded"));
  EXPECT_FALSE(LibraryLoaded(QUENOR_TINY_EXTENSION_2));
}

TEST_F(InstallerExtensionWrapperTest, AnEscapingExceptionAnswersFalse) {
  TInstallerExtensionWrapper wrapper(QUENOR_TINY_EXTENSION_3, installer);
  const struct {
    const char* method;
    std::function<bool()> call;
  } cases[] = {
      {"SetVariables", [&] { return wrapper.SetVariables("{A}", "Q.exe"); }},
      {"BeforeInstall", [&] { return wrapper.BeforeInstall(); }},
      {"AfterInstall", [&] { return wrapper.AfterInstall(); }},
      {"BeforeUninstall", [&] { return wrapper.BeforeUninstall(); }},
      {"AfterUninstall", [&] { return wrapper.AfterUninstall(); }},
      {"RemovePreferences", [&] { return wrapper.RemovePreferences(true); }},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so lines from an earlier method cannot satisfy the checks.
    logged.clear();
    EXPECT_FALSE(c.call()) << c.method;
    // Each failure leaves two lines: one with class and method before a bar, and a plain one such
    // as "SetVariables failed".
    EXPECT_THAT(logged, Contains(HasSubstr(std::string("TInstallerExtensionWrapper.") + c.method + "|")));
    EXPECT_TRUE(Logged(std::string(c.method) + " failed")) << c.method;
  }
  logged.clear();
  // This method returns text, so its answer after an exception is the empty string.
  EXPECT_EQ(wrapper.GetGlobalServiceURL(), "");
  EXPECT_THAT(logged, Contains(HasSubstr("TInstallerExtensionWrapper.GetGlobalServiceURL|")));
}

TEST_F(InstallerExtensionWrapperTest, HostCallsNeverRaiseIntoTheLibrary) {
  // With no wizard the host calls fail inside. The failure must end in the log, and the question
  // is answered with false.
  SetWizardServices(nullptr);
  win::TWideString text("Question");
  EXPECT_FALSE(installer->QueryYesNo(text.Get()));
  installer->ShowError(text.Get());
  EXPECT_THAT(logged, Contains(HasSubstr("TInstaller.QueryYesNo|")));
  EXPECT_THAT(logged, Contains(HasSubstr("TInstaller.ShowError|")));
  SetWizardServices(&scoped.wizard);
}

TEST_F(InstallerExtensionWrapperTest, HostCallsReachTheWizard) {
  scoped.wizard.Answer = [](std::string_view) { return true; };
  std::vector<std::string> statuses;
  installer->SetOnUpdateStatus(
      [&](std::string_view status, std::string_view sub) { statuses.push_back(std::string(status) + "/" + std::string(sub)); });
  win::TWideString info("Info"), error("Error"), warning("Warning"), question("Go on?"), status("Status"), empty;
  installer->ShowInfo(info.Get());
  installer->ShowError(error.Get());
  installer->ShowWarning(warning.Get());
  EXPECT_TRUE(installer->QueryYesNo(question.Get()));
  installer->UpdateStatus(status.Get(), empty.Get());
  installer->ShowMessage(info.Get());
  installer->HideMessage();
  installer->LogMsg(info.Get());
  EXPECT_FALSE(installer->GetNeedReboot());
  installer->SetNeedReboot(true);
  EXPECT_TRUE(installer->GetNeedReboot());
  // Info, error and warning all arrive as the same wizard call. UpdateStatus and LogMsg are absent
  // here because they go to the callback and the log.
  EXPECT_THAT(scoped.wizard.Calls(), ElementsAre("ShowWarning Info", "ShowWarning Error", "ShowWarning Warning",
                                                 "ConfirmNoYes Go on?", "ShowMessageForm Info", "HideMessageForm"));
  // The empty second text leaves nothing after the slash.
  EXPECT_THAT(statuses, ElementsAre("Status/"));
  EXPECT_TRUE(Logged("Info"));
}

}  // namespace
}  // namespace quenor::engine::test
