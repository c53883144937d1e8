/*
 * Connects window messages to the themed base controls' handlers and holds the state they work on.
 * Automation requests go to the factory together with the control's provider reference, which the
 * destructor later detaches and releases. A theme change makes an existing window again only when
 * CreateParams now asks for other styles, and repaints in either case. The property setters return
 * early on an equal value, so their change hooks run only after a real change.
 */
#include "controls/basic/core/XPControls.h"

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ThemeServices.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPCustomControl) {
  c.Message(WM_GETOBJECT, &TXPCustomControl::WMGetObject);
  c.Message(XPM_CHANGEQUERY, &TXPCustomControl::XPMChangeQuery);
  c.Message(WM_ERASEBKGND, &TXPCustomControl::WMEraseBkgnd);
  c.Message(WM_THEMECHANGED, &TXPCustomControl::WMThemeChanged);
}

VCL_DEFINE_CLASS(TXPCustomTransparentControl) {
  c.Message(WM_ERASEBKGND, &TXPCustomTransparentControl::WMEraseBkgnd);
}

VCL_DEFINE_CLASS(TXPNonFlickingControl) {}

void RegisterBaseControlAutomation() {
  AutomationFactory().RegisterAutomationControl<TXPCustomControl, TBaseControlAutomation>(tLow);
}

namespace {
// The comma expression runs the registration while the program's statics are initialised, then
// yields true for the constant.
[[maybe_unused]] const bool kBaseAutomationRegistered = (RegisterBaseControlAutomation(), true);
}

TXPCustomControl::TXPCustomControl() {
  TControlStyle style = ControlStyle();
  style.Include(csDisplayDragImage);
  SetControlStyle(style);
}

TXPCustomControl::~TXPCustomControl() {
  if (FAutomationControl) {
    // Detach needs the pointer that Reset gives up, so it comes first.
    FAutomationControl->Detach();
    FAutomationControl.Reset();
    AutomationFactory().ReleaseAutomationControl(*this);
  }
}

void TXPCustomControl::SetSmoothDraw(bool value) {
  if (FSmoothDraw == value) return;
  FSmoothDraw = value;
  DrawSettingsChanged();
}

void TXPCustomControl::GrowHeightTo(int height) {
  if (Height() >= height) return;
  // Read before SetHeight, because UngrownHeight compares the present height with the last grown
  // one. Given 20, grown to 24 and then to 30, the control still remembers 20.
  FUngrownHeight = UngrownHeight();
  SetHeight(height);
  // Reads the height back, so the comparison in UngrownHeight holds even if SetHeight settles on
  // another value.
  FGrownHeight = Height();
}

void TXPCustomControl::WMGetObject(TMessage& message) {
  message.Result = AutomationFactory().CreateAutomationControl(*this, message, FAutomationControl);
}

void TXPCustomControl::XPMChangeQuery(TMessage& message) {
  if (message.WParam == 1) message.Result = IsChanged() ? 1 : 0;
  else if (message.WParam == 2) ResetChanged();
}

void TXPCustomControl::ThemeChanged() {
  if (WindowStylesOutdated()) RecreateWnd();
  Invalidate();
}

bool TXPCustomControl::WindowStylesOutdated() {
  if (!HandleAllocated()) return false;
  TCreateParams params;
  CreateParams(params);
  return params.Style != WindowStyle() || params.ExStyle != WindowExStyle();
}

void TXPCustomTransparentControl::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  TransparentChanged();
}

void TXPCustomTransparentControl::WMEraseBkgnd(TMessage& message) {
  auto* dc = reinterpret_cast<HDC>(message.WParam);
  if (dc) {
    // In the designer the control is filled with Color even when it is transparent.
    if (!FTransparent || ComponentState().Contains(csDesigning)) {
      dc->Brush().SetStyle(bsSolid);
      dc->Brush().SetColor(Color());
      dc->FillRect(ClientRect());
    } else {
      DrawParentBackground(*this, dc, nullptr);
    }
  }
  message.Result = 1;
}

void TXPNonFlickingControl::CreateParams(TCreateParams& params) {
  TXPCustomTransparentControl::CreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
  // Without these class styles a resize no longer invalidates the whole client area.
  params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

}  // namespace xp
