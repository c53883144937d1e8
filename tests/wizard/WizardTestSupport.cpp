/*
 * Prepares and undoes the process-wide state the wizard's tests depend on: the GUI application,
 * the screen's resolution, the log callback and the theme. The application is made once per suite,
 * while the rest is set and reset around each test. Log lines flow through the callback into a
 * list guarded by a lock, from which tests take copies. The other helpers write input files onto
 * the test machine, pose engine data in memory, or measure laid-out controls against their
 * surroundings.
 */
#include "tests/wizard/WizardTestSupport.h"

#include <stdlib.h>

#include <fstream>

#include "controls/basic/core/XPControlManager.h"
#include "engine/shared/QuenorInstallation.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/core/files/WinPath.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TGraphic.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/diagnostics/Logger.h"
#include "wizard/state/InstallationData.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {

void WizardTest::SetUpTestSuite() {
  // Must come before the application is created, since Qt picks its platform plugin then. The 0
  // keeps a platform already set in the environment, so a run can be pointed at a real desktop.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vcl::EnsureGuiApplication();
}

void WizardTest::SetUp() {
  MachineRootTest::SetUp();
  vcl::Screen().SetPixelsPerInch(96);
  // The callback holds this fixture's pointer, so TearDown has to remove it before the fixture
  // goes away. The line is only a view and is copied into a string under the lock.
  rt::SetLogCallback([this](std::string_view line) {
    std::lock_guard lock(logLock_);
    logged_.emplace_back(line);
  });
}

void WizardTest::TearDown() {
  // The theme goes first, while the log callback and the machine are still in place.
  TControlThemeManager::Finalize();
  rt::SetLogCallback(nullptr);
  vcl::Screen().SetPixelsPerInch(96);
  MachineRootTest::TearDown();
}

// The names link the parts: feature F lists component C, which lists package P, so renaming one
// means renaming its references too.
void WizardTest::LoadDescription(TInstallationData& data, bool hasPreferences, const char* locator) {
  WriteFile("C:\\Payload\\Installation.Release",
            std::string("<installation><Settings><productName>Quenor Studio</productName><productVersion>24.1.0"
                        "</productVersion><productBuild>1</productBuild><productFolder>Quenor Studio</productFolder>"
                        "<mainExeFileName>QuenorStudio.exe</mainExeFileName><locatorType>") +
                locator + "</locatorType><hasPreferences>" + (hasPreferences ? "true" : "false") +
                "</hasPreferences><windowsPlatform>x64</windowsPlatform></Settings><features><feature name=\"F\" "
                "selected=\"true\"><components><component name=\"C\"/></components></feature></features>"
                "<components><component name=\"C\"><packages><package name=\"P\"/></packages></component>"
                "</components><packages><package name=\"P\" fileid=\"P1\" compressedFilesSize=\"22\"/></packages>"
                "</installation>");
  data.InstallManager().SchemaNew().LoadFromFile("C:\\Payload\\Installation.Release");
}

// Returns a copy made under the lock, so a test can go through it while further lines arrive.
std::vector<std::string> WizardTest::Logged() {
  std::lock_guard lock(logLock_);
  return logged_;
}

// Returns the machine's path, not the host's. The folder is not emptied first, so files from an
// earlier call in the same test stay.
std::string WizardTest::MakeTheme(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string folder = "C:\\Payload\\Theme";
  std::filesystem::create_directories(Host(folder));
  for (const auto& [name, content] : files) WriteFile(folder + "\\" + name, content);
  return folder;
}

void WizardTest::WritePng(const std::filesystem::path& file, int width, int height, unsigned rgb, bool alpha) {
  vcl::TBitmap bitmap(width, height);
  // Takes the colour as 0xRRGGBB, while a VCL colour keeps red in the low byte, hence the split:
  // 0x336699 becomes RGB(0x33, 0x66, 0x99).
  bitmap.Canvas().Brush().SetColor(vcl::RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  bitmap.Canvas().FillRect(vcl::TRect{0, 0, width, height});
  vcl::TPngImage png;
  png.Assign(bitmap);
  if (alpha) png.CreateAlpha();
  std::filesystem::create_directories(file.parent_path());
  png.SaveToFile(file.string());
}

// Only the engine's list in memory gets the build; no files are written to the folders it names.
void AddPosedInstalledBuild(TInstallationData& data) {
  auto build = std::make_unique<engine::TQuenorProductInstallation>(true);
  build->UniqueID = "{B1}";
  build->DisplayName = "Quenor Studio";
  build->ApplicationVersion = "24.1.0.1";
  build->ProgramsInstallPath = "C:\\Program Files\\Quenor Studio";
  build->DocumentsInstallPath = "C:\\Users\\Public\\Documents\\Quenor Studio";
  data.InstallManager().Installations().Add(std::move(build));
}

void ExpectInsideForm(vcl::TCustomForm& form, std::initializer_list<vcl::TControl*> controls) {
  // Both corners are converted to screen coordinates, so controls nested in panels compare
  // directly with the form. A control ending exactly at the client edge passes.
  const vcl::TPoint formCorner = form.ClientToScreen(vcl::TPoint{form.ClientWidth(), form.ClientHeight()});
  for (vcl::TControl* control : controls) {
    const vcl::TPoint corner = control->ClientToScreen(vcl::TPoint{control->Width(), control->Height()});
    EXPECT_LE(corner.X, formCorner.X) << control->Name();
    EXPECT_LE(corner.Y, formCorner.Y) << control->Name();
  }
}

void ExpectWholeText(xp::TXPLabel& label) {
  const vcl::TGraphic* glyph = label.Glyph().Graphic();
  // A missing or empty glyph takes no room; otherwise its width and the spacing are lost to the
  // text. A 16 pixel glyph with a spacing of 4 leaves 80 of a 100 pixel label.
  const int beside = glyph && !glyph->Empty() ? glyph->Width() + xp::XPGlyphSpacing() : 0;
  vcl::TCanvas& canvas = vcl::ScreenCanvas();
  // The shared screen canvas may hold another font, so the label's own must be set before
  // measuring.
  canvas.Font().Assign(label.Font());
  vcl::TRect needed = vcl::Rect(0, 0, label.Width() - beside, 0);
  // DT_CALCRECT draws nothing and grows the rectangle to the wrapped text. A word too long for the
  // line can widen it, which the width check catches.
  canvas.DrawText(label.Caption(), needed, vcl::DT_WORDBREAK | vcl::DT_EDITCONTROL | vcl::DT_CALCRECT);
  EXPECT_LE(needed.Width(), label.Width() - beside) << label.Caption();
  EXPECT_LE(needed.Height(), label.Height()) << label.Caption();
  // Stops here without a parent, because the last checks dereference it.
  ASSERT_TRUE(label.Parent());
  EXPECT_GE(label.Left(), 0);
  EXPECT_GE(label.Top(), 0);
  EXPECT_LE(label.Left() + label.Width(), label.Parent()->ClientWidth()) << label.Caption();
  EXPECT_LE(label.Top() + label.Height(), label.Parent()->ClientHeight()) << label.Caption();
}

}  // namespace quenor::wizard::test
