#pragma once
// Controls that hold other controls: the children in their order (controls without a window first, then
// windowed ones), the tab order of the windowed ones, and the alignment of the children inside the
// client area less the padding. Destroying a windowed control destroys its owned children (taking them
// from their owner) and lets go of the others.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/controls/CreateParams.h"
#include "platform/vcl/controls/TControl.h"

namespace vcl {

class TCanvas;

// Called after every control insertion, on the main thread; set once at start-up.
using TInsertControlHook = void (*)(TWinControl& parent, TControl& control);
void SetInsertControlHook(TInsertControlHook hook);

// The control whose window has this handle; null for a handle that is not (or no longer) a window.
TWinControl* FindControl(HWND handle);

// What GetWindowInfo tells of a window, its rectangles in screen coordinates.
struct WINDOWINFO {
  DWORD cbSize = sizeof(WINDOWINFO);
  TRect rcWindow;
  TRect rcClient;
  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  DWORD dwWindowStatus = 0;
  unsigned cxWindowBorders = 0;
  unsigned cyWindowBorders = 0;
};
inline constexpr DWORD WS_ACTIVECAPTION = 0x0001;
bool GetWindowInfo(HWND handle, WINDOWINFO& info);
bool GetWindowRect(HWND handle, TRect& rect);
bool GetClientRect(HWND handle, TRect& rect);

class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)

  TWinControl();
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size() + winControls_.size()); }
  TControl* Controls(int index) const;
  bool ContainsControl(const TControl* control) const;
  // A direct child by name, without regard to case.
  TControl* FindChildControl(std::string_view name) const;
  // Inserts the control, then calls the insertion hook (when set) with this parent and the control.
  void InsertControl(TControl& control);
  void RemoveControl(TControl& control);
  void ChangeScale(int m, int d) override;

  // Alignment is held back between DisableAlign and the matching EnableAlign, then done once.
  void DisableAlign();
  void EnableAlign();
  bool AlignDisabled() const { return alignLevel_ > 0; }
  void Realign();
  // Aligns the children; `control` is the one that changed and wins ties of position.
  void AlignControl(TControl* control);
  TPadding& Padding() { return *padding_; }
  const TPadding& Padding() const { return *padding_; }

  // The position among the parent's windowed controls when tabbing; -1 without a parent.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  // Whether dock drags may drop controls into this control.
  bool DockSite() const { return dockSite_; }
  void SetDockSite(bool value) { dockSite_ = value; }
  // The windowed children in tab order.
  const std::vector<TWinControl*>& TabList() const { return tabList_; }
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
  // Whether the control asks for sunken 3-D edges; controls whose window styles follow it recreate their
  // window on CM_CTL3DCHANGED. ParentCtl3D takes the parent's value, and a value of its own clears it.
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool value);

  // With imDisable the control takes no input-method commits: their text arrives as typed characters.
  TImeMode ImeMode() const { return imeMode_; }
  void SetImeMode(TImeMode value) { imeMode_ = value; }
  // The input method the control asks for by name; the desktop chooses its own, so it is only kept.
  const std::string& ImeName() const { return imeName_; }
  void SetImeName(std::string_view value) { imeName_ = value; }

  // Visible, and so are its parents up to a top-level window that is shown.
  bool Showing() const { return showing_; }

  // Sends the message to every child until one answers with a result other than 0.
  void Broadcast(TMessage& message);
  void NotifyControls(UINT msg);

  bool CanAutoSize(int& width, int& height) override;
  void Loaded() override;

  // Keyboard focus: the focused control is its form's active control while the form is active.
  bool Focused() const;
  // Showing, enabled and its form enabled.
  virtual bool CanFocus() const;
  // Makes the control its form's active control (sending CM_EXIT, CM_ENTER, WM_KILLFOCUS and
  // WM_SETFOCUS); raises EInvalidOperation "Cannot focus a disabled or invisible window".
  virtual void SetFocus();
  // The parameters its window is made with (CreateParams.h); only forms get windows of their own on the
  // desktop, the others pseudo windows (below).
  virtual void CreateParams(TCreateParams& params);

  // The pseudo window: made from CreateParams (parents first, WM_CREATE) when the control starts showing
  // or its handle is asked for, and kept until DestroyHandle, the control leaves its parent or is destroyed.
  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded();
  // Destroys the windows of the windowed children, then its own (WM_DESTROY each).
  void DestroyHandle();
  // Makes the window again, reading CreateParams anew, so that style changes take effect; nothing
  // happens without a window.
  void RecreateWnd();
  // The styles of its window; read from CreateParams while it has none.
  DWORD WindowStyle() const;
  DWORD WindowExStyle() const;
  // The window less its frame (WM_NCCALCSIZE).
  TRect ClientRect() const override;
  // Paints the control, its frame and its children as they look now, with its top-left corner at (x, y).
  void PaintTo(TCanvas& canvas, int x, int y);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  // Key messages to the focused control become these calls, which raise the events; a key or character
  // set to 0 goes no further.
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  virtual void DoEnter();
  virtual void DoExit();
  // Paints the control's own face into the device context; the children are painted after it.
  virtual void PaintWindow(TCanvas& dc);
  // Makes the window when it is needed (CreateWnd); overrides act on the window once it exists.
  virtual void CreateHandle();
  // Reads CreateParams, takes a new handle and sends WM_CREATE.
  virtual void CreateWnd();
  // Sends WM_DESTROY and lets the handle go.
  virtual void DestroyWnd();
  void CMRecreateWnd(TMessage& message);
  // lParam is the window's rectangle (a TRect*), left as the client area: the child frame's widths are
  // taken off. WVR_VALIDRECTS is never answered.
  void WMNCCalcSize(TMessage& message);
  // wParam is the device context (a TCanvas*) with its origin at the window's top-left; the default
  // paints the child frame. Controls that draw their own frame answer it themselves.
  void WMNCPaint(TMessage& message);
  // lParam is the screen point: HTBORDER on a child window's frame, HTCLIENT elsewhere in the window,
  // HTNOWHERE outside it.
  void WMNCHitTest(TMessage& message);
  void WMKeyDown(TMessage& message);
  void WMKeyUp(TMessage& message);
  void WMChar(TMessage& message);
  void CMEnter(TMessage& message);
  void CMExit(TMessage& message);
  void WMSetFocus(TMessage& message);
  void WMKillFocus(TMessage& message);
  // Dialog keys and characters go to each child in turn until one answers.
  void CMDialogKey(TMessage& message);
  void CMDialogChar(TMessage& message);
  // WM_PAINT's wParam is the device context (a TCanvas*): the face, then the children.
  void WMPaint(TMessage& message);
  // Fills the client area with Color; answers 1.
  void WMEraseBkgnd(TMessage& message);
  // Paints into the device context in wParam what the PRF_* flags in lParam ask for.
  void WMPrint(TMessage& message);
  // The area the aligned children share: the client area less the padding.
  virtual void AdjustClientRect(TRect& rect) const;
  virtual void AlignControls(TControl* control, TRect& rect);
  // Places an alCustom child; the base leaves it where it is.
  virtual void CustomAlignPosition(TControl& control, int& left, int& top, int& width, int& height,
                                   const TRect& alignRect);
  virtual bool CustomAlignInsertBefore(TControl& first, TControl& second);
  // Whether the control shows without a parent (a top-level window); false for child controls.
  virtual bool IsTopLevel() const { return false; }
  // Recomputes Showing and tells this control and its windowed children when it changed.
  void UpdateShowing();

  void CMFontChanged(TMessage& message);
  void CMColorChanged(TMessage& message);
  void CMShowHintChanged(TMessage& message);
  void CMVisibleChanged(TMessage& message);
  void CMEnabledChanged(TMessage& message);
  void CMCtl3DChanged(TMessage& message);
  void CMParentCtl3DChanged(TMessage& message);
  void WMSize(TMessage& message);

 private:
  friend class TControl;

  // Leaves the form without an active control when that control is this one or inside it.
  void RemoveFocus();
  // Forgets the handle without messages: the parts of a control being destroyed are gone.
  void ReleaseHandle();

  void SetChildOrder(TControl& control, bool toFront);
  void AlignByKind(TAlign align, TControl* changed, TRect& rect);
  void Position(TControl& control, TAlign align, TRect& rect);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> winControls_;
  std::vector<TWinControl*> tabList_;
  int alignLevel_ = 0;
  std::unique_ptr<TPadding> padding_;
  HWND handle_ = nullptr;
  DWORD style_ = 0, exStyle_ = 0;  // of the window while there is one
  int pendingTabOrder_ = -1;  // asked for while without a parent
  bool tabStop_ = false;
  bool dockSite_ = false;
  bool doubleBuffered_ = false;
  bool ctl3D_ = true;
  bool parentCtl3D_ = true;
  TImeMode imeMode_ = imDontCare;
  std::string imeName_;
  bool showing_ = false;
};

}  // namespace vcl
