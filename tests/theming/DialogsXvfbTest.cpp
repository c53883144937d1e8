// A framed dialog as a real window on a virtual X display: the desktop draws no frame around it, the
// caption and edges are the dialog's own.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include "controls/basic/panels/XPPanels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/support/PaintedOnDisplay.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/theming/ThemedDialogsTestSupport.h"
#include "theming/frames/CaptionControls.h"

namespace theming {
namespace {

namespace fs = std::filesystem;
using namespace vcl;

// Serves two ends: its presence marks the child process, and its value is the path the child saves
// the screenshot to.
constexpr const char* kChildVariable = "QUENOR_DIALOGS_XVFB_SHOT";
constexpr int kWidth = 300, kHeight = 150;

class TXvfbDialog : public TServerDialog {
  VCL_CLASS(TXvfbDialog, TServerDialog)

  TXvfbDialog() {
    SetBorderStyle(bsDialog);
    SetCaption("Board Options");
    SetClientWidth(kWidth);
    SetClientHeight(kHeight);
    // Runs in this class's own constructor, where virtual calls already reach the two overrides
    // below. From a base class constructor they would not.
    FinishCreate();
  }
  bool ApplyThemeOnCreate() override { return true; }
  bool RememberPlacement() override { return false; }
};

VCL_DEFINE_CLASS(TXvfbDialog) {}

// Qt picks its platform once per process, so the window can't be shown from this one. The test
// starts its own program again on the virtual display, waits for it and then examines the picture
// it saved.
TEST(DialogsXvfb, AFramedDialogShowsItsOwnFrameInARealWindow) {
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child's own run";
  std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  std::string shot = ::testing::TempDir() + "dialogs-xvfb.png";
  // A picture left by an earlier run must not be taken for this one's if the child saves nothing.
  fs::remove(shot);
  pid_t child = quenor::test::Spawn(
      {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=DialogsXvfbChild.*"},
      {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", std::string(kChildVariable) + "=" + shot,
       "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(child, 0);
  ASSERT_EQ(quenor::test::WaitFor(child), 0) << "the child test failed";
  TPngImage png;
  png.LoadFromFile(shot);
  TBitmap screenshot;
  screenshot.Assign(png);
  // The picture is wider than the dialog's client area, so the frame's edges are in it.
  ASSERT_GT(screenshot.Width(), kWidth);
  // The caption bar and the left edge in the active frame colour of "dark.theme", the content in the
  // dialog colour: no frame of the desktop's stands around them.
  EXPECT_EQ(screenshot.Canvas().Pixel(10, 3), 0x383838);
  EXPECT_EQ(screenshot.Canvas().Pixel(1, screenshot.Height() / 2), 0x383838);
  EXPECT_EQ(screenshot.Canvas().Pixel(screenshot.Width() / 2, screenshot.Height() / 2), 0x2B2B2B);
}

// A suite of its own, so that the parent's filter selects just this test for the child.
class DialogsXvfbChild : public test::ThemedDialogsTest {};

TEST_F(DialogsXvfbChild, ShowsAFramedDialogAndTakesAScreenshot) {
  const char* shot = std::getenv(kChildVariable);
  if (!shot) GTEST_SKIP() << "run by DialogsXvfb on a virtual display";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // The host must be bound before the dialog is made, because the theme is applied during
  // creation.
  BindHost();
  TXvfbDialog dialog;
  ASSERT_TRUE(dialog.WindowCustomFrameCreated());
  dialog.SetBounds(100, 100, dialog.Width(), dialog.Height());
  dialog.Show();
  QWindow& window = *detail::WindowOf(dialog);
  EXPECT_TRUE(window.flags() & Qt::FramelessWindowHint);
  // Without the wait the grab could catch the window before its first painting.
  ASSERT_TRUE(quenor::test::AwaitPainted(window));
  // Window 0 stands for the whole screen, so the picture shows what really is at the dialog's
  // place and not just what the dialog drew.
  QPixmap screenshot = QGuiApplication::primaryScreen()->grabWindow(0, 100, 100, dialog.Width(), dialog.Height());
  ASSERT_TRUE(screenshot.save(QString::fromUtf8(shot), "PNG"));
  dialog.Hide();
}

}  // namespace
}  // namespace theming
