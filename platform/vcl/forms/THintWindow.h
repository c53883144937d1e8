#pragma once
// Hints: the small topmost window that shows a control's Hint after the mouse rests on it, and the
// application's timing of it. The window is a desktop window of its own and never takes the keyboard.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/controls/TCustomControl.h"

namespace vcl {

class THintWindow;
using THintWindowClass = std::function<std::unique_ptr<THintWindow>()>;

// What CM_HINTSHOW's lParam points at; the control may change any of it, and answers non-zero to show
// no hint.
struct THintInfo {
  TControl* HintControl = nullptr;
  THintWindowClass HintWindowClass;
  TPoint HintPos;        // screen point of the hint's top-left corner
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;      // in the control's client coordinates: the hint stays while the mouse is inside
  TPoint CursorPos;      // in the control's client coordinates
  int ReshowTimeout = 0;
  int HideTimeout = 0;
  std::string HintStr;
  void* HintData = nullptr;
};

class THintWindow : public TCustomControl {
  VCL_CLASS(THintWindow, TCustomControl)

  THintWindow();
  ~THintWindow() override;

  // The size the hint needs, wrapped at maxWidth, at (0, 0).
  virtual TRect CalcHintRect(int maxWidth, std::string_view hint, void* data);
  // Shows the hint over the screen rectangle, topmost and without activation.
  virtual void ActivateHint(const TRect& rect, std::string_view hint);
  virtual void ActivateHintData(const TRect& rect, std::string_view hint, void* data);
  // Hides the window.
  virtual void ReleaseHandle();
  // Asked when the hide pause ends: false keeps the hint up until the mouse leaves or a click cancels it.
  virtual bool ShouldHideHint() { return true; }
  bool Showing() const { return showing_; }

 protected:
  void Paint() override;

 private:
  void WMNCHitTest(TMessage& message);

  bool showing_ = false;
};

// The short hint: the text before the first "|".
std::string GetShortHint(std::string_view hint);

namespace detail {
// From the form's input: the mouse moved over the control (screen point); any button or leaving the
// form cancels the hint.
void HintMouseMove(TControl& control, TPoint screenPoint);
void CancelHint();
// The hint window that shows now, or null.
THintWindow* ShownHintWindow();
}  // namespace detail

}  // namespace vcl
