#pragma once
// A bit button with a drop-down part at its right edge: a click there shows a popup menu, or a control of
// the form inside a small borderless popup window under the button, while the main window keeps its active
// look. The popup closes when it loses activation, by its close button, or when the button is told to.
#include <functional>
#include <memory>

#include "controls/basic/simple/WinXPButtons.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace vcl {
class TPopupMenu;
}

namespace xp {

// Messages the split button answers: show the popup at the button, close it.
inline constexpr vcl::UINT XPM_SHOWPOPUP = vcl::WM_USER + 7;
inline constexpr vcl::UINT XPM_CLOSEPOPUP = vcl::WM_USER + 8;

// The popup window: borderless, topmost, owned by the main window; losing the activation asks its split
// button to close it.
class TPopupContainer : public vcl::TForm {
  VCL_CLASS(TPopupContainer, vcl::TForm)

  TPopupContainer(vcl::TWinControl* ownerWindow, vcl::TControl* splitButton);
  void CreateParams(vcl::TCreateParams& params) override;
  void WndProc(vcl::TMessage& message) override;

 private:
  vcl::TWinControl* FOwnerHandle;
  vcl::TControl* FSplitButton;
};

class TXPSplitButton : public TXPBitBtn {
  VCL_CLASS(TXPSplitButton, TXPBitBtn)

  TXPSplitButton();
  ~TXPSplitButton() override;

  vcl::TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(vcl::TPopupMenu* value);
  vcl::TWinControl* PopupControl() const { return FPopupControl; }
  // At run time the control leaves its parent and hides until the popup shows it.
  void SetPopupControl(vcl::TWinControl* value);
  bool AutoAddCloseButton() const { return FAutoAddCloseButton; }
  void SetAutoAddCloseButton(bool value) { FAutoAddCloseButton = value; }
  // Two frames side by side (normal, disabled) and the arrow, drawn in the custom look.
  vcl::TPicture& CustomSeparator() { return *FCustomSeparator; }
  vcl::TPicture& CustomArrow() { return *FCustomArrow; }
  // The popup window while it shows, else null.
  TPopupContainer* PopupHolder() const { return FPopupHolder; }
  // The drop-down part: the last DropDownWidth pixels of the client area.
  vcl::TRect ArrowRect() const;
  int DropDownWidth() const;

  void Click() override;
  void ShowPopup(vcl::TPoint screenPoint);
  void ChangeScale(int m, int d) override;

  vcl::TNotifyEvent OnAfterHidePopup;
  vcl::TNotifyEvent OnBeforeShowPopup;
  vcl::TNotifyEvent OnAfterPopupCreated;

 protected:
  virtual void DoAfterHidePopup();
  virtual void DoBeforeShowPopup();
  virtual void DoAfterPopupCreated();
  TThemedButton GetElementState(bool pressed, bool forImage) override;
  void DrawContent(const vcl::TRect& rect, vcl::TColor textColor) override;
  void DrawButton(vcl::TColor textColor, vcl::TRect rect, const vcl::TRect* clipRect, bool enabled, bool pressed,
                  bool hot, bool drawContent) override;
  void Paint() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

  void WMLButtonDown(vcl::TMessage& message);
  void WMLButtonUp(vcl::TMessage& message);
  void XPMShowPopup(vcl::TMessage& message);
  void XPMClosePopup(vcl::TMessage& message);

 private:
  int S(int value) const;
  void ShowPopupAtButton();
  void ClosePopup();
  void SetArrowButtonPressed(bool value);
  // Puts the main window's own window procedure back.
  void RestoreMainFormWndProc();

  bool FArrowButtonPressed = false;
  vcl::TPopupMenu* FDropDownMenu = nullptr;
  vcl::TWinControl* FMainFormHandle = nullptr;
  std::function<void(vcl::TMessage&)> FMainFormWndProc;
  TPopupContainer* FPopupHolder = nullptr;
  vcl::TWinControl* FPopupControl = nullptr;
  bool FAutoAddCloseButton = true;
  std::unique_ptr<vcl::TPicture> FCustomSeparator;
  std::unique_ptr<vcl::TPicture> FCustomArrow;
  vcl::TPoint FMousePt{-1, -1};
};

}  // namespace xp
