/*
 * Runs the machine-reg command through RunMachineReg and compares what it does with what the
 * registry functions see in this process. One test passes data both ways: a file is imported and
 * read back, then a value is set here and must appear in the export. The other walks a table of
 * bad calls and checks the exit code and the error text of each.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/settings/RegistryFile.h"
#include "tests/platform/MachineRegRun.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::RunMachineReg;

class MachineRegTest : public quenor::test::MachineRootTest {
 protected:
  std::filesystem::path Output() const { return Root() / "run"; }
};

TEST_F(MachineRegTest, ImportsAndExportsTheMachineOfQuenorMachineRoot) {
  const auto file = Root() / "posed.reg";
  std::ofstream(file) << "Windows Registry Editor Version 5.00\n\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Quenor\\Builds\\Studio 1]\n"
                         "\"Name\"=\"Studio\"\n"
                         "\"Win64\"=\"0\"\n";
  auto imported = RunMachineReg({"import", file.string()}, Output());
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  // The file names the key under Wow6432Node, yet the value must be found at the path without it.
  EXPECT_EQ(quenor::test::GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Builds\\Studio 1", "Name"),
            "Studio");

  quenor::test::SetString(HKEY_CURRENT_USER, "Software\\Quenor", "Written", "in process");
  auto exported = RunMachineReg({"export"}, Output());
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.out, ExportRegistry());
}

TEST_F(MachineRegTest, ExitsWithTwoOnUsageErrorsAndOneOnFailures) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{}, 2, "no command given"},
      {{"export", "HKLM", "HKCU"}, 2, "export takes at most one key"},
      {{"import", (Root() / "missing.reg").string()}, 1, "cannot read"},
      {{"export", "HKLM\\SOFTWARE\\Missing"}, 1, "Cannot open HKLM\\SOFTWARE\\Missing"},
  };
  for (const auto& test : cases) {
    auto run = RunMachineReg(test.args, Output());
    EXPECT_EQ(run.exitCode, test.exitCode) << test.message;
    EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
    // Only wrong usage, code 2, has to print the usage line as well; for code 1 the message alone
    // is checked.
    if (test.exitCode == 2) {
      EXPECT_NE(run.err.find("usage: machine-reg export [KEY]"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace win
