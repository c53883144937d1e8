/*
 * Checks the splitting and quoting of command lines from both directions. Fixed tables pin down
 * how a line becomes arguments and how an argument is quoted, then joined lists are split again
 * and must come back unchanged. SplitCommandLine and JoinCommandLine treat the first word as a
 * program name with rules of its own, while SplitArguments and JoinArguments apply the ordinary
 * rules from the first character.
 */
#include "platform/core/process/CommandLine.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace win {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineTest, SplitsAsTheCRuntimeDoes) {
  struct Case {
    const char* commandLine;
    Arguments arguments;
  } cases[] = {
      {R"(prog a b)", {"prog", "a", "b"}},
      {R"("C:\Program Files\x.exe" -a)", {R"(C:\Program Files\x.exe)", "-a"}},
      {R"(C:\dir\prog.exe "a b" c)", {R"(C:\dir\prog.exe)", "a b", "c"}},
      // The program name ends at its closing quote; backslashes and quotes are plain inside it.
      {R"("prog"x y)", {"prog", "x", "y"}},
      {R"(C:\x\"q y)", {R"(C:\x\"q)", "y"}},
      {R"("unterminated program)", {"unterminated program"}},
      {" prog a", {"", "prog", "a"}},
      {R"(prog "ab\"c" "\\" d)", {"prog", R"(ab"c)", R"(\)", "d"}},
      {R"(prog a\\\b d"e f"g h)", {"prog", R"(a\\\b)", "de fg", "h"}},
      {R"(prog a\\\"b c d)", {"prog", R"(a\"b)", "c", "d"}},
      {R"(prog a\\\\"b c" d e)", {"prog", R"(a\\b c)", "d", "e"}},
      // A quote right after a closing quote is a literal quote, and the group stays closed.
      {R"(prog a"b"" c d)", {"prog", R"(ab")", "c", "d"}},
      {R"(prog "a""b c")", {"prog", R"(a"b)", "c"}},
      {R"(prog """")", {"prog", R"(")"}},
      {R"(prog "" "")", {"prog", "", ""}},
      {R"(prog "unterminated arg)", {"prog", "unterminated arg"}},
      {R"(prog a\ b\)", {"prog", R"(a\)", R"(b\)"}},
      {R"(prog \")", {"prog", R"(")"}},
      {"prog\ttab\t\targ  ", {"prog", "tab", "arg"}},
      {"", {}},
  };
  // Backslashes count only before a quote. In a\\\"b the first two give one backslash and the
  // third escapes the quote, so the result is a\"b. With four, two remain and the quote opens a
  // group.
  for (const auto& test : cases) EXPECT_EQ(SplitCommandLine(test.commandLine), test.arguments) << test.commandLine;
}

TEST(CommandLineTest, SplitsArgumentsWithoutProgramName) {
  // The classic slip: a quoted folder with a trailing backslash escapes its closing quote.
  EXPECT_EQ(SplitArguments(R"(-RunAsInvoker  -Uninstall "C:\a b\"  x)"),
            (Arguments{"-RunAsInvoker", "-Uninstall", R"(C:\a b"  x)"}));
  // With no program name, a closing quote doesn't end the word, so this is one argument where
  // SplitCommandLine gives prog and x.
  EXPECT_EQ(SplitArguments(R"("prog"x)"), Arguments{"progx"});
  EXPECT_EQ(SplitArguments("  "), Arguments{});
}

TEST(CommandLineTest, QuotesOnlyWhatNeedsIt) {
  struct Case {
    const char* argument;
    const char* quoted;
  } cases[] = {
      {"plain", "plain"},
      {R"(C:\dir\)", R"(C:\dir\)"},
      {"", R"("")"},
      {"a b", R"("a b")"},
      {R"(C:\a b\)", R"("C:\a b\\")"},
      {R"(a"b)", R"("a\"b")"},
      {R"(a\"b)", R"("a\\\"b")"},
  };
  for (const auto& test : cases) EXPECT_EQ(QuoteArgument(test.argument), test.quoted) << test.argument;
  EXPECT_EQ(JoinCommandLine({R"(C:\Program Files\app.exe)", "/x", ""}), R"("C:\Program Files\app.exe" /x "")");
  // A program name has no way to escape a quote, so joining one must fail rather than yield a line
  // that splits differently.
  EXPECT_THROW(JoinCommandLine({R"(a"b)"}), std::invalid_argument);
}

TEST(CommandLineTest, JoinedArgumentsSplitBack) {
  const Arguments tricky = {"",        " ",     "a b",   R"(a")",  R"(a\)",  R"(a\\")", R"(\\server\share\)",
                            "tab\tin", R"(")",  R"(\")", R"(x\\y)", "end ",   R"(""")",  R"(\\"\\)"};
  EXPECT_EQ(SplitArguments(JoinArguments(tricky)), tricky);
  Arguments withProgram = tricky;
  // The program name ends in a backslash on purpose: backslashes are plain there, so doubling it
  // as for an argument would break the round trip.
  withProgram.insert(withProgram.begin(), R"(C:\Program Files\dir\)");
  EXPECT_EQ(SplitCommandLine(JoinCommandLine(withProgram)), withProgram);

  // Every short argument list over the characters that matter.
  std::mt19937 random(7);
  // The fixed seed repeats the same lists on every run. The alphabet holds one plain letter plus
  // the blanks, backslash and quote that splitting treats specially.
  const std::string alphabet = "a \t\\\"";
  for (int round = 0; round < 2000; ++round) {
    // One to four arguments of zero to six characters each, so empty arguments occur too.
    Arguments arguments(1 + random() % 4);
    for (auto& argument : arguments)
      for (auto length = random() % 7; length > 0; --length) argument += alphabet[random() % alphabet.size()];
    ASSERT_EQ(SplitArguments(JoinArguments(arguments)), arguments) << JoinArguments(arguments);
  }
}

TEST(CommandLineTest, OwnCommandLineNamesThisProgram) {
  auto arguments = SplitCommandLine(GetCommandLine());
  // Stops the test here if the list is empty, since the next line reads its first element.
  ASSERT_FALSE(arguments.empty());
  EXPECT_NE(arguments[0].find("test_platform"), std::string::npos);
}

}  // namespace
}  // namespace win
