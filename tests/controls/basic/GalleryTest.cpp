// Runs the control gallery offscreen and looks at pixels of its pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/core/process/Process.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPngImage.h"
#include "tests/support/VirtualDisplay.h"

namespace xp {
namespace {

namespace fs = std::filesystem;
using namespace vcl;

class GalleryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureGuiApplication();
    folder_ = fs::temp_directory_path() / ("quenor-gallery-test-" + std::to_string(::getpid()));
    // Two pages keep the run short; every page is drawn by the program the same way.
    auto process = win::Process::Start({QUENOR_CONTROL_GALLERY, folder_.string(), "TXPProgressBar", "Primitives"},
                                       {.environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
    ASSERT_TRUE(process);
    process->Wait();
    exitCode_ = process->ExitCode().value_or(99);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  static TColor Probe(const std::string& page, int x, int y) {
    TPngImage png;
    png.LoadFromFile((folder_ / page).string());
    TBitmap bitmap;
    bitmap.Assign(png);
    return bitmap.Canvas().Pixel(x, y);
  }

  static inline fs::path folder_;
  static inline int exitCode_ = -1;
};

TEST_F(GalleryTest, WritesThePagesInEveryModeAndDensityWithTheirPixels) {
  ASSERT_EQ(exitCode_, 0);
  for (const char* page : {"TXPProgressBar", "Primitives"})
    for (int mode : {0, 1, 2})
      for (int ppi : {96, 192}) {
        std::string name = std::string(page) + "-mode" + std::to_string(mode) + "-" + std::to_string(ppi) + ".png";
        EXPECT_TRUE(fs::exists(folder_ / name)) << name;
      }
  EXPECT_FALSE(fs::exists(folder_ / "TXPLabel-mode2-96.png"));
  // Row "50 %": the bar at (110, 38), 200 x 17 at 96 pixels per inch.
  EXPECT_EQ(Probe("TXPProgressBar-mode2-96.png", 150, 46), RGB(0x06, 0xB0, 0x25));
  EXPECT_EQ(Probe("TXPProgressBar-mode2-96.png", 280, 46), RGB(0xE6, 0xE6, 0xE6));
  EXPECT_EQ(Probe("TXPProgressBar-mode2-192.png", 300, 92), RGB(0x06, 0xB0, 0x25));
  EXPECT_EQ(Probe("TXPProgressBar-mode2-192.png", 560, 92), RGB(0xE6, 0xE6, 0xE6));
  // Classic: a chunk in the highlight colour near the start, the face colour beyond the middle.
  EXPECT_NE(Probe("TXPProgressBar-mode0-96.png", 114, 46), Probe("TXPProgressBar-mode0-96.png", 280, 46));
  EXPECT_EQ(Probe("Primitives-mode2-96.png", 8, 8), 0x800000);  // navy
  EXPECT_EQ(Probe("Primitives-mode2-192.png", 16, 16), 0x800000);
  EXPECT_EQ(Probe("Primitives-mode2-96.png", 176, 8), 0x000080);  // maroon at the top
}

// Greys of smoothed text may round one step apart on the way to the X server.
bool Near(TColor a, TColor b) {
  auto near = [](int x, int y) { return std::abs(x - y) <= 2; };
  return near(GetRValue(a), GetRValue(b)) && near(GetGValue(a), GetGValue(b)) && near(GetBValue(a), GetBValue(b));
}

// The gallery's pages shown as real windows on a virtual X display look on the screen as they paint.
TEST(ControlsXvfb, PagesInRealWindowsLookAsPainted) {
  std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(xvfb, 140);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  fs::path folder = fs::temp_directory_path() / ("quenor-gallery-xvfb-" + std::to_string(::getpid()));
  for (const char* page : {"TXPCheckBox", "TXPBitBtn"}) {
    SCOPED_TRACE(page);
    pid_t child = quenor::test::Spawn({QUENOR_CONTROL_GALLERY, "--shown", folder.string(), page},
                                      {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_GT(child, 0);
    ASSERT_EQ(quenor::test::WaitFor(child), 0);
    auto load = [&folder](const std::string& file) {
      TPngImage png;
      png.LoadFromFile((folder / file).string());
      auto bitmap = std::make_unique<TBitmap>();
      bitmap->Assign(png);
      return bitmap;
    };
    auto shown = load(std::string(page) + "-shown.png");
    auto painted = load(std::string(page) + "-painted.png");
    ASSERT_EQ(shown->Width(), painted->Width());
    ASSERT_EQ(shown->Height(), painted->Height());
    int differing = 0;
    std::set<TColor> colors;
    for (int y = 0; y < shown->Height(); ++y)
      for (int x = 0; x < shown->Width(); ++x) {
        TColor color = shown->Canvas().Pixel(x, y);
        colors.insert(color);
        if (!Near(color, painted->Canvas().Pixel(x, y))) ++differing;
      }
    // The screen holds the controls, not a blank or foreign window, and the pixels painted.
    EXPECT_GT(colors.size(), 20u);
    EXPECT_EQ(differing, 0);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace xp
