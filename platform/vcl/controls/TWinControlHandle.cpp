// The pseudo windows of windowed controls: their handles, their making and destruction, and the frames
// child windows get from their styles.
#include <cstdint>
#include <unordered_map>

#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

namespace {

// Main thread only, as the controls are.
std::unordered_map<HWND, TWinControl*>& Windows() {
  static std::unordered_map<HWND, TWinControl*> windows;
  return windows;
}

HWND NextHandle() {
  // Never reused, so that a stale handle finds no window.
  static std::uintptr_t last = 0;
  last += 4;
  return reinterpret_cast<HWND>(last);
}

// Whether the control is a child window, which gets the frame its styles ask for; forms and windows
// on the desktop have frames of their own.
bool IsFramedChild(const TWinControl& control, DWORD style) {
  return control.Parent() && (style & WS_CHILD) && !(style & WS_POPUP) && !IsDesktopWindow(control) &&
         !dynamic_cast<const TCustomForm*>(&control);
}

// The widths of the frame on each side; edges in system-metric steps, so they grow with the screen's density.
int FrameWidth(DWORD style, DWORD exStyle) {
  int width = 0;
  if (style & WS_BORDER) width += GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) width += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) width += GetSystemMetrics(SM_CXBORDER);
  return width;
}

// One-pixel rings of an edge drawn `unit` times, so that a frame keeps its proportions at any density.
void Rings(HDC dc, TRect& rect, unsigned edge, unsigned flags, int unit) {
  for (int i = 0; i < unit; ++i) DrawEdge(dc, rect, edge, flags | BF_RECT | BF_ADJUST);
}

}  // namespace

TWinControl* FindControl(HWND handle) {
  auto it = Windows().find(handle);
  return it == Windows().end() ? nullptr : it->second;
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (handle_) return;
  if (Parent()) Parent()->HandleNeeded();
  CreateHandle();
}

void TWinControl::CreateHandle() {
  if (!handle_) CreateWnd();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  style_ = params.Style;
  exStyle_ = params.ExStyle;
  handle_ = NextHandle();
  Windows()[handle_] = this;
  Perform(WM_CREATE);
}

void TWinControl::DestroyWnd() {
  Perform(WM_DESTROY);
  Windows().erase(handle_);
  handle_ = nullptr;
}

void TWinControl::DestroyHandle() {
  // By index: a child's WM_DESTROY may change the list.
  for (std::size_t i = 0; i < winControls_.size(); ++i) winControls_[i]->DestroyHandle();
  if (handle_) DestroyWnd();
}

void TWinControl::ReleaseHandle() {
  if (!handle_) return;
  Windows().erase(handle_);
  handle_ = nullptr;
}

void TWinControl::RecreateWnd() {
  if (HandleAllocated()) Perform(CM_RECREATEWND);
}

void TWinControl::CMRecreateWnd(TMessage&) {
  if (!handle_) return;
  DestroyHandle();
  HandleNeeded();
  // The children that show get theirs again, as when they started showing.
  auto recreate = [](auto& self, TWinControl& parent) -> void {
    for (std::size_t i = 0; i < parent.winControls_.size(); ++i) {
      TWinControl& child = *parent.winControls_[i];
      if (!child.Showing()) continue;
      child.HandleNeeded();
      self(self, child);
    }
  };
  recreate(recreate, *this);
  // A new frame changes the client area.
  Realign();
  Invalidate();
}

DWORD TWinControl::WindowStyle() const {
  if (handle_) return style_;
  TCreateParams params;
  const_cast<TWinControl*>(this)->CreateParams(params);
  return params.Style;
}

DWORD TWinControl::WindowExStyle() const {
  if (handle_) return exStyle_;
  TCreateParams params;
  const_cast<TWinControl*>(this)->CreateParams(params);
  return params.ExStyle;
}

TRect TWinControl::ClientRect() const {
  TRect client = Rect(0, 0, Width(), Height());
  const_cast<TWinControl*>(this)->Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&client));
  return Rect(0, 0, std::max(0, client.Width()), std::max(0, client.Height()));
}

void TWinControl::WMNCCalcSize(TMessage& message) {
  auto* rect = reinterpret_cast<TRect*>(message.LParam);
  if (!rect) return;
  TCreateParams params;
  if (handle_) {
    params.Style = style_;
    params.ExStyle = exStyle_;
  } else {
    CreateParams(params);
  }
  if (!IsFramedChild(*this, params.Style)) return;
  int width = FrameWidth(params.Style, params.ExStyle);
  *rect = Rect(rect->Left + width, rect->Top + width, rect->Right - width, rect->Bottom - width);
}

void TWinControl::WMNCPaint(TMessage& message) {
  auto* dc = reinterpret_cast<TCanvas*>(message.WParam);
  DWORD style = WindowStyle(), exStyle = WindowExStyle();
  if (!dc || !IsFramedChild(*this, style)) return;
  const int unit = GetSystemMetrics(SM_CXBORDER);
  TRect rect = Rect(0, 0, Width(), Height());
  int saved = dc->SaveDC();
  // Outside in: the border, the static edge, then the client edge's two rings.
  if (style & WS_BORDER) Rings(dc, rect, BDR_SUNKENOUTER, BF_MONO, unit);
  if (exStyle & WS_EX_STATICEDGE) Rings(dc, rect, BDR_SUNKENOUTER, 0, unit);
  if (exStyle & WS_EX_CLIENTEDGE) {
    Rings(dc, rect, BDR_SUNKENOUTER, 0, unit);
    Rings(dc, rect, BDR_SUNKENINNER, 0, unit);
  }
  dc->RestoreDC(saved);
}

void TWinControl::WMNCHitTest(TMessage& message) {
  const TPoint screen{static_cast<std::int16_t>(LOWORD(message.LParam)), static_cast<std::int16_t>(HIWORD(message.LParam))};
  const TPoint origin = ClientToScreen({0, 0});
  const TPoint inset = detail::ChildFrameOffset(*this);
  const TRect window = Bounds(origin.X - inset.X, origin.Y - inset.Y, Width(), Height());
  if (!window.Contains(screen)) {
    message.Result = HTNOWHERE;
    return;
  }
  const TRect client = ClientRect();
  const bool inClient = Bounds(origin.X, origin.Y, client.Width(), client.Height()).Contains(screen);
  message.Result = inClient || !IsFramedChild(*this, WindowStyle()) ? HTCLIENT : HTBORDER;
}

namespace detail {

TPoint ChildFrameOffset(const TControl& control) {
  const auto* windowed = dynamic_cast<const TWinControl*>(&control);
  if (!windowed || dynamic_cast<const TCustomForm*>(&control)) return {};
  TRect client = Rect(0, 0, control.Width(), control.Height());
  const_cast<TWinControl*>(windowed)->Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&client));
  return client.TopLeft();
}

TRect ClientAreaRect(const TControl& control) {
  TRect window = WindowRect(control);
  TPoint offset = ChildFrameOffset(control);
  TRect client = control.ClientRect();
  return Bounds(window.Left + offset.X, window.Top + offset.Y, client.Width(), client.Height());
}

}  // namespace detail

namespace {

// Where the client area starts inside the window: a form's frame and caption, or a child's frame.
TPoint ClientInset(const TWinControl& control) {
  if (const auto* form = dynamic_cast<const TCustomForm*>(&control)) return detail::ClientOffset(*form);
  return detail::ChildFrameOffset(control);
}

bool IsTopLevelForm(const TWinControl& control) { return dynamic_cast<const TCustomForm*>(&control) && !control.Parent(); }

}  // namespace

bool GetWindowRect(HWND handle, TRect& rect) {
  TWinControl* control = FindControl(handle);
  if (!control) return false;
  if (IsTopLevelForm(*control)) {
    rect = control->BoundsRect();
    return true;
  }
  TPoint origin = control->ClientOrigin();
  TPoint inset = ClientInset(*control);
  rect = Bounds(origin.X - inset.X, origin.Y - inset.Y, control->Width(), control->Height());
  return true;
}

bool GetClientRect(HWND handle, TRect& rect) {
  TWinControl* control = FindControl(handle);
  if (!control) return false;
  rect = control->ClientRect();
  return true;
}

bool GetWindowInfo(HWND handle, WINDOWINFO& info) {
  TWinControl* control = FindControl(handle);
  if (!control || !GetWindowRect(handle, info.rcWindow)) return false;
  TPoint inset = ClientInset(*control);
  TPoint origin{info.rcWindow.Left + inset.X, info.rcWindow.Top + inset.Y};
  TRect client = control->ClientRect();
  info.rcClient = Bounds(origin.X, origin.Y, client.Width(), client.Height());
  info.dwStyle = control->WindowStyle();
  info.dwExStyle = control->WindowExStyle();
  TCustomForm* form = detail::ParentForm(*control);
  info.dwWindowStatus = form && form->Active() ? WS_ACTIVECAPTION : 0;
  info.cxWindowBorders = static_cast<unsigned>(info.rcClient.Left - info.rcWindow.Left);
  info.cyWindowBorders = static_cast<unsigned>(info.rcClient.Top - info.rcWindow.Top);
  return true;
}

}  // namespace vcl
