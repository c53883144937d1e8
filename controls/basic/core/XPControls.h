#pragma once
// The bases of the themed controls: a provider for automation made on demand, the changed-since-saved
// query, smooth-text switching and the transparent and non-flickering variants.
#include "controls/basic/core/UIAutomation.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/controls/TCustomControl.h"

namespace xp {

// wParam 1: answers IsChanged as 0 or 1; wParam 2: ResetChanged.
inline constexpr vcl::UINT XPM_CHANGEQUERY = vcl::WM_USER + 1;

class TXPCustomControl : public vcl::TCustomControl {
  VCL_CLASS(TXPCustomControl, vcl::TCustomControl)

  TXPCustomControl();
  ~TXPCustomControl() override;

  bool SmoothDraw() const { return FSmoothDraw; }
  void SetSmoothDraw(bool value);

  virtual void DrawSettingsChanged() { Invalidate(); }
  virtual bool IsChanged() { return false; }
  virtual void ResetChanged() {}

  // The height last given from outside, before the font grew the control: what scaling to another
  // resolution scales (the font then decides again).
  int UngrownHeight() const { return Height() == FGrownHeight ? FUngrownHeight : Height(); }

 protected:
  // Grows the control to the height its font needs; it never shrinks for a smaller font.
  void GrowHeightTo(int height);
  void WMGetObject(vcl::TMessage& message);
  void XPMChangeQuery(vcl::TMessage& message);
  // The desktop's look changed: the draw mode may be another now.
  void WMThemeChanged(vcl::TMessage&) { ThemeChanged(); }
  // Makes the window again when its styles, chosen by the draw mode at its making, no longer match what
  // CreateParams asks for now; then repaints. Controls that measure themselves by the mode add to it.
  virtual void ThemeChanged();
  // The window exists and CreateParams asks for other styles than it was made with.
  bool WindowStylesOutdated();
  // The controls paint their whole client area.
  void WMEraseBkgnd(vcl::TMessage& message) { message.Result = 1; }

  bool FSmoothDraw = false;
  rt::ComPtr<IControlAutomation> FAutomationControl;

 private:
  int FUngrownHeight = 0;
  int FGrownHeight = -1;
};

class TXPCustomTransparentControl : public TXPCustomControl {
  VCL_CLASS(TXPCustomTransparentControl, TXPCustomControl)

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  virtual void TransparentChanged() { Invalidate(); }

 protected:
  // Opaque: fills with Color; transparent: the parent's background.
  void WMEraseBkgnd(vcl::TMessage& message);

  bool FTransparent = true;
};

class TXPNonFlickingControl : public TXPCustomTransparentControl {
  VCL_CLASS(TXPNonFlickingControl, TXPCustomTransparentControl)

  void CreateParams(vcl::TCreateParams& params) override;

 protected:
  int FDelta = 2;
};

// The provider of every themed control without a more specific registration.
void RegisterBaseControlAutomation();

}  // namespace xp
