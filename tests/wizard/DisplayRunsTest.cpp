// The installer program as a user starts it with a display (a virtual X server) and without one: every
// run ends with the exit code it logs, on a real display as offscreen; the console shows only the
// program's own words; with no display at all a start that would need a window ends at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <regex>
#include <thread>

#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/XProperties.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using quenor::test::RunProgram;
using quenor::test::TProgramRun;
using ::testing::HasSubstr;
using ::testing::Not;

struct TRunCase {
  const char* Name;
  // After the setup file; "<bare>" runs the program without a payload, "<truncated>" a setup cut short.
  std::vector<std::string> Arguments;
  int ExitCode;
  const char* Said;  // on the console or in the log
  const char* AlsoSaid = nullptr;
};

class ExitCodesTest : public quenor::test::MachineRootTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The last exit code the log records.
  int LoggedExitCode() const {
    const std::string log = fs::exists(Host(kInstallerLog)) ? ReadFile(kInstallerLog) : std::string();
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
  const auto place = quenor::test::DrawingPlace(GetParam());
  if (GetParam() && !place.Display) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(!place.Display || !place.Display->Name().empty()) << "Xvfb did not start";
  const auto& environment = place.Environment;
  // In this order on one machine: the removal finds nothing before the installation.
  const TRunCase cases[] = {
      {"missing-product", {"-Uninstall", "-UI:None"}, 2, "ERROR: Product not found."},
      {"wrong-ui-type", {"-UI:None", "-UI:Bogus"}, 1, "Wrong UI type value: Bogus"},
      {"empty-ui-type", {"-UI:None", "-UI:"}, 1, "Wrong UI type value: the value is empty (Full, Simple or None)"},
      {"no-payload", {"<bare>", "-UI:None"}, 1, "Cannot find installer settings. No payload found in "},
      {"truncated-setup", {"<truncated>", "-UI:None"}, 1, "Cannot find installer settings. The payload of "},
      {"relative-destination", {"-UI:None", "-Programs:Relative\\P"}, 1,
       "Cannot install into \"Relative\\P\": it is not a full path with a drive or a network share."},
      {"drive-root-destination", {"-UI:None", "-Programs:C:\\"}, 1,
       "Cannot install into \"C:\\\": a drive root cannot be the destination."},
      {"device-destination", {"-UI:None", "-Documents:C:/Con/Quenor"}, 1,
       "Cannot install into \"C:\\Con\\Quenor\": the name \"Con\" is reserved for a device."},
      // A mistyped removal is no switch: ignored, it installs, and the console says so.
      {"install", {"-UI:None", "-Unistall"}, 0, "Installation mode: Install",
       "WARNING: The argument \"-Unistall\" is no switch of the installer and is ignored."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(Host(kInstallerLog));
    std::vector<std::string> arguments{DemoSetup(1)};
    if (c.Arguments.front() == "<bare>") arguments = {QUENOR_INSTALLER};
    if (c.Arguments.front() == "<truncated>") arguments = {TruncatedSetup()};
    for (const auto& argument : c.Arguments)
      if (!argument.starts_with('<')) arguments.push_back(argument);
    const TProgramRun run = RunProgram(arguments, environment);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Output;
    EXPECT_EQ(run.ExitCode, LoggedExitCode()) << run.Output;
    EXPECT_THAT(run.Output + ReadFile(kInstallerLog), HasSubstr(c.Said));
    if (c.AlsoSaid) {
      EXPECT_THAT(run.Output, HasSubstr(c.AlsoSaid));
    }
    EXPECT_THAT(run.Output, Not(HasSubstr("QStandardPaths")));
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, ExitCodesTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Xvfb" : "Offscreen"); });

// Destroys the first window mapped on the display whose name holds Name, as a tool or the end of the
// session does; gives up when Stop is set.
class TWindowDestroyer {
 public:
  // Returns once it listens, so that no window is mapped unseen.
  TWindowDestroyer(const std::string& Display, std::string Name)
      : name_(std::move(Name)), thread_([this, Display] { Run(Display); }) {
    listening_.get_future().wait();
  }
  ~TWindowDestroyer() {
    stop_ = true;
    thread_.join();
  }
  bool Destroyed() const { return destroyed_; }

 private:
  void Run(const std::string& Display) {
    xcb_connection_t* connection = xcb_connect(Display.c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
      listening_.set_value();
      return xcb_disconnect(connection);
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(xcb_request_check(connection,
                                xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)));
    listening_.set_value();
    pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!stop_ && !destroyed_ && !xcb_connection_has_error(connection)) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY && !destroyed_) {
          const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
          if (quenor::test::WindowPropertyText(connection, window, XCB_ATOM_WM_NAME).find(name_) != std::string::npos) {
            xcb_destroy_window(connection, window);
            xcb_flush(connection);
            destroyed_ = true;
          }
        }
        std::free(event);
      }
      ::poll(&wait, 1, 200);
    }
    xcb_disconnect(connection);
  }

  std::string name_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> destroyed_{false};
  std::promise<void> listening_;
  std::thread thread_;
};

// A configuration that goes nowhere (a folder, a pipe nobody writes, a file whose declaration belies its
// bytes, text that is no XML) ends the start at once with one ERROR line naming the file and what is wrong, exit
// code 1, and shows no window: it may have been meant for a run without one.
TEST_P(ExitCodesTest, AConfigurationThatCannotBeReadEndsTheStartWithoutAWindow) {
  const auto place = quenor::test::DrawingPlace(GetParam());
  if (GetParam() && !place.Display) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(!place.Display || !place.Display->Name().empty()) << "Xvfb did not start";
  const fs::path folder = Root() / "configs";
  fs::create_directories(folder / "folder.xml");
  ASSERT_EQ(::mkfifo((folder / "pipe.xml").c_str(), 0600), 0);
  std::ofstream(folder / "declared.xml") << "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<installationConfiguration/>";
  std::ofstream(folder / "text.xml") << "UI: None\n";
  const std::string at = folder.string() + "/";
  const struct {
    const char* Name;
    std::string Said;
  } cases[] = {
      {"folder.xml", "not a regular file: it is a folder"},
      {"pipe.xml", "not a regular file"},
      {"declared.xml", "wrong encoding: it declares \"UTF-16\" but holds 8-bit text"},
      {"text.xml", "not XML at line 1, column 9: No document element found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(Host(kInstallerLog));
    std::unique_ptr<TWindowDestroyer> watcher;
    if (place.Display) watcher = std::make_unique<TWindowDestroyer>(place.Display->Name(), "");
    const TProgramRun run = RunProgram({DemoSetup(1), "-Config:" + at + c.Name}, place.Environment);
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_EQ(LoggedExitCode(), 1);
    const std::string error = "ERROR: Cannot load config from " + at + c.Name + ": " + c.Said + "\n";
    EXPECT_THAT(run.Output, HasSubstr(error));
    EXPECT_EQ(run.Output.find("ERROR:"), run.Output.rfind("ERROR:")) << run.Output;
    if (watcher) {
      EXPECT_FALSE(watcher->Destroyed()) << "a window showed";
    }
  }
}

class DestroyedWindowTest : public ExitCodesTest {};

// The desktop destroys the window: the run ends as closing it would, and says so in its log.
TEST_F(DestroyedWindowTest, TheRunEndsWithItsExitCodeLogged) {
  const std::string program = quenor::test::FindProgram("Xvfb");
  if (program.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(program);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  const std::map<std::string, std::string> environment{{"DISPLAY", display.Name()},
                                                       {"QT_QPA_PLATFORM", "xcb"},
                                                       {"ASAN_OPTIONS", "detect_leaks=0"},
                                                       {"XDG_RUNTIME_DIR", ""}};
  TProgramRun run;
  {
    TWindowDestroyer destroyer(display.Name(), "Installer");
    run = RunProgram({DemoSetup(1)}, environment);
    EXPECT_TRUE(destroyer.Destroyed()) << run.Output;
  }
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_EQ(LoggedExitCode(), 1);
  EXPECT_THAT(ReadFile(kInstallerLog), HasSubstr("The installer window was closed by the system"));
}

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
