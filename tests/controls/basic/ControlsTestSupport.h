#pragma once
// Shared by the themed controls' tests: posing a Windows version on the test machine.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/support/MachineRootTest.h"

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/system/WindowsVersion.h"

namespace xp::test {

// The machine reports this version ("5.0", "10.0") from now on.
inline void PoseAsWindows(std::string_view version) {
  win::HKEY key = nullptr;
  ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, win::kWindowsCurrentVersionKey, 0,
                                win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY, &key),
            win::ERROR_SUCCESS);
  win::RegSetStringValue(key, "CurrentVersion", version);
  win::RegCloseKey(key);
}

// A vertical strip of square cells, one per face colour, each framed by a 3-pixel ring of `ring`: a
// control's image whose cells and nine-grid stretching tests read by pixels.
inline std::unique_ptr<vcl::TBitmap> CellStrip(int size, const std::vector<vcl::TColor>& faces, vcl::TColor ring) {
  auto strip = std::make_unique<vcl::TBitmap>();
  strip->SetPixelFormat(vcl::pf24bit);
  strip->SetSize(size, size * static_cast<int>(faces.size()));
  vcl::TCanvas& canvas = strip->Canvas();
  for (size_t i = 0; i < faces.size(); ++i) {
    int top = size * static_cast<int>(i);
    canvas.Brush().SetColor(ring);
    canvas.FillRect(vcl::Rect(0, top, size, top + size));
    canvas.Brush().SetColor(faces[i]);
    canvas.FillRect(vcl::Rect(3, top + 3, size - 3, top + size - 3));
  }
  return strip;
}

// A machine of its own, the GUI application offscreen, fresh metrics and a form to put controls on.
class ControlsFormTest : public quenor::test::MachineRootTest {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::EnsureGuiApplication();
  }
  void SetUp() override {
    MachineRootTest::SetUp();
    InitXPMetrics();
  }
  void TearDown() override {
    vcl::SetThemeActive(true);
    MachineRootTest::TearDown();
  }

  vcl::TForm form;
};

}  // namespace xp::test
