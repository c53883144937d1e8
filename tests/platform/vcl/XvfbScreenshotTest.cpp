// A form in a real window on an X display: the test starts a virtual X server (Xvfb) and runs one test
// of this program again as a child on that display, which shows a form and takes a screenshot of the
// screen. Skipped when Xvfb is not installed.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/TPngImage.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/platform/vcl/FormTestSupport.h"

extern char** environ;

namespace vcl::test {
namespace {

constexpr const char* kChildVariable = "QUENOR_XVFB_SCREENSHOT";

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= directories.size();) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    std::string candidate = directories.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The extra entries come first, so that they win over the same names inherited.
  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X server on the first free display number, stopped with the object.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& program) {
    for (int number = 77; number < 99; ++number) {
      std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      if (std::filesystem::exists(lock)) continue;
      pid_ = Spawn({program, ":" + std::to_string(number), "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {});
      if (pid_ <= 0) return;
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (std::filesystem::exists(socket)) name_ = ":" + std::to_string(number);
      return;
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      WaitFor(pid_);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

TEST(XvfbScreenshot, AFormOnARealDisplayLooksAsPainted) {
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child's own run";
  std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";

  std::string shot = ::testing::TempDir() + "xvfb-form.png";
  std::filesystem::remove(shot);
  pid_t child = Spawn({std::filesystem::read_symlink("/proc/self/exe").string(),
                       "--gtest_filter=XvfbScreenshot.ChildShowsAFormAndTakesAScreenshot"},
                      {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", std::string(kChildVariable) + "=" + shot,
                       // The desktop libraries the display brings in keep memory until exit.
                       "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(child, 0);
  ASSERT_EQ(WaitFor(child), 0) << "the child test failed";

  TPngImage png;
  png.LoadFromFile(shot);
  TBitmap screenshot;
  screenshot.Assign(png);
  ASSERT_EQ(screenshot.Width(), 200);
  ASSERT_EQ(screenshot.Height(), 150);
  TCanvas& canvas = screenshot.Canvas();
  EXPECT_EQ(canvas.Pixel(10, 10), clWhite);
  EXPECT_EQ(canvas.Pixel(55, 55), clRed);
  EXPECT_EQ(canvas.Pixel(89, 79), clRed);
  EXPECT_EQ(canvas.Pixel(90, 80), clWhite);
  EXPECT_EQ(canvas.Pixel(120, 100), clBlack);  // the button's frame
  EXPECT_EQ(canvas.Pixel(130, 110), ColorToRGB(clBtnFace));
}

TEST(XvfbScreenshot, ChildShowsAFormAndTakesAScreenshot) {
  const char* shot = std::getenv(kChildVariable);
  if (!shot) GTEST_SKIP() << "run by AFormOnARealDisplayLooksAsPainted on a virtual display";
  EnsureGuiApplication();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // The screen describes the display.
  EXPECT_EQ(Screen().Width(), 800);
  EXPECT_EQ(Screen().Height(), 600);
  EXPECT_EQ(Screen().PixelsPerInch(), std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()));

  std::vector<std::string> log;
  TForm form;
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 200, 150);
  form.SetColor(clWhite);
  TTestMark mark(clRed);
  mark.SetBounds(50, 50, 40, 30);
  mark.SetParent(&form);
  TTestButton button(log);
  button.SetBounds(120, 100, 60, 24);
  button.SetParent(&form);
  form.Show();
  QWindow& window = *detail::WindowOf(form);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!window.isExposed() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ASSERT_TRUE(window.isExposed());
  EXPECT_EQ(window.devicePixelRatio(), 1.0);  // Qt's own scaling is off
  // Give the server time to show what was painted.
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  QPixmap screenshot = QGuiApplication::primaryScreen()->grabWindow(0, 100, 100, 200, 150);
  ASSERT_TRUE(screenshot.save(QString::fromUtf8(shot), "PNG"));
}

}  // namespace
}  // namespace vcl::test
