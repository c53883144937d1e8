// Runs the control gallery offscreen and looks at pixels of its pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/core/process/Process.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/support/VirtualDisplay.h"

namespace xp {
namespace {

namespace fs = std::filesystem;
using namespace vcl;

// A colour that a page shows at least `count` times inside a rectangle, in a theme mode and density: a page
// that draws nothing, or a control in the wrong look or size, has too few.
struct TProbe {
  const char* page;
  TRect area;
  TColor color;
  int count;
  const char* look = "mode2-96";

  std::string Picture() const { return std::string(page) + "-" + look; }
};

const TProbe kProbes[] = {
    {"TXPLabel", Rect(110, 48, 280, 66), RGB(0x00, 0x66, 0xCC), 90},          // hot: the link colour
    {"TXPLabel", Rect(110, 88, 280, 106), RGB(0xA7, 0xA7, 0xA7), 30},         // disabled: grey
    {"TXPBitBtn", Rect(100, 44, 190, 72), RGB(0xE5, 0xF1, 0xFB), 1000},       // hot face
    {"TXPBitBtn", Rect(100, 152, 190, 180), RGB(0x00, 0x78, 0xD7), 220},      // default: the thick frame
    {"TXPEdit", Rect(150, 8, 350, 30), RGB(0x7A, 0x7A, 0x7A), 220},           // the themed border
    {"TXPEdit", Rect(150, 40, 350, 60), RGB(0x00, 0x78, 0xD7), 250},          // focused, part selected
    {"TXPCustomButtonEdit", Rect(330, 10, 350, 28), RGB(0x33, 0x33, 0x33), 6},  // the ellipsis
    {"TXPDirectoryEdit", Rect(330, 10, 350, 28), RGB(0xE8, 0xB8, 0x40), 38},  // the folder
    {"TXPFileNameEdit", Rect(330, 10, 350, 28), RGB(0x33, 0x33, 0x33), 30},   // the file glyph
    {"TXPCustomSpeedButton", Rect(110, 8, 200, 34), RGB(0xE5, 0xF3, 0xFF), 880},   // normal face
    {"TXPCustomSpeedButton", Rect(110, 8, 200, 34), RGB(0x57, 0x8B, 0x2E), 56},    // its glyph
    {"TXPCustomSpeedButton", Rect(110, 110, 200, 136), RGB(0xCC, 0xE8, 0xFF), 880},  // pressed face
    {"TXPCheckBox", Rect(218, 10, 232, 24), RGB(0xCC, 0xE4, 0xF7), 60},       // pressed box
    {"TXPCheckBox", Rect(4, 122, 18, 136), RGB(0x33, 0x33, 0x33), 29},        // checked radio's dot
    {"TXPRadioButton", Rect(115, 38, 130, 52), RGB(0x00, 0x78, 0xD7), 30},    // hot, checked
    {"TXPRadioButton", Rect(214, 10, 230, 26), RGB(0xCC, 0xE4, 0xF7), 50},    // pressed
    {"TXPRadioButton", Rect(112, 66, 128, 88), RGB(0x33, 0x33, 0x33), 50},    // the group's checked button
    {"TBaseXPSpinEdit", Rect(110, 40, 130, 60), RGB(0x00, 0x78, 0xD7), 60},   // focused: the text selected
    {"TXPUpDown", Rect(50, 10, 90, 30), RGB(0x00, 0x78, 0xD7), 30},           // hot frame
    {"TXPUpDown", Rect(50, 90, 90, 110), RGB(0x0A, 0x24, 0x6A), 30},          // flat, hot
    {"TXPSplitter", Rect(140, 60, 150, 115), RGB(0x00, 0x00, 0x80), 18},      // the navy notch
    {"TXPExtPanel", Rect(10, 28, 146, 68), RGB(0xFF, 0xFF, 0xFF), 5000},      // the window colour
    {"TXPExtPanel", Rect(10, 168, 146, 208), RGB(0x57, 0x8B, 0xD1), 200},     // wavy
    {"TXPScrollBar", Rect(130, 112, 330, 128), RGB(0x50, 0x70, 0x98), 170},   // custom colours' frames
    {"TXPScrollBar", Rect(130, 60, 148, 76), RGB(0x60, 0x60, 0x60), 120},     // pressed button
    {"TXPListBox", Rect(10, 68, 150, 82), RGB(0x00, 0x78, 0xD7), 700},        // the selected row
    {"TXPListBox", Rect(180, 40, 320, 56), RGB(0x00, 0x78, 0xD7), 600},       // selected among check boxes
    {"TXPComboBox", Rect(162, 250, 320, 264), RGB(0x00, 0x78, 0xD7), 900},    // the open list's item
    {"TWinXPPageControl", Rect(12, 60, 328, 126), RGB(0xFF, 0xFF, 0xFF), 20000},  // the page
    {"TWinXPPageControl", Rect(72, 10, 160, 30), RGB(0xFF, 0xFF, 0xFF), 600},     // the active tab
    {"FolderDialog", Rect(12, 90, 412, 102), RGB(0x00, 0x78, 0xD7), 4000},        // the chosen folder's row
    {"FolderDialog", Rect(272, 303, 330, 329), RGB(0x00, 0x78, 0xD7), 250},       // OK, the default button
    {"FileDialog", Rect(12, 104, 412, 116), RGB(0x00, 0x78, 0xD7), 4000},         // the chosen file's row
    {"FileDialog", Rect(100, 266, 428, 290), RGB(0x00, 0x78, 0xD7), 300},         // the focused name edit
    {"FileDialog", Rect(12, 330, 300, 344), RGB(0xC0, 0x00, 0x00), 40},           // the message
    // The classic and own looks at double density.
    {"TXPCheckBox", Rect(18, 80, 40, 104), RGB(0x00, 0x00, 0x00), 80, "mode0-192"},     // the check mark
    {"TXPCheckBox", Rect(440, 248, 462, 272), RGB(0x00, 0x00, 0x00), 70, "mode0-192"},  // a pressed radio's dot
    {"TXPCheckBox", Rect(18, 80, 40, 104), RGB(0x21, 0xA1, 0x21), 80, "mode1-192"},     // the green check mark
    {"TXPCheckBox", Rect(228, 24, 250, 48), RGB(0x1C, 0x51, 0x80), 40, "mode1-192"},    // the box's frame
    {"TWinXPPageControl", Rect(20, 60, 662, 262), RGB(0x69, 0x69, 0x69), 800, "mode0-192"},     // the pane's edge
    {"TWinXPPageControl", Rect(114, 18, 326, 24), RGB(0x30, 0x78, 0xC8), 700, "mode1-192"},     // the active tab's top
    {"TWinXPPageControl", Rect(20, 60, 460, 256), RGB(0xFC, 0xFC, 0xFE), 80000, "mode1-192"},  // the pane
};

class GalleryTest : public ::testing::Test {
 protected:
  // Two pages keep the run short; every page is drawn by the program the same way.
  static void SetUpTestSuite() { Run({"TXPProgressBar", "Primitives"}); }
  static void Run(const std::vector<std::string>& pictures) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureGuiApplication();
    folder_ = fs::temp_directory_path() / ("quenor-gallery-test-" + std::to_string(::getpid()));
    std::vector<std::string> arguments{QUENOR_CONTROL_GALLERY, folder_.string()};
    arguments.insert(arguments.end(), pictures.begin(), pictures.end());
    auto process = win::Process::Start(arguments, {.environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
    ASSERT_TRUE(process);
    process->Wait();
    exitCode_ = process->ExitCode().value_or(99);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  static std::unique_ptr<TBitmap> Load(const std::string& picture) {
    TPngImage png;
    png.LoadFromFile((folder_ / picture).string());
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(png);
    return bitmap;
  }
  static TColor Probe(const std::string& picture, int x, int y) { return Load(picture)->Canvas().Pixel(x, y); }

  static inline fs::path folder_;
  static inline int exitCode_ = -1;
};

// An option the gallery does not know is never taken for the output folder.
TEST(GalleryUsageTest, UnknownOptionsGetTheUsageAndExitCode2) {
  for (const char* option : {"--help", "-x"}) {
    SCOPED_TRACE(option);
    win::ProcessOptions options;
    options.output = win::StreamTarget::Capture;
    options.errorOutput = win::StreamTarget::Output;
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    auto process = win::Process::Start({QUENOR_CONTROL_GALLERY, option}, options);
    ASSERT_TRUE(process);
    process->Wait();
    EXPECT_EQ(process->ExitCode().value_or(99), 2u);
    EXPECT_NE(process->Output().find("Usage: ControlGallery"), std::string::npos) << process->Output();
    EXPECT_FALSE(fs::exists(option));
  }
}

TEST_F(GalleryTest, WritesThePagesInEveryModeAndDensityWithTheirPixels) {
  ASSERT_EQ(exitCode_, 0);
  for (const char* page : {"TXPProgressBar", "Primitives"})
    for (int mode : {0, 1, 2})
      for (int ppi : {96, 192}) {
        std::string name = std::string(page) + "-mode" + std::to_string(mode) + "-" + std::to_string(ppi) + ".png";
        EXPECT_TRUE(fs::exists(folder_ / name)) << name;
      }
  EXPECT_FALSE(fs::exists(folder_ / "TXPLabel-mode0-96.png"));  // only the pictures asked for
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

// Every page themed at 96 pixels per inch, and a few in the other looks at 192.
class GalleryPagesTest : public GalleryTest {
 protected:
  static void SetUpTestSuite() {
    std::set<std::string> pictures;
    for (const auto& probe : kProbes) pictures.insert(probe.Picture());
    Run({pictures.begin(), pictures.end()});
  }
};

TEST_F(GalleryPagesTest, EveryPageDrawsItsControlsInTheirLook) {
  ASSERT_EQ(exitCode_, 0);
  for (const auto& probe : kProbes) {
    std::string picture = probe.Picture() + ".png";
    SCOPED_TRACE(picture);
    ASSERT_TRUE(fs::exists(folder_ / picture));
    auto bitmap = Load(picture);
    int count = 0;
    for (int y = probe.area.Top; y < probe.area.Bottom; ++y)
      for (int x = probe.area.Left; x < probe.area.Right; ++x)
        if (bitmap->Canvas().Pixel(x, y) == probe.color) ++count;
    EXPECT_GE(count, probe.count) << std::hex << probe.color;
  }
}

// Greys of smoothed text may round one step apart on the way to the X server.
bool Near(TColor a, TColor b) {
  auto near = [](int x, int y) { return std::abs(x - y) <= 2; };
  return near(GetRValue(a), GetRValue(b)) && near(GetGValue(a), GetGValue(b)) && near(GetBValue(a), GetBValue(b));
}

// The gallery's pages shown as real windows on a virtual X display look on the screen as they paint.
// One program shows a group of pages, so its start-up is paid once per group.
void ExpectPagesInRealWindowsLookAsPainted(const std::vector<std::string>& pages) {
  std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  fs::path folder = fs::temp_directory_path() / ("quenor-gallery-xvfb-" + std::to_string(::getpid()));
  std::vector<std::string> command{QUENOR_CONTROL_GALLERY, "--shown", folder.string()};
  command.insert(command.end(), pages.begin(), pages.end());
  pid_t child = quenor::test::Spawn(command, {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(child, 0);
  ASSERT_EQ(quenor::test::WaitFor(child), 0);
  auto load = [&folder](const std::string& file) {
    TPngImage png;
    png.LoadFromFile((folder / file).string());
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(png);
    return bitmap;
  };
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    auto shown = load(page + "-shown.png");
    auto painted = load(page + "-painted.png");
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
    EXPECT_GT(colors.size(), 4u);
    EXPECT_EQ(differing, 0);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

TEST(ControlsXvfb, ButtonsLabelsAndBarsInRealWindowsLookAsPainted) {
  ExpectPagesInRealWindowsLookAsPainted({"TXPLabel", "TXPBitBtn", "TXPCustomSpeedButton", "TXPProgressBar", "TXPCheckBox",
                                         "TXPRadioButton", "TXPScrollBar", "TXPUpDown", "TXPSplitter", "TXPExtPanel"});
}

TEST(ControlsXvfb, EntriesListsTabsAndDialogsInRealWindowsLookAsPainted) {
  ExpectPagesInRealWindowsLookAsPainted({"TXPEdit", "TXPCustomButtonEdit", "TBaseXPSpinEdit", "TXPDirectoryEdit",
                                         "TXPFileNameEdit", "TXPListBox", "TXPComboBox", "TWinXPPageControl",
                                         "FolderDialog", "FileDialog"});
}

}  // namespace
}  // namespace xp
