// SkinsDump offscreen, and themed pieces in a real window on a virtual X display.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/process/Process.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/DesktopWindowHost.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/support/PaintedOnDisplay.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/companions/QuenorLookAndFeelPainter.h"
#include "theming/companions/ThemedHintWindow.h"
#include "theming/companions/ThemedScrollBar.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

namespace fs = std::filesystem;
using namespace vcl;

// The picture is copied into a bitmap that the caller owns; the PNG object lasts only for this
// call.
std::unique_ptr<TBitmap> LoadPng(const fs::path& file) {
  TPngImage png;
  png.LoadFromFile(file.string());
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Assign(png);
  return bitmap;
}

TEST(SkinsGallery, DumpsEverySkinAtBothScalesWithItsIndex) {
  // The process id in the folder's name keeps test runs that go on at the same time out of each
  // other's way.
  fs::path folder = fs::path(::testing::TempDir()) / ("skins-dump-" + std::to_string(::getpid()));
  auto process = win::Process::Start({QUENOR_SKINS_DUMP, folder.string()},
                                     {.environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
  ASSERT_TRUE(process);
  process->Wait();
  // A process that reports no exit code counts as 99, and so as a failure.
  ASSERT_EQ(process->ExitCode().value_or(99), 0);
  std::ifstream index(folder / "gallery.txt");
  std::map<std::string, std::string> sizes;  // "name scale" -> size
  for (std::string line; std::getline(index, line);) {
    std::istringstream fields(line);
    std::string file, name, scale, size;
    // The fields are separated by white space, so neither file names nor skin names may contain
    // any. A line with fewer than four fields ends the test and is printed.
    ASSERT_TRUE(fields >> file >> name >> scale >> size) << line;
    ASSERT_TRUE(fs::exists(folder / file)) << file;
    auto picture = LoadPng(folder / file);
    // The index is checked against the picture itself, so the sizes compared further down are
    // those of the real files.
    EXPECT_EQ(std::to_string(picture->Width()) + "x" + std::to_string(picture->Height()), size) << file;
    sizes[name + " " + scale] = size;
  }
  // Reading a missing key this way gives an empty string, so a skin absent from the index fails
  // here as a wrong size. At scale 2 both sides double: 108x18 becomes 216x36.
  EXPECT_EQ(sizes["PushButtonNormal 1"], "108x18");
  EXPECT_EQ(sizes["PushButtonNormal 2"], "216x36");
  EXPECT_EQ(sizes["ButtonTab 1"], "54x18");
  EXPECT_EQ(sizes["TriangleArrow8Right 1"], "32x8");
  // This strip keeps its size at both scales, unlike the ones above.
  EXPECT_EQ(sizes["TriangleArrow8Right 2"], "32x8");
  for (const char* name : {"CheckBox", "Radio", "GridIndicators", "PanelCaptionGlyphs", "TabTrue",
                           "TQuenorLookAndFeelPainter.DrawCheckButton", "TQuenorLookAndFeelPainter.DrawScrollBarPart",
                           "TThemedScrollBar", "TThemedScrollBar.Small", "TQuenorThemedHintWindow",
                           "TQuenorThemedDxHintWindow", "TQuenorEasyHintWindow", "DrawListBoxItem",
                           "DrawImageComboItem", "DrawSpinButton", "DrawPageControlTab", "DrawTabControlBackground",
                           "DrawTabControlTab", "DrawNiceTabSetTab", "DrawTabScrollButton", "DrawTreeViewItem",
                           "CreateEditorPopupListBox", "PaintTrackBarTrack", "PaintTrackBarThumb", "PaintSpeedButton",
                           "ThemedBevelWindowProc", "TdxTreeList.Columns", "TdxDBGrid", "TCustomTreeView", "TdxInspector"})
    for (const char* scale : {" 1", " 2"}) EXPECT_TRUE(sizes.count(std::string(name) + scale)) << name << scale;
  // With an error code passed, a failed clean-up does not throw and does not turn a passed test
  // into a failed one.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// Links the two tests below: the parent sets it to the path where the picture should go, and the
// child takes its presence as the sign to run.
constexpr const char* kChildVariable = "QUENOR_SKINS_XVFB_SHOT";

TEST(SkinsXvfb, ThemedPiecesInARealWindowLookAsPainted) {
  // The child runs the same program; should this test be selected there too, it must not start
  // another display and another child.
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child's own run";
  std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  std::string shot = ::testing::TempDir() + "skins-xvfb.png";
  // A picture left from an earlier run could otherwise be taken for this one's.
  fs::remove(shot);
  // The child is this same executable, limited by the filter to the suite that paints, and pointed
  // at the virtual display by its environment. Leak detection is off there, so leaks reported at
  // exit cannot change its exit code.
  pid_t child = quenor::test::Spawn(
      {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=SkinsXvfbChild.*"},
      {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", std::string(kChildVariable) + "=" + shot,
       "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(child, 0);
  ASSERT_EQ(quenor::test::WaitFor(child), 0) << "the child test failed";
  // The picture covers the form alone, whose corner is at (100, 100) on the screen. The hint shown
  // at (300, 230) is therefore at (200, 130) here.
  auto screenshot = LoadPng(shot);
  ASSERT_EQ(screenshot->Width(), 320);
  ASSERT_EQ(screenshot->Height(), 200);
  // The themed button's normal body, in the middle of the first button.
  EXPECT_EQ(screenshot->Canvas().Pixel(16, 32), 0x3C3C3C);
  // The form's background around it.
  EXPECT_EQ(screenshot->Canvas().Pixel(300, 60), 0x2B2B2B);
  // The owner-drawn tab control's page below its tabs, framed in the page border colour.
  EXPECT_EQ(screenshot->Canvas().Pixel(0, 190), 0x4A4A4A);
  // The tab control piece starts at y 115 and its page 22 pixels below that, at 137, so row 190
  // lies inside the page.
  EXPECT_EQ(screenshot->Canvas().Pixel(100, 190), 0x3C3C3C);
  // The hint window over the form: its one-pixel border and the tooltip colour inside.
  EXPECT_EQ(screenshot->Canvas().Pixel(200, 130), 0x707070);
  EXPECT_EQ(screenshot->Canvas().Pixel(201, 131), 0x404040);
}

// Paints the painter's buttons and check boxes.
class TPainterPieces : public TCustomControl {
 protected:
  void Paint() override {
    TcxCanvas canvas(Canvas());
    canvas.FillRect(TRect{0, 0, Width(), Height()}, TUIElementResources::GridColor());
    TQuenorLookAndFeelPainter painter;
    const TcxButtonState states[] = {cxbsNormal, cxbsHot, cxbsPressed};
    // The buttons are 80 pixels wide and start every 90: at 10, 100 and 190. The parent's test
    // reads (16, 32), inside the first one and near its lower left corner, away from the caption.
    for (int i = 0; i < 3; ++i)
      painter.DrawButton(canvas, TRect{10 + i * 90, 10, 90 + i * 90, 38}, "Button", states[i], true, clDefault,
                         clDefault, false, false);
    // The three check states are drawn twice over. Right and bottom are 0 because the painter
    // places a check box by the rectangle's top left corner.
    for (int i = 0; i < 6; ++i)
      painter.DrawCheckButton(canvas, TRect{10 + i * 20, 50, 0, 0}, cxbsNormal, static_cast<TcxCheckBoxState>(i % 3));
  }
};

// A tab control's page and tabs and speed-button faces, drawn by the owner-draw routines.
class TOwnerDrawPieces : public TCustomControl {
 protected:
  void Paint() override {
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(TUIElementResources::GridColor());
    canvas.FillRect(ClientRect());
    // The page goes first: it starts at y 22 and the tabs reach down to 24, so each tab covers two
    // rows of the page's upper edge.
    DrawTabControlBackground(canvas, TRect{0, 22, Width(), Height()});
    for (int state = 0; state < 3; ++state) {
      // Tabs are 58 pixels wide and start every 60, which leaves a gap of two between neighbours.
      TRect tab{4 + state * 60, 0, 62 + state * 60, 24};
      DrawTabControlTab(canvas, tab, state, true);
    }
    for (int i = 0; i < 3; ++i) PaintSpeedButton(canvas, TRect{10 + i * 40, 34, 44 + i * 40, 56}, i);
  }
};

// A suite name of its own lets the parent's filter pick this test and nothing else.
class SkinsXvfbChild : public ThemingTest {};

TEST_F(SkinsXvfbChild, ShowsThemedPiecesAndTakesAScreenshot) {
  const char* shot = std::getenv(kChildVariable);
  // In an ordinary run the variable is not set, and the test does nothing.
  if (!shot) GTEST_SKIP() << "run by SkinsXvfb on a virtual display";
  // The application object has to exist before its platform can be asked for and before the first
  // window is made.
  EnsureGuiApplication();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // The resources are reset and the host bound before the form takes its colour from them.
  TUIElementResources::ResetForTesting();
  BindHost();
  TForm form;
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 320, 200);
  form.SetColor(TUIElementResources::GridColor());
  auto& pieces = form.NewComponent<TPainterPieces>();
  pieces.SetBounds(0, 0, 300, 80);
  pieces.SetParent(&form);
  auto& bar = form.NewComponent<TThemedScrollBar>(false);
  bar.SetBounds(0, 90, 300, bar.Height());
  bar.SetParams(20, 0, 100);
  bar.SetParent(&form);
  auto& ownerDraw = form.NewComponent<TOwnerDrawPieces>();
  ownerDraw.SetBounds(0, 115, 190, 85);
  ownerDraw.SetParent(&form);
  form.Show();
  TQuenorThemedHintWindow hint;
  TRect hintSize = hint.CalcHintRect(300, "A themed hint", nullptr);
  hint.ActivateHint(Bounds(300, 230, hintSize.Width(), hintSize.Height()), "A themed hint");
  QWindow& window = *detail::WindowOf(form);
  // A window appears on the display some time after Show returns, so the test waits for its
  // painting; a picture taken sooner could miss it.
  ASSERT_TRUE(quenor::test::AwaitPainted(window));
  // The hint is a window of its own over the form.
  QWindow* hintWindow = detail::DesktopWindowOf(hint);
  ASSERT_NE(hintWindow, nullptr);
  ASSERT_TRUE(quenor::test::AwaitPainted(*hintWindow));
  // Window 0 stands for the whole screen, so the picture holds the hint as it lies over the form,
  // cut to the form's bounds.
  QPixmap screenshot = QGuiApplication::primaryScreen()->grabWindow(0, 100, 100, 320, 200);
  ASSERT_TRUE(screenshot.save(QString::fromUtf8(shot), "PNG"));
  hint.ReleaseHandle();
  form.Hide();
  // The fixture adds no clean-up of its own, so the resources are reset here.
  TUIElementResources::ResetForTesting();
}

}  // namespace
}  // namespace theming::test
