/*
 * Tests the base layer of the themed controls: how the draw mode, metrics and colours follow the
 * Windows version, theme and pixel density, how a transparent child shows its parent, and how
 * controls answer change queries and UI Automation requests. The small classes at the top are
 * controls and a provider with known behaviour for the tests to observe. Most of the state
 * involved is global, so the main fixture puts it back after each test. Metrics do not follow that
 * state by themselves: InitXPMetrics has to run after a change.
 */
#include <gtest/gtest.h>

#include "controls/basic/core/UIAutomation.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/core/XPControls.h"
#include "controls/basic/core/XPLook.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/system/WindowsVersion.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "runtime/files/Images.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace xp {

// A themed control whose changed state the test sets.
class TChangingControl : public TXPCustomControl {
  VCL_CLASS(TChangingControl, TXPCustomControl)
  bool changed = false;
  // Counts the resets only; changed stays as the test set it.
  int resets = 0;
  bool IsChanged() override { return changed; }
  void ResetChanged() override { ++resets; }
};
VCL_DEFINE_CLASS(TChangingControl) {}

// A parent whose own paint draws a pattern: white, with one black column at x = 20.
class TStripedControl : public TXPCustomControl {
  VCL_CLASS(TStripedControl, TXPCustomControl)
 protected:
  void Paint() override {
    Canvas().Brush().SetColor(vcl::clWhite);
    Canvas().FillRect(ClientRect());
    Canvas().Brush().SetColor(vcl::clBlack);
    // The column is a single pixel wide, so even a shift of one pixel would show.
    Canvas().FillRect(vcl::Rect(20, 0, 21, Height()));
  }
};
VCL_DEFINE_CLASS(TStripedControl) {}

// A transparent control inside a 4-pixel frame that paints nothing of its own.
class TFramedGlass : public TXPCustomTransparentControl {
  VCL_CLASS(TFramedGlass, TXPCustomTransparentControl)
  void WMNCCalcSize(vcl::TMessage& message) {
    // LParam holds the address of the window's rectangle. Taking 4 from each side in place is what
    // makes the client area start at (4, 4) of the window.
    auto* rect = reinterpret_cast<vcl::TRect*>(message.LParam);
    *rect = vcl::Rect(rect->Left + 4, rect->Top + 4, rect->Right - 4, rect->Bottom - 4);
  }
 protected:
  void Paint() override {}
};
VCL_DEFINE_CLASS(TFramedGlass) { c.Message(vcl::WM_NCCALCSIZE, &TFramedGlass::WMNCCalcSize); }

// Differs from its base in the control type alone, so a provider that reports a button proves that
// the factory chose this class.
class TChangingAutomation : public TBaseControlAutomation {
 public:
  using TBaseControlAutomation::TBaseControlAutomation;
  int GetUIControlType() override { return UIA_ButtonControlTypeId; }
};

namespace {

using namespace vcl;

class ControlBaseTest : public quenor::test::MachineRootTest {
 protected:
  static void SetUpTestSuite() {
    // The final 0 keeps a platform already set in the environment. The variable must be in place
    // before the application object is created, because Qt reads it then.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureGuiApplication();
  }
  void PoseAs(std::string_view version) { test::PoseAsWindows(version); }
  // Puts back the values that the tests change for the whole process. InitXPMetrics runs after
  // them because it computes the metrics from the density, the theme and UseXPLook.
  void TearDown() override {
    Screen().SetPixelsPerInch(96);
    rt::ScreenPixelsPerInchProc = [] { return 96; };
    UseXPLook = true;
    SetThemeActive(true);
    InitXPMetrics();
    MachineRootTest::TearDown();
  }
};

using ParentBackgroundTest = test::ControlsFormTest;

TEST_F(ParentBackgroundTest, AFramedTransparentChildShowsTheParentsPaintInPlace) {
  form.SetBounds(0, 0, 200, 100);
  TStripedControl parent;
  parent.SetParent(&form);
  parent.SetBounds(0, 0, 100, 60);
  TFramedGlass glass;
  glass.SetParent(&parent);
  // The glass spans x 10 to 40 of the parent and its frame leaves 14 to 36 as client area. Both
  // columns probed below, 20 and 20 + 4 = 24, therefore lie inside it.
  glass.SetBounds(10, 10, 30, 30);
  glass.HandleNeeded();
  auto image = form.GetFormImage();
  // Inside the glass's client area, at the parent's column and where a frame-wide shift would put it.
  EXPECT_EQ(image->Canvas().Pixel(20, 25), clBlack);
  EXPECT_EQ(image->Canvas().Pixel(24, 25), clWhite);
}

TEST_F(ControlBaseTest, DrawModes) {
  EXPECT_EQ(GetXPThemeMode(), 2);  // the emulated Windows 10 has styles on
  SetThemeActive(false);
  EXPECT_EQ(GetXPThemeMode(), 0);
  PoseAs("5.0");
  SetThemeActive(true);
  // The same theme setting gave 2 under Windows 10. At 5.0, which is below XP, the result is 1
  // while UseXPLook is true and 0 once it is cleared.
  EXPECT_EQ(GetXPThemeMode(), 1);
  UseXPLook = false;
  EXPECT_EQ(GetXPThemeMode(), 0);
}

TEST_F(ControlBaseTest, OwnLookMetricsAndColoursAt192PixelsPerInch) {
  PoseAs("5.0");
  Screen().SetPixelsPerInch(192);
  // The density is held in two places, and both must agree before InitXPMetrics computes from it.
  rt::ScreenPixelsPerInchProc = [] { return 192; };
  InitXPMetrics();
  // The scale is 192 / 96 = 2, so 34 and 26 are twice the 17 and 13 found at 96 further down.
  EXPECT_EQ(XPScrollBarSize(), 34);
  EXPECT_EQ(XPCheckBoxSize(), 26);
  EXPECT_EQ(XPGlyphSpacing(), 6);
  EXPECT_EQ(XPEditButtonWidth(), 38);
  EXPECT_EQ(XPDropDownButtonWidth(), 26);
  EXPECT_EQ(XPFaceColor, 0xDEEBEF);
  EXPECT_EQ(XPHighlightColor, 0xC56A31);
  // Styled Windows 10 at 96: the system's scroll-bar size and the system colours.
  PoseAs("10.0");
  Screen().SetPixelsPerInch(96);
  rt::ScreenPixelsPerInchProc = [] { return 96; };
  InitXPMetrics();
  EXPECT_EQ(XPScrollBarSize(), 17);
  EXPECT_EQ(XPCheckBoxSize(), 13);
  EXPECT_EQ(XPFaceColor, clBtnFace);
}

TEST_F(ControlBaseTest, ChangeQuery) {
  TChangingControl control;
  // The first message parameter selects the request: 1 asks whether the control has changed, 2
  // resets the state and returns 0, and 3 is answered with 0 and does nothing.
  EXPECT_EQ(control.Perform(XPM_CHANGEQUERY, 1), 0);
  control.changed = true;
  EXPECT_EQ(control.Perform(XPM_CHANGEQUERY, 1), 1);
  EXPECT_EQ(control.Perform(XPM_CHANGEQUERY, 2), 0);
  EXPECT_EQ(control.resets, 1);
  // changed is still true here, so the 0 comes from the request number and not from an unchanged
  // control.
  EXPECT_EQ(control.Perform(XPM_CHANGEQUERY, 3), 0);
  EXPECT_EQ(control.resets, 1);
}

TEST_F(ControlBaseTest, AutomationFactoryPrioritiesAndProviders) {
  TAutomationFactory factory;
  factory.RegisterAutomationControl<TXPCustomControl, TBaseControlAutomation>(tLow);
  // Registering the same pair again adds no second entry.
  factory.RegisterAutomationControl<TXPCustomControl, TBaseControlAutomation>(tLow);
  EXPECT_EQ(factory.Count(), 1u);
  factory.RegisterAutomationControl<TChangingControl, TChangingAutomation>(tNormal);
  TChangingControl derived;
  TXPCustomControl base;
  // Both entries fit derived, since its class descends from TXPCustomControl, and the one with the
  // higher priority is found. The base control fits the tLow entry alone.
  EXPECT_EQ(factory.FindAutomationClass(derived)->Priority, tNormal);
  EXPECT_EQ(factory.FindAutomationClass(base)->Priority, tLow);

  derived.SetName("btnOK");
  derived.SetCaption("&OK");
  rt::ComPtr<IControlAutomation> automation;
  TMessage message{WM_GETOBJECT, 0, 0, 0};
  EXPECT_NE(factory.CreateAutomationControl(derived, message, automation), 0);
  auto provider = automation.As<IRawElementProviderSimple>();
  ASSERT_TRUE(provider);
  TVariant value;
  EXPECT_EQ(provider->GetPropertyValue(UIA_AutomationIdPropertyId, value), rt::S_OK);
  EXPECT_EQ(value.bstrVal, "btnOK");
  provider->GetPropertyValue(UIA_NamePropertyId, value);
  // The ampersand only marks the accelerator key, so the spoken name drops it: "&OK" becomes "OK".
  EXPECT_EQ(value.bstrVal, "OK");
  provider->GetPropertyValue(UIA_ControlTypePropertyId, value);
  EXPECT_EQ(value.lVal, UIA_ButtonControlTypeId);
  rt::ComPtr<rt::IInterface> pattern;
  provider->GetPatternProvider(UIA_InvokePatternId, pattern);
  EXPECT_TRUE(pattern);
  // The same provider answers the next time.
  rt::ComPtr<IControlAutomation> again = automation;
  factory.CreateAutomationControl(derived, message, automation);
  EXPECT_EQ(again, automation);
  // A client may hold the provider longer than the control lives. Once detached, it answers
  // property requests with S_FALSE and refuses the host request.
  automation->Detach();
  EXPECT_EQ(provider->GetPropertyValue(UIA_NamePropertyId, value), rt::S_FALSE);
  rt::ComPtr<IRawElementProviderSimple> host;
  EXPECT_EQ(provider->get_HostRawElementProvider(host), UIA_E_ELEMENTNOTAVAILABLE);
  // The factory remembers the provider of derived, so it is released while the control still
  // exists.
  factory.ReleaseAutomationControl(derived);
}

TEST_F(ControlBaseTest, FormsAreWindowsOrPanes) {
  TCustomForm form;
  auto automation = rt::CreateInterfaced<TBaseFormAutomation>(&form);
  EXPECT_EQ(automation->GetUIControlType(), UIA_WindowControlTypeId);
  int options = 0;
  automation->get_ProviderOptions(options);
  EXPECT_EQ(options, ProviderOptions_ServerSideProvider);
  TCustomForm host;
  form.SetParent(&host);
  // The same provider object now gives another answer, so type and options are worked out at each
  // call and not fixed at creation.
  EXPECT_EQ(automation->GetUIControlType(), UIA_PaneControlTypeId);
  automation->get_ProviderOptions(options);
  EXPECT_EQ(options, ProviderOptions_ClientSideProvider);
  // host was declared after form and is destroyed first, so form has to leave it before that.
  form.SetParent(nullptr);
}

TEST_F(ControlBaseTest, ThemedControlsAnswerWithTheBaseProviderAndForgetItWhenDestroyed) {
  // Declared outside the inner block so that the reference outlives the control. The last check
  // then asks a provider whose control is gone.
  rt::ComPtr<IRawElementProviderSimple> provider;
  {
    TXPCustomControl control;
    control.SetName("pnlMain");
    EXPECT_NE(control.Perform(WM_GETOBJECT), 0);
    provider = UiaProviderOfWindow(control);
    ASSERT_TRUE(provider);
    TVariant value;
    provider->GetPropertyValue(UIA_ControlTypePropertyId, value);
    EXPECT_EQ(value.lVal, UIA_PaneControlTypeId);
  }
  TVariant value;
  EXPECT_EQ(provider->GetPropertyValue(UIA_NamePropertyId, value), rt::S_FALSE);
}

}  // namespace
}  // namespace xp
