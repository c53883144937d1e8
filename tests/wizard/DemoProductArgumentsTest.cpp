// The demo maker's command line: asked for help it shows its usage and succeeds; a mistake shows the usage
// after the reason and fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProgramRuns.h"

namespace quenor::wizard::test {
namespace {

TEST(DemoProductArgumentsTest, HelpShowsTheUsageAndMistakesFailWithIt) {
  constexpr const char* kUsage = "usage: DemoProduct --installer P";
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string said;  // where the usage starts in the output
  } cases[] = {
      {{"--help"}, 0, ""},
      {{"-h"}, 0, ""},
      {{"--installer", "P", "--bogus", "OUT"}, 2, "DemoProduct: unknown argument --bogus\n"},
      {{"OUT"}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    std::vector<std::string> arguments{QUENOR_DEMO_PRODUCT};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto run = quenor::test::RunProgram(arguments);
    EXPECT_EQ(run.ExitCode, c.exitCode) << run.Output;
    EXPECT_EQ(run.Output.rfind(c.said + kUsage, 0), 0u) << run.Output;
  }
}

}  // namespace
}  // namespace quenor::wizard::test
