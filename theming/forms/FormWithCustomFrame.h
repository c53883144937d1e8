#pragma once
// The themed dialogs' frame: with the host's theme and "ThemedDialogs" the form draws its own caption
// and edges around a client container (its whole window is client area, so the desktop draws no frame)
// and answers the non-client messages itself; otherwise (and always without a host) it is the class
// library's framed form. GetButtonsPanel names the bottom panel the frame lays out below the content.
#include <vector>

#include "theming/forms/FormWithHelp.h"

namespace xp {
class TXPExtPanel;
}

namespace theming {

namespace caption {
class TCustomCaptionControl;
class TCustomEdgeControl;
}  // namespace caption

// Sent by a host to keep the frame painted active while one of its own windows has the focus.
inline constexpr vcl::UINT WM_OVERRIDEACTIVE = vcl::WM_USER + 14;

class TFormWithCustomFrame : public TFormWithHelp {
  VCL_CLASS(TFormWithCustomFrame, TFormWithHelp)

  TFormWithCustomFrame();
  ~TFormWithCustomFrame() override;

  // The frame is possible: a bordered form, a host theme, "ThemedDialogs" and the theme's "Dialog.NC".
  virtual bool CanUseCustomFrame();
  bool WindowCustomFrameCreated() const { return FWindowCustomFrameCreated; }
  virtual vcl::TWinControl* GetButtonsPanel() { return nullptr; }
  virtual bool IsSystemDialog() { return false; }
  // Builds the frame once, keeping the client size.
  void InitWindowCustomFrame();
  // The control holding the form's content: the client panel once the frame exists, else the form.
  vcl::TWinControl& GetClientContainer();

  // With the frame, the size inside the visible edges.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int value);
  void SetClientHeight(int value);

  void UpdateFrameEdges(bool force);
  void UpdateEdgeOptions();
  void ApplyTheme(rt::IUITheme& theme) override;

  xp::TXPExtPanel* ClientPanel() const { return FClientPanel; }
  caption::TCustomCaptionControl* CaptionControl() const;
  caption::TCustomEdgeControl* BottomEdge() const { return FPanel_BottomEdge; }
  caption::TCustomEdgeControl* LeftEdge() const { return FPanel_LeftEdge; }
  caption::TCustomEdgeControl* RightEdge() const { return FPanel_RightEdge; }

  // Theme values of the frame, read once per process from the host's current theme.
  class TUIThemeResources {
   public:
    static vcl::TColor GetDialogColor();
    static vcl::TColor GetDialogFontColor();
    static bool GetUseCustomFrame();
    static vcl::TColor GetNCBackColors(bool active);
    static vcl::TColor GetButtonsPanelColors(bool active);
    static bool GetButtonsPanelExtendsFrame();
    static void Reset();
  };

 protected:
  void InitializeForm() override;
  void Loaded() override;
  virtual void SetupCustomFrame();
  void CustomAlignPosition(vcl::TControl& control, int& left, int& top, int& width, int& height,
                           const vcl::TRect& alignRect) override;

  void WMActivate(vcl::TMessage& message);
  void WMWindowPosChanged(vcl::TMessage& message);
  void WMNCCreate(vcl::TMessage& message);
  void WMNCHitTest(vcl::TMessage& message);
  void WMNCCalcSize(vcl::TMessage& message);
  void WMNCLButtonDown(vcl::TMessage& message);
  void WMNCLButtonUp(vcl::TMessage& message);
  void CMRecreateWnd(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);
  void CMTextChanged(vcl::TMessage& message);
  void WMOverrideActive(vcl::TMessage& message);

 private:
  int EdgeWidths() const;
  int EdgeHeights() const;

  xp::TXPExtPanel* FClientPanel = nullptr;
  caption::TCustomEdgeControl* FPanel_TopEdge = nullptr;
  caption::TCustomEdgeControl* FPanel_BottomEdge = nullptr;
  caption::TCustomEdgeControl* FPanel_LeftEdge = nullptr;
  caption::TCustomEdgeControl* FPanel_RightEdge = nullptr;
  vcl::LRESULT FLastNCHitTest = 0;
  bool FOverrideActive = false;
  bool FWindowCustomFrameCreated = false;
  bool FInInitWindowCustomFrame = false;
};

// Moves the form's controls but the exceptions into the container, in tab order (controls without one
// first), so they keep their order among themselves; the container then fills the form.
void MoveControlsToContainer(vcl::TWinControl& form, vcl::TWinControl& container,
                             const std::vector<vcl::TControl*>& exceptions);

}  // namespace theming
