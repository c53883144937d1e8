// The containers' gallery offscreen, and the feature tree in a real window on a virtual X display.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/core/process/Process.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/controls/containers/TreeListTestSupport.h"
#include "tests/support/PaintedOnDisplay.h"
#include "tests/support/VirtualDisplay.h"

namespace xp {
namespace {

namespace fs = std::filesystem;
using namespace vcl;

// Decodes the file as a PNG and copies it into a bitmap, whose canvas gives the pixel reads the
// tests need. The caller owns the result.
std::unique_ptr<TBitmap> LoadPng(const fs::path& file) {
  TPngImage png;
  png.LoadFromFile(file.string());
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Assign(png);
  return bitmap;
}

TEST(ContainersGallery, WritesEveryPictureWithItsIndex) {
  // The last argument 0 keeps a platform that the environment already names, so this is only a
  // default.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The process id in the name keeps runs at the same time out of each other's folder.
  fs::path folder = fs::path(::testing::TempDir()) / ("containers-gallery-" + std::to_string(::getpid()));
  auto process = win::Process::Start({QUENOR_CONTAINERS_GALLERY, folder.string()},
                                     {.environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
  ASSERT_TRUE(process);
  process->Wait();
  // A process without an exit code counts as 99, so it fails here instead of passing for a clean
  // exit.
  ASSERT_EQ(process->ExitCode().value_or(99), 0);
  std::ifstream index(folder / "gallery.txt");
  std::set<std::string> classes;
  int lines = 0;
  // Each index line is file, class and size with tabs between, as in "a.png", "TXPWizard",
  // "320x200". A line with fewer fields stops the test, since the picture could not be checked.
  for (std::string line; std::getline(index, line); ++lines) {
    std::istringstream fields(line);
    std::string file, className, size;
    ASSERT_TRUE(std::getline(fields, file, '\t') && std::getline(fields, className, '\t') &&
                std::getline(fields, size))
        << line;
    EXPECT_TRUE(fs::exists(folder / file)) << file;
    auto picture = LoadPng(folder / file);
    EXPECT_EQ(std::to_string(picture->Width()) + "x" + std::to_string(picture->Height()), size) << file;
    classes.insert(className);
  }
  // A missing or empty index runs the loop zero times, and none of the checks inside it would
  // report that.
  EXPECT_GT(lines, 0);
  for (const char* name : {"TXPTreeList", "TXPDXEdit", "TXPDXButtonEdit", "TXPDXSpinEdit", "TXpNiceTabSet", "TXPPageControl",
                           "TXPWizard", "TXPSectionsPanel", "TXPHeaderCollapseSectionsPanel", "TXPCollapseSectionsPanel",
                           "TXPCollapsePanel", "TXPGroupBox"})
    EXPECT_TRUE(classes.count(name)) << name;

  // The focused feature row is highlighted at both densities; the tree's background is the window's.
  for (int ppi : {96, 192}) {
    auto tree = LoadPng(folder / ("TXPTreeList-features-" + std::to_string(ppi) + ".png"));
    // 96 gives 1 and 192 gives 2, so the point (250, 70) is read at (500, 140) in the denser
    // picture.
    int scale = ppi / 96;
    EXPECT_EQ(tree->Canvas().Pixel(250 * scale, 70 * scale), ColorToRGB(clHighlight)) << ppi;
    EXPECT_EQ(tree->Canvas().Pixel(250 * scale, 190 * scale), ColorToRGB(clWindow)) << ppi;
  }
  // With an error code the clean-up does not throw on a folder it cannot remove, so left-over
  // files do not fail the test.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// Carries the path of the screenshot and also marks the child process: the outer test skips itself
// when it is set, the child test when it is not. Without this a plain run of all tests would start
// the child's part on the wrong platform.
constexpr const char* kChildVariable = "QUENOR_CONTAINERS_XVFB_SHOT";

// Runs this same executable again on a virtual display, limited by the filter to the child test,
// then checks the picture the child saved. A second process is needed because Qt takes its
// platform once, at the application's start.
TEST(ContainersXvfb, TheTreeListInARealWindowLooksAsPainted) {
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child's own run";
  std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  std::string shot = ::testing::TempDir() + "containers-xvfb.png";
  // A picture left by an earlier run would otherwise be read as this run's result if the child
  // skipped and still ended with 0.
  fs::remove(shot);
  pid_t child = quenor::test::Spawn(
      {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=ContainersXvfbChild.*"},
      {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", std::string(kChildVariable) + "=" + shot,
       "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(child, 0);
  ASSERT_EQ(quenor::test::WaitFor(child), 0) << "the child test failed";
  auto screenshot = LoadPng(shot);
  ASSERT_EQ(screenshot->Width(), 320);
  ASSERT_EQ(screenshot->Height(), 260);
  // Row 1 is focused and selected across the columns: its height in the highlight colour, no more.
  TColor highlight = ColorToRGB(clHighlight);
  int highlighted = 0;
  // Goes down one column of pixels over the list's 200 rows of pixels, so the count is the height
  // of the highlight at x = 200.
  for (int y = 0; y < 200; ++y)
    if (screenshot->Canvas().Pixel(200, y) == highlight) ++highlighted;
  EXPECT_GT(highlighted, 8);   // one row's height
  EXPECT_LT(highlighted, 40);  // and no more
}

// The suite has a name of its own so that the filter can pick it out; the fixture brings the form
// and the list.
class ContainersXvfbChild : public test::TreeListTest {};

TEST_F(ContainersXvfbChild, ShowsTheListAndTakesAScreenshot) {
  const char* shot = std::getenv(kChildVariable);
  if (!shot) GTEST_SKIP() << "run by ContainersXvfb on a virtual display";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  AddRows(5);
  // Without a border the form's content fills its bounds, so the grab at (100, 100) of 320 by 260
  // is exactly the form and pixel (200, y) is the list's.
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 320, 260);
  form.Show();
  list.SetFocus();
  list.SetFocusedNode(list.Items(1));
  list.SelectFocusedRow();
  QWindow& window = Window();
  // A grab before the first painting reached the display would save a picture without the list.
  ASSERT_TRUE(quenor::test::AwaitPainted(window));
  QPixmap screenshot = QGuiApplication::primaryScreen()->grabWindow(0, 100, 100, 320, 260);
  ASSERT_TRUE(screenshot.save(QString::fromUtf8(shot), "PNG"));
}

}  // namespace
}  // namespace xp
