// The program entry's text handling: the program part of a command line, the elevated copy's
// parameters and the role an argument list gives.
#include <gtest/gtest.h>

#include "wizard/entry/ProgramEntry.h"

namespace quenor::wizard {
namespace {

struct TEntryCase {
  const char* Name;
  const char* CommandLine;
  const char* WithoutProgram;
  const char* RelaunchParameters;
};

class EntryTextTest : public ::testing::TestWithParam<TEntryCase> {};

TEST_P(EntryTextTest, ProgramPartAndElevatedParameters) {
  const auto& c = GetParam();
  EXPECT_EQ(SkipProgramName(c.CommandLine), c.WithoutProgram);
  EXPECT_EQ(RelaunchParameters(c.CommandLine), c.RelaunchParameters);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryTextTest,
    ::testing::Values(
        TEntryCase{"QuotedPathWithBlanks", R"("C:\My Setup\QuenorInstaller.exe" -UI:None)", "-UI:None",
                   "-RunAsInvoker -UI:None"},
        TEntryCase{"PathWithoutQuotesEndsAtBlank", R"(C:\My Setup\QuenorInstaller.exe -UI:None)",
                   R"(Setup\QuenorInstaller.exe -UI:None)", R"(-RunAsInvoker Setup\QuenorInstaller.exe -UI:None)"},
        TEntryCase{"RemovedSwitchKeepsBothBlanks", "setup.exe -Uninstall -runasadmin -UI:None",
                   "-Uninstall -runasadmin -UI:None", "-RunAsInvoker -Uninstall  -UI:None"},
        TEntryCase{"SwitchInsideLongerArgument", "setup.exe -RunAsInvokerX", "-RunAsInvokerX", "-RunAsInvoker X"},
        TEntryCase{"NoArguments", "setup.exe", "", "-RunAsInvoker "},
        TEntryCase{"BlanksAround", "   setup.exe   -Update   ", "-Update", "-RunAsInvoker -Update"},
        TEntryCase{"Empty", "", "", "-RunAsInvoker "},
        TEntryCase{"UnclosedQuote", R"("C:\setup.exe -Update)", "", "-RunAsInvoker "},
        TEntryCase{"EverySpellingRemoved", "a.exe /RUNASINVOKER x -runasinvoker /runasadmin y", "/RUNASINVOKER x -runasinvoker /runasadmin y",
                   "-RunAsInvoker x   y"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(EntryRoleTest, OnlyTheWholeSwitchMakesTheInstaller) {
  struct TRole {
    std::vector<std::string> Arguments;
    bool Installer;
  };
  const TRole roles[] = {
      {{}, false},
      {{"-UI:None"}, false},
      {{"-RunAsInvoker"}, true},
      {{"/runasinvoker"}, true},
      {{"-UI:None", "-RUNASINVOKER"}, true},
      {{"-RunAsInvokerX"}, false},
      {{"-RunAsAdmin"}, false},
      {{"RunAsInvoker"}, false},
  };
  for (const auto& role : roles) {
    std::string joined;
    for (const auto& a : role.Arguments) joined += a + " ";
    EXPECT_EQ(IsInstallerRole(role.Arguments), role.Installer) << joined;
  }
}

}  // namespace
}  // namespace quenor::wizard
