// SkinsDump offscreen, and themed pieces in a real window on a virtual X display.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/core/process/Process.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPngImage.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/QuenorLookAndFeelPainter.h"
#include "theming/companions/ThemedScrollBar.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

namespace fs = std::filesystem;
using namespace vcl;

std::unique_ptr<TBitmap> LoadPng(const fs::path& file) {
  TPngImage png;
  png.LoadFromFile(file.string());
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Assign(png);
  return bitmap;
}

TEST(SkinsGallery, DumpsEverySkinAtBothScalesWithItsIndex) {
  fs::path folder = fs::path(::testing::TempDir()) / ("skins-dump-" + std::to_string(::getpid()));
  auto process = win::Process::Start({QUENOR_SKINS_DUMP, folder.string()},
                                     {.environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
  ASSERT_TRUE(process);
  process->Wait();
  ASSERT_EQ(process->ExitCode().value_or(99), 0);
  std::ifstream index(folder / "gallery.txt");
  std::map<std::string, std::string> sizes;  // "name scale" -> size
  for (std::string line; std::getline(index, line);) {
    std::istringstream fields(line);
    std::string file, name, scale, size;
    ASSERT_TRUE(fields >> file >> name >> scale >> size) << line;
    ASSERT_TRUE(fs::exists(folder / file)) << file;
    auto picture = LoadPng(folder / file);
    EXPECT_EQ(std::to_string(picture->Width()) + "x" + std::to_string(picture->Height()), size) << file;
    sizes[name + " " + scale] = size;
  }
  EXPECT_EQ(sizes["PushButtonNormal 1"], "108x18");
  EXPECT_EQ(sizes["PushButtonNormal 2"], "216x36");
  EXPECT_EQ(sizes["ButtonTab 1"], "54x18");
  EXPECT_EQ(sizes["TriangleArrow8Right 1"], "32x8");
  EXPECT_EQ(sizes["TriangleArrow8Right 2"], "32x8");
  for (const char* name : {"CheckBox", "Radio", "GridIndicators", "PanelCaptionGlyphs", "TabTrue",
                           "TQuenorLookAndFeelPainter.DrawCheckButton", "TQuenorLookAndFeelPainter.DrawScrollBarPart",
                           "TThemedScrollBar", "TThemedScrollBar.Small"})
    for (const char* scale : {" 1", " 2"}) EXPECT_TRUE(sizes.count(std::string(name) + scale)) << name << scale;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

constexpr const char* kChildVariable = "QUENOR_SKINS_XVFB_SHOT";

TEST(SkinsXvfb, ThemedPiecesInARealWindowLookAsPainted) {
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child's own run";
  std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(xvfb, 150);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  std::string shot = ::testing::TempDir() + "skins-xvfb.png";
  fs::remove(shot);
  pid_t child = quenor::test::Spawn(
      {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=SkinsXvfbChild.*"},
      {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", std::string(kChildVariable) + "=" + shot,
       "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(child, 0);
  ASSERT_EQ(quenor::test::WaitFor(child), 0) << "the child test failed";
  auto screenshot = LoadPng(shot);
  ASSERT_EQ(screenshot->Width(), 320);
  ASSERT_EQ(screenshot->Height(), 120);
  // The themed button's normal body, in the middle of the first button.
  EXPECT_EQ(screenshot->Canvas().Pixel(16, 32), 0x3C3C3C);
  // The form's background around it.
  EXPECT_EQ(screenshot->Canvas().Pixel(300, 60), 0x2B2B2B);
}

// Paints the painter's buttons and check boxes.
class TPainterPieces : public TCustomControl {
 protected:
  void Paint() override {
    TcxCanvas canvas(Canvas());
    canvas.FillRect(TRect(0, 0, Width(), Height()), TUIElementResources::GridColor());
    TQuenorLookAndFeelPainter painter;
    const TcxButtonState states[] = {cxbsNormal, cxbsHot, cxbsPressed};
    for (int i = 0; i < 3; ++i)
      painter.DrawButton(canvas, TRect(10 + i * 90, 10, 90 + i * 90, 38), "Button", states[i], true, clDefault,
                         clDefault, false, false);
    for (int i = 0; i < 6; ++i)
      painter.DrawCheckButton(canvas, TRect(10 + i * 20, 50, 0, 0), cxbsNormal, static_cast<TcxCheckBoxState>(i % 3));
  }
};

class SkinsXvfbChild : public ThemingTest {};

TEST_F(SkinsXvfbChild, ShowsThemedPiecesAndTakesAScreenshot) {
  const char* shot = std::getenv(kChildVariable);
  if (!shot) GTEST_SKIP() << "run by SkinsXvfb on a virtual display";
  EnsureGuiApplication();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  TUIElementResources::ResetForTesting();
  BindHost();
  TForm form;
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 320, 120);
  form.SetColor(TUIElementResources::GridColor());
  auto& pieces = form.NewComponent<TPainterPieces>();
  pieces.SetBounds(0, 0, 300, 80);
  pieces.SetParent(&form);
  auto& bar = form.NewComponent<TThemedScrollBar>(false);
  bar.SetBounds(0, 90, 300, bar.Height());
  bar.SetParams(20, 0, 100);
  bar.SetParent(&form);
  form.Show();
  QWindow& window = *detail::WindowOf(form);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!window.isExposed() && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(window.isExposed());
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  QPixmap screenshot = QGuiApplication::primaryScreen()->grabWindow(0, 100, 100, 320, 120);
  ASSERT_TRUE(screenshot.save(QString::fromUtf8(shot), "PNG"));
  form.Hide();
  TUIElementResources::ResetForTesting();
}

}  // namespace
}  // namespace theming::test
