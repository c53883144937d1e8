// The demo product installed and removed by the installer program with the real extension in its payload.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/process/Process.h"
#include "platform/core/settings/TRegistry.h"
#include "tests/extension/ExtensionTestSupport.h"
#include "tests/extension/host/ExtensionDemoSetup.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/RegistryText.h"

#if defined(QUENOR_DEMO_PRODUCTS) && defined(QUENOR_INSTALLER)

namespace quenor::extension {
namespace {

// Runs the installer as separate processes, so a test sees only exit codes, captured output and
// what the registry holds afterwards.
class DriverTest : public test::MachineRootTest {
 protected:
  // Runs a program to its end; its exit code, with standard output in output.
  static int Run(const std::vector<std::string>& arguments, std::string& output) {
    // Error output joins standard output, so a failed assertion can print both.
    auto process = win::Process::Start(arguments, {.output = win::StreamTarget::Capture,
                                                   .errorOutput = win::StreamTarget::Output});
    // A program that didn't start gives -1, and one without an exit code gives 255, so neither
    // passes for success. In the first case output keeps its earlier text.
    if (!process) return -1;
    process->Wait();
    output = process->Output();
    return static_cast<int>(process->ExitCode().value_or(255));
  }
  // Takes the command as one string, because the registry's uninstall command is stored that way
  // with its own quoting.
  static int RunCommandLine(const std::string& commandLine, std::string& output) {
    auto process = win::CreateProcess(commandLine, {.output = win::StreamTarget::Capture,
                                                    .errorOutput = win::StreamTarget::Output});
    if (!process) return -1;
    process->Wait();
    output = process->Output();
    return static_cast<int>(process->ExitCode().value_or(255));
  }
  static std::string ExportClasses() { return test::ExportedKey("HKEY_CLASSES_ROOT"); }
  // The "UninstallString" of the one Uninstall entry.
  static std::string UninstallCommand() {
    // The entry may stand in either registry view, and a view without the Uninstall key is
    // skipped.
    for (win::REGSAM view : {win::KEY_WOW64_32KEY, win::KEY_WOW64_64KEY}) {
      win::TRegistry registry(win::KEY_READ | view);
      registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
      if (!registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall")) continue;
      for (const auto& name : registry.GetKeyNames()) {
        // Opened with the view its name was listed from, as the other view may not have that key.
        win::TRegistry entry(win::KEY_READ | view);
        entry.SetRootKey(win::HKEY_LOCAL_MACHINE);
        if (entry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name))
          if (auto command = entry.ReadString("UninstallString"); !command.empty()) return command;
      }
    }
    return {};
  }
};

TEST_F(DriverTest, InstallsAndRemovesTheDemoProductWithTheRealExtension) {
  test::PoseDotNetRelease(528040);
  std::string output;
  ASSERT_EQ(Run({test::ExtensionDemoSetup(1), "-UI:None"}, output), 0) << output;

  std::string classes = ExportClasses();
  // The closing bracket ties the match to the key's own header line, so a longer name or a subkey
  // alone doesn't count.
  EXPECT_NE(classes.find("\\.PcbDoc]"), std::string::npos) << classes.substr(0, 2000);
  EXPECT_NE(classes.find("\\QuenorPCBDocument\\shell\\open\\command]"), std::string::npos);
  EXPECT_NE(classes.find("\\QZVProcess]"), std::string::npos);

  // Read while the product is installed, because the removal takes the entry away.
  const std::string uninstall = UninstallCommand();
  ASSERT_FALSE(uninstall.empty());
  // The installed copy hands the removal to a detached copy of itself and ends at once.
  ASSERT_EQ(RunCommandLine(uninstall + " -UI:None", output), 0) << uninstall << "\n" << output;
  // The exit code above proves only the handover. The registry may be checked only once the
  // detached copy has ended, or the keys could still be there.
  ASSERT_TRUE(test::WaitForProcessesWithArgument("-SelfRemove", 120000));
  classes = ExportClasses();
  EXPECT_EQ(classes.find("\\.PcbDoc]"), std::string::npos);
  EXPECT_EQ(classes.find("\\QuenorPCBDocument]"), std::string::npos);
  // Here the keys must still be found: the removal takes the document types but leaves the QZV
  // protocol registered.
  EXPECT_NE(classes.find("\\QZVProcess]"), std::string::npos);
  EXPECT_NE(classes.find("\\QZV]"), std::string::npos);
}

}  // namespace
}  // namespace quenor::extension

#endif
