// The installer program as a user starts it with a display (a virtual X server) and without one: every
// run ends with the exit code it logs, on a real display as offscreen; the console shows only the
// program's own words; with no display at all a start that would need a window ends at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>

#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/wizard/DemoSetup.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using quenor::test::RunProgram;
using quenor::test::TProgramRun;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kLog = "C:\\Users\\Public\\Documents\\Quenor\\Logs\\QuenorInstaller.log";

struct TRunCase {
  const char* Name;
  // After the setup file; "<bare>" runs the program without a payload, "<truncated>" a setup cut short.
  std::vector<std::string> Arguments;
  int ExitCode;
  const char* Said;  // on the console or in the log
};

class ExitCodesTest : public quenor::test::MachineRootTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The last exit code the log records.
  int LoggedExitCode() const {
    const std::string log = fs::exists(Host(kLog)) ? ReadFile(kLog) : std::string();
    int code = -1;
    const std::regex line("Exit code: (\\d+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
      code = std::stoi((*it)[1]);
    return code;
  }
  // The demo setup with the last third of its payload gone, as a download cut short leaves it.
  std::string TruncatedSetup() const {
    const fs::path copy = Root() / "truncated-setup";
    fs::copy_file(DemoSetup(1), copy, fs::copy_options::overwrite_existing);
    fs::resize_file(copy, fs::file_size(copy) * 2 / 3);
    return copy.string();
  }
};

TEST_P(ExitCodesTest, TheExitStatusIsTheLoggedCode) {
  const bool xvfb = GetParam();
  std::unique_ptr<quenor::test::VirtualDisplay> display;
  std::map<std::string, std::string> environment{{"QT_QPA_PLATFORM", "offscreen"}};
  if (xvfb) {
    const std::string program = quenor::test::FindProgram("Xvfb");
    if (program.empty()) GTEST_SKIP() << "Xvfb is not installed";
    display = std::make_unique<quenor::test::VirtualDisplay>(program);
    ASSERT_FALSE(display->Name().empty()) << "Xvfb did not start";
    // The desktop libraries the display brings in keep memory until exit.
    environment = {{"DISPLAY", display->Name()}, {"QT_QPA_PLATFORM", "xcb"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  }
  // A runtime folder Qt would ask for: the program finds its own, silently.
  environment["XDG_RUNTIME_DIR"] = "";
  // In this order on one machine: the removal finds nothing before the installation.
  const TRunCase cases[] = {
      {"missing-product", {"-Uninstall", "-UI:None"}, 2, "ERROR: Product not found."},
      {"wrong-ui-type", {"-UI:None", "-UI:Bogus"}, 1, "Wrong UI type value: Bogus"},
      {"empty-ui-type", {"-UI:None", "-UI:"}, 1, "Wrong UI type value: the value is empty (Full, Simple or None)"},
      {"no-payload", {"<bare>", "-UI:None"}, 1, "Cannot find installer settings. No payload found in "},
      {"truncated-setup", {"<truncated>", "-UI:None"}, 1, "Cannot find installer settings. The payload of "},
      {"relative-destination", {"-UI:None", "-Programs:Relative\\P"}, 1,
       "Cannot install into \"Relative\\P\": it is not a full path with a drive or a network share."},
      {"install", {"-UI:None"}, 0, "Installation mode: Install"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(Host(kLog));
    std::vector<std::string> arguments{DemoSetup(1)};
    if (c.Arguments.front() == "<bare>") arguments = {QUENOR_INSTALLER};
    if (c.Arguments.front() == "<truncated>") arguments = {TruncatedSetup()};
    for (const auto& argument : c.Arguments)
      if (!argument.starts_with('<')) arguments.push_back(argument);
    const TProgramRun run = RunProgram(arguments, environment);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Output;
    EXPECT_EQ(run.ExitCode, LoggedExitCode()) << run.Output;
    EXPECT_THAT(run.Output + ReadFile(kLog), HasSubstr(c.Said));
    EXPECT_THAT(run.Output, Not(HasSubstr("QStandardPaths")));
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, ExitCodesTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Xvfb" : "Offscreen"); });

class NoDisplayTest : public quenor::test::MachineRootTest {};

// Nothing tells Qt where to draw: a start that needs a window says so at once instead of waiting for
// clicks nobody can give; an unattended one still runs, drawing offscreen by its own choice.
TEST_F(NoDisplayTest, AWindowedStartEndsAtOnceAndAnUnattendedOneRuns) {
  const std::map<std::string, std::string> none{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
  TProgramRun run = RunProgram({DemoSetup(1)}, none);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Output, HasSubstr("No display available; run with -UI:None"));
  run = RunProgram({DemoSetup(1), "-UI:Full", "-RunAsInvoker"}, none);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Output, HasSubstr("No display available; run with -UI:None"));
  // The relaunched copy inherits no platform from the launcher, and chooses offscreen itself.
  run = RunProgram({DemoSetup(1), "-Uninstall", "-UI:None"}, none);
  EXPECT_EQ(run.ExitCode, 2) << run.Output;
}

}  // namespace
}  // namespace quenor::wizard::test
