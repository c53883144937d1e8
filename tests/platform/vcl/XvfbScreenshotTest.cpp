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

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/platform/vcl/FormTestSupport.h"
#include "tests/support/PaintedOnDisplay.h"
#include "tests/support/VirtualDisplay.h"

namespace vcl::test {
namespace {

constexpr const char* kChildVariable = "QUENOR_XVFB_SCREENSHOT";
using quenor::test::FindProgram;
using quenor::test::Spawn;
using quenor::test::VirtualDisplay;
using quenor::test::WaitFor;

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
  ASSERT_TRUE(quenor::test::AwaitPainted(window));
  EXPECT_EQ(window.devicePixelRatio(), 1.0);  // Qt's own scaling is off
  QPixmap screenshot = QGuiApplication::primaryScreen()->grabWindow(0, 100, 100, 200, 150);
  ASSERT_TRUE(screenshot.save(QString::fromUtf8(shot), "PNG"));
}

}  // namespace
}  // namespace vcl::test
