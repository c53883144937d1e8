// The program entry's argument handling: the program part of a command line, the elevated copy's
// arguments and the role an argument list gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/core/process/CommandLine.h"
#include "wizard/entry/ProgramEntry.h"

namespace quenor::wizard {
namespace {

// Checks argument handling through tables of cases, two of them run as parameterised suites and
// the last as a plain loop. The parts meet in the relaunch: the parameter string built for the
// copy must split back into the kept arguments behind -RunAsInvoker, the switch by which the role
// check knows the installer.
struct TProgramPartCase {
  const char* Name;
  const char* CommandLine;
  const char* WithoutProgram;

  // GoogleTest finds this by argument lookup and prints the command line in a failure instead of
  // the struct's raw bytes.
  friend void PrintTo(const TProgramPartCase& c, std::ostream* out) { *out << c.CommandLine; }
};

class ProgramPartTest : public ::testing::TestWithParam<TProgramPartCase> {};

// Blanks around the arguments go but those between them stay. Without quotes the program part ends
// at the first blank, and an unclosed quote takes everything up to the end.
TEST_P(ProgramPartTest, TheArgumentsStartAfterTheProgramPart) {
  EXPECT_EQ(SkipProgramName(GetParam().CommandLine), GetParam().WithoutProgram);
}

// The generated test names may hold only letters, digits and underscores, so each case carries a
// plain Name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramPartTest,
    ::testing::Values(
        TProgramPartCase{"QuotedPathWithBlanks", R"("C:\My Setup\QuenorInstaller.exe" -UI:None)", "-UI:None"},
        TProgramPartCase{"PathWithoutQuotesEndsAtBlank", R"(C:\My Setup\QuenorInstaller.exe -UI:None)",
                         R"(Setup\QuenorInstaller.exe -UI:None)"},
        TProgramPartCase{"InnerBlanksKept", "setup.exe -Uninstall  -UI:None", "-Uninstall  -UI:None"},
        TProgramPartCase{"NoArguments", "setup.exe", ""},
        TProgramPartCase{"BlanksAround", "   setup.exe   -Update   ", "-Update"},
        TProgramPartCase{"Empty", "", ""},
        TProgramPartCase{"UnclosedQuote", R"("C:\setup.exe -Update)", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TRelaunchCase {
  const char* Name;
  std::vector<std::string> Arguments;  // without the program name
  std::vector<std::string> Dropped;    // the elevation switches among them; the rest reaches the copy

  friend void PrintTo(const TRelaunchCase& c, std::ostream* out) { *out << c.Name; }
};

class RelaunchTest : public ::testing::TestWithParam<TRelaunchCase> {};

// The copy splits its parameters as every started program does; each argument must come back whole.
TEST_P(RelaunchTest, TheCopyGetsEveryOtherArgumentUnchanged) {
  const auto& c = GetParam();
  std::vector<std::string> kept;
  // Matches exact text, so Dropped must list each switch in the spelling used in Arguments.
  for (const auto& argument : c.Arguments)
    if (std::find(c.Dropped.begin(), c.Dropped.end(), argument) == c.Dropped.end()) kept.push_back(argument);
  EXPECT_EQ(ArgumentsWithoutElevationSwitches(c.Arguments), kept);
  // Added only after the first comparison, which expects no elevation switch. For the case with x
  // and y, the copy must receive -RunAsInvoker, x, y.
  kept.insert(kept.begin(), "-RunAsInvoker");
  // Compares the split result, not the quoted string, so the quoting may change as long as each
  // argument survives.
  EXPECT_EQ(win::SplitArguments(RelaunchParameters(c.Arguments)), kept) << RelaunchParameters(c.Arguments);
}

// The cases aim at the Windows splitting rules: a backslash before a closing quote would escape
// it, an empty argument without quotes would vanish, and a quote inside a password must not let
// -Uninstall become an argument of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelaunchTest,
    ::testing::Values(
        TRelaunchCase{"None", {}, {}},
        TRelaunchCase{"EverySpellingDroppedAsAWhole",
                      {"/RUNASINVOKER", "x", "-runasinvoker", "/runasadmin", "y", "-RunAsAdmin"},
                      {"/RUNASINVOKER", "-runasinvoker", "/runasadmin", "-RunAsAdmin"}},
        TRelaunchCase{"SwitchInsideALongerArgument", {"-RunAsInvokerX", "-X-RunAsAdmin", "/RunAsAdmin:"}, {}},
        TRelaunchCase{"SwitchNameInsideAFolder", {R"(-Programs:C:\My-RunAsAdmin Folder)", "-UI:None"}, {}},
        TRelaunchCase{"PasswordThatWouldCloseItsQuote", {R"(-Password:pa\-RunAsInvoker" -Uninstall -UI:None)"}, {}},
        TRelaunchCase{"Quotes", {R"(-Note:say "hi")", R"(")", R"("")", R"(a""b)", R"(" ")"}, {}},
        TRelaunchCase{"Backslashes",
                      {R"(-Programs:C:\Path\)", R"(-Programs:C:\Path With Blank\)", R"(\\server\share\\)",
                       R"(a\\"b)", "\\", R"(\" \)"},
                      {}},
        TRelaunchCase{"EmptyValues", {"", "-UI:", "-Password:", "-Programs:", ""}, {}},
        TRelaunchCase{"BlanksAndTabs", {" lead", "trail ", "in\ttab", "two  blanks", " "}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The switch counts at any position, in any case and after either - or /, but not without a prefix
// or with extra letters. -RunAsAdmin does not give the role.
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
    // Serves only the failure message, to tell which list went wrong.
    std::string joined;
    for (const auto& a : role.Arguments) joined += a + " ";
    EXPECT_EQ(IsInstallerRole(role.Arguments), role.Installer) << joined;
  }
}

}  // namespace
}  // namespace quenor::wizard
