#pragma once
// Shared by the themed controls' tests: posing a Windows version on the test machine.
#include <gtest/gtest.h>

#include <string_view>

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/controls/ThemeServices.h"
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
