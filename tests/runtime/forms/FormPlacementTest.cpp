/*
 * Checks that a form's place and size are stored in the registry, come back rescaled to the
 * screen's resolution, and are ignored when they do not fit the desktop. Further tests cover
 * centring a dialog and the helpers that convert sizes between resolutions. The expected numbers
 * rest on the fixture's single 1920 x 1080 monitor with a work area 1040 high; SetScreen varies
 * only its resolution.
 */
#include "runtime/forms/FormPlacement.h"

#include <gtest/gtest.h>

#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/files/ResourceScale.h"
#include "tests/runtime/forms/FormsRuntimeTestSupport.h"

namespace rt {
namespace {

// The class name is also the registry section that Store writes and LoadFormPlacement reads, so
// the two must be renamed together.
class TPlacedForm : public vcl::TForm {
  VCL_CLASS(TPlacedForm, vcl::TForm)
};

VCL_DEFINE_CLASS(TPlacedForm) {}

class FormPlacementTest : public test::FormsRuntimeTest {
 protected:
  void Store(int ppi, int left, int top, int width, int height) {
    win::TRegistryIniFile ini(GetFormsRegistryKey());
    ini.WriteInteger("TPlacedForm", "PixelsPerInch", ppi);
    ini.WriteInteger("TPlacedForm", "Left", left);
    ini.WriteInteger("TPlacedForm", "Top", top);
    ini.WriteInteger("TPlacedForm", "Width", width);
    ini.WriteInteger("TPlacedForm", "Height", height);
  }
};

TEST_F(FormPlacementTest, FormsKeyLiesUnderThePreferences) {
  EXPECT_EQ(GetFormsRegistryKey(), GetApplicationPreferencesKey() + "\\Forms");
}

TEST_F(FormPlacementTest, SavedPlacementComesBackRescaledToTheScreen) {
  // Only the size is rescaled, while Left and Top stay 100 and 80. From 96 to 144 the width is 400
  // * 144 / 96 = 600; from 144 to 96 it is 266.67, rounded to 267.
  struct Case {
    int storedPPI, screenPPI;
    int expectedWidth, expectedHeight;
  } cases[] = {
      {96, 96, 400, 300},
      {96, 144, 600, 450},
      {144, 96, 267, 200},
      {0, 144, 400, 300},   // a damaged resolution counts as the screen's
      {-96, 96, 400, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.storedPPI) + " -> " + std::to_string(c.screenPPI));
    SetScreen(c.screenPPI);
    Store(c.storedPPI, 100, 80, 400, 300);
    TPlacedForm form;
    form.SetBounds(10, 10, 200, 100);
    LoadFormPlacement(form, true, true);
    EXPECT_EQ(form.BoundsRect(), vcl::Bounds(100, 80, c.expectedWidth, c.expectedHeight));
    EXPECT_EQ(form.Position(), vcl::poDesigned);
  }
}

TEST_F(FormPlacementTest, PlacementOffTheDesktopIsIgnored) {
  // Sticking out on one side is enough: 1700 + 400 passes 1920, -50 lies left of the screen, and
  // 900 + 300 passes 1080.
  for (auto [left, top] : {std::pair{1700, 100}, std::pair{-50, 100}, std::pair{100, 900}}) {
    Store(96, left, top, 400, 300);
    TPlacedForm form;
    form.SetBounds(10, 10, 200, 100);
    LoadFormPlacement(form, true, true);
    EXPECT_EQ(form.BoundsRect(), vcl::Bounds(10, 10, 200, 100)) << left << "," << top;
  }
}

TEST_F(FormPlacementTest, SaveThenLoadRoundTripsOnlyWhatWasAskedFor) {
  {
    TPlacedForm form;
    form.SetBounds(300, 200, 500, 400);
    // These flags ask for the size but not the position. The later load therefore takes 500 x 400
    // from the registry and keeps the second form's own 10, 20.
    SaveFormPlacement(form, true, false);
  }
  TPlacedForm form;
  form.SetBounds(10, 20, 200, 100);
  LoadFormPlacement(form, true, true);
  EXPECT_EQ(form.BoundsRect(), vcl::Bounds(10, 20, 500, 400));
  EXPECT_FALSE(win::TRegistryIniFile(GetFormsRegistryKey()).ValueExists("TPlacedForm", "Left"));
}

TEST_F(FormPlacementTest, CentresOnTheActiveWindowsWorkArea) {
  TPlacedForm owner, dialog;
  owner.SetBounds(100, 100, 300, 200);
  ActiveWindowRoutine = [&] { return &owner; };
  dialog.SetBounds(0, 0, 501, 301);
  const vcl::TMonitor* monitor = CenterFormOnWorkArea(dialog);
  ActiveWindowRoutine = nullptr;
  ASSERT_NE(monitor, nullptr);
  // The work area counts, not the owner's place: (1920 - 501) / 2 = 709.5 and (1040 - 301) / 2 =
  // 369.5, both rounded down.
  EXPECT_EQ(dialog.BoundsRect(), vcl::Bounds(709, 369, 501, 301));
}

TEST_F(FormPlacementTest, WithoutAnActiveWindowNothingMoves) {
  TPlacedForm dialog;
  dialog.SetBounds(5, 6, 501, 301);
  ActiveWindowRoutine = [] { return nullptr; };
  EXPECT_EQ(CenterFormOnWorkArea(dialog), nullptr);
  ActiveWindowRoutine = nullptr;
  EXPECT_EQ(dialog.BoundsRect(), vcl::Bounds(5, 6, 501, 301));
}

TEST_F(FormPlacementTest, ResolutionHelpersFollowTheScreen) {
  SetScreen(144);
  EXPECT_TRUE(IsLargeFonts());
  EXPECT_EQ(GetResourceScale(), 2);
  EXPECT_EQ(GetResourceSuffix(), "_x2");
  // Large fonts begin at exactly 144, one and a half times 96. The resource scale steps from 1 to
  // 2 there, with nothing between.
  SetScreen(143);
  EXPECT_FALSE(IsLargeFonts());
  EXPECT_EQ(GetResourceScale(), 1);
  EXPECT_EQ(GetResourceSuffix(), "");

  SetScreen(144);
  TPlacedForm form;
  // Without a form the value is returned unscaled. A new form counts as 96, giving 10 * 144 / 96 =
  // 15, and one already at 144 needs no change.
  EXPECT_EQ(ScaleToScreenDpi(nullptr, 10), 10);
  EXPECT_EQ(ScaleToScreenDpi(&form, 10), 15);
  form.SetPixelsPerInch(144);
  EXPECT_EQ(ScaleToScreenDpi(&form, 10), 10);
}

TEST_F(FormPlacementTest, RescaleControlsScalesFromTheFormsResolution) {
  SetScreen(144);
  TPlacedForm form;
  vcl::TWinControl panel;
  panel.SetBounds(8, 8, 100, 40);
  panel.SetParent(&form);
  vcl::TWinControl* controls[] = {&panel};
  RescaleControls(form, controls);
  // The position grows by the same factor of 1.5 as the size: 8 becomes 12.
  EXPECT_EQ(panel.BoundsRect(), vcl::Bounds(12, 12, 150, 60));
}

}  // namespace
}  // namespace rt
