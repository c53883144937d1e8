/*
 * Stands in front of a form's window procedure to give it the classic frame: WndProc answers the
 * non-client messages and hands the rest to the saved procedure. Metrics and layout are worked out
 * afresh for each message, while the last known size, the button press, the hovered button and the
 * active flag live on between messages. A changed size is noted in WM_NCCALCSIZE and becomes a new
 * window region at the next WM_NCPAINT; a growing window gets its region earlier, in
 * WM_WINDOWPOSCHANGING. AttachFormThemePainter is the way in, and the destructor undoes the
 * takeover if the form is staying.
 */
#include "theming/frames/ThemeForm.h"

#include <cstdint>

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/MouseTracking.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/forms/WindowRegions.h"
#include "theming/frames/ClassicFramePainter.h"

namespace theming::classic {

using namespace vcl;

VCL_DEFINE_CLASS(TThemeForm) {}

TThemeForm::TThemeForm(TCustomForm& form) : FForm(form) {
  const TClassicFrameMetrics metrics = Metrics();
  const int b = metrics.GetMetrics(TFormMetricsIndex::fmiBorderSize);
  const int c = metrics.GetMetrics(TFormMetricsIndex::fmiCaptionHeight);
  // The form's size is its window's; the frame now takes part of it, so the window grows by the frame
  // and the client area keeps its size.
  const int clientWidth = form.ClientWidth(), clientHeight = form.ClientHeight();
  // Must be saved before the next line replaces it, or WndProc would pass messages on to itself.
  FFormWndProc = form.WindowProc;
  form.WindowProc = [this](TMessage& message) { WndProc(message); };
  // With b = 4 and c = 30, a 200 by 100 client area needs a window of 208 by 134.
  form.SetBounds(form.Left(), form.Top(), clientWidth + 2 * b, clientHeight + c + b);
  form.SetColor(ClassicFormColor);
  FWidth = form.Width();
  FHeight = form.Height();
  SetRegion(FWidth, FHeight, false);
}

TThemeForm::~TThemeForm() {
  // A form that is itself being destroyed is left as it is; only a surviving form is restored.
  if (FForm.ComponentState().Contains(csDestroying)) return;
  const int clientWidth = FForm.ClientWidth(), clientHeight = FForm.ClientHeight();
  FForm.WindowProc = FFormWndProc;
  SetWindowRgn(FForm, std::nullopt, false);
  FForm.SetBounds(FForm.Left(), FForm.Top(), clientWidth, clientHeight);
}

// The base of 16 follows the screen: it stays 16 at 96 pixels per inch and becomes 24 at 144.
TClassicFrameMetrics TThemeForm::Metrics() const { return TClassicFrameMetrics(MulDiv(16, Screen().PixelsPerInch(), 96)); }

// Placed at the form's Left and Top, to match the screen points of the mouse messages;
// PaintNonClient lays out at (0, 0) instead.
TClassicFrameLayout TThemeForm::Layout() const {
  const TClassicFrameInput input{Bounds(FForm.Left(), FForm.Top(), FForm.Width(), FForm.Height()), FForm.BorderStyle(),
                                 FForm.BorderIcons(), FForm.WindowState() == wsMaximized};
  return LayoutClassicFrame(input, Metrics());
}

void TThemeForm::SetRegion(int width, int height, bool redraw) {
  SetWindowRgn(FForm, ClassicWindowRgn(width, height), redraw);
}

// The signed 16-bit casts keep points left of or above the origin negative: a word of 0xFFF6 gives
// -10, not 65526.
TPoint TThemeForm::MessagePoint(const TMessage& message) const {
  return {static_cast<std::int16_t>(LOWORD(message.LParam)), static_cast<std::int16_t>(HIWORD(message.LParam))};
}

void TThemeForm::PaintNonClient(TCanvas& canvas) {
  const TClassicFrameInput input{Bounds(0, 0, FForm.Width(), FForm.Height()), FForm.BorderStyle(), FForm.BorderIcons(),
                                 FForm.WindowState() == wsMaximized};
  const TClassicFrameMetrics metrics = Metrics();
  TClassicFramePaint paint;
  paint.Active = FActive;
  paint.Caption = FForm.Caption();
  paint.BorderIcons = FForm.BorderIcons();
  paint.Pressed = FPress.PressedButton();
  paint.Hover = FHoverButton;
  PaintClassicFrame(canvas, LayoutClassicFrame(input, metrics), metrics, {FForm.Width(), FForm.Height()}, paint);
}

void TThemeForm::WndProc(TMessage& message) {
  const TClassicFrameMetrics metrics = Metrics();
  const int b = metrics.GetMetrics(TFormMetricsIndex::fmiBorderSize);
  const int c = metrics.GetMetrics(TFormMetricsIndex::fmiCaptionHeight);
  switch (message.Msg) {
    case WM_NCCALCSIZE: {
      auto* rect = reinterpret_cast<TRect*>(message.LParam);
      if (!rect) break;
      if (!FSuppressWMNCCalcSize && message.WParam != 0) {
        // The region is only marked stale here; WM_NCPAINT sets it from the size stored below.
        if (rect->Width() != FWidth || rect->Height() != FHeight) FUpdateRgn = true;
        FWidth = rect->Width();
        FHeight = rect->Height();
      }
      // The whole window is ours: the desktop draws no frame around it (BorderWidth is the client's own margin).
      *rect = Rect(rect->Left + b, rect->Top + c, rect->Right - b, rect->Bottom - b);
      message.Result = 0;
      return;
    }
    case WM_NCPAINT:
      // The flag is cleared first, so a paint arriving while SetRegion redraws does not set the
      // region again.
      if (FUpdateRgn) {
        FUpdateRgn = false;
        SetRegion(FWidth, FHeight, true);
      }
      if (auto* canvas = reinterpret_cast<TCanvas*>(message.WParam)) PaintNonClient(*canvas);
      return;
    case WM_NCACTIVATE:
      FActive = message.WParam != 0;
      FForm.Invalidate();
      message.Result = 1;
      return;
    case WM_NCHITTEST: {
      const TPoint point = MessagePoint(message);
      const TClassicFrameLayout layout = Layout();
      if (auto code = layout.HitTest(point)) {
        message.Result = *code;
        return;
      }
      FFormWndProc(message);
      const LRESULT code = message.Result;
      // The form's top and side sizing edges win over the caption band; elsewhere in the band the
      // point counts as caption.
      const bool sizing = code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT || code == HTLEFT || code == HTRIGHT;
      if (!sizing && layout.CaptionBand.Contains(point)) message.Result = HTCAPTION;
      return;
    }
    case WM_NCLBUTTONDOWN:
      if (!FPress.Down(Layout(), MessagePoint(message))) break;
      // Under capture the moves and the release arrive as client messages, even from outside the
      // window, and the next two cases carry the press on.
      detail::SetCaptureControl(&FForm);
      FForm.Invalidate();
      return;
    case WM_MOUSEMOVE:
      if (FPress.DownButton() == TButtonKind::bkNone) break;
      FPress.Move(Layout(), FForm.ClientToScreen(MessagePoint(message)));
      FForm.Invalidate();
      return;
    case WM_LBUTTONUP: {
      if (FPress.DownButton() == TButtonKind::bkNone) break;
      // The press is finished before the capture is let go, because WM_CAPTURECHANGED calls
      // CaptureChanged on it. Client points are converted to match Layout.
      FPress.Move(Layout(), FForm.ClientToScreen(MessagePoint(message)));
      if (auto command = FPress.Up(Layout(), FForm.BorderIcons())) PostMessage(FForm, WM_SYSCOMMAND, *command);
      detail::SetCaptureControl(nullptr);
      FForm.Invalidate();
      return;
    }
    case WM_CAPTURECHANGED:
      FPress.CaptureChanged();
      break;
    case WM_NCMOUSEMOVE: {
      const TButtonKind hover = Layout().ButtonAtPoint(MessagePoint(message));
      if (hover != FHoverButton) FForm.Invalidate();
      FHoverButton = hover;
      // Told once when the mouse leaves the frame, so that the hot button cools.
      TRACKMOUSEEVENT track;
      track.dwFlags = TME_NONCLIENT | TME_LEAVE;
      track.hwndTrack = &FForm;
      TrackMouseEvent(track);
      return;
    }
    case WM_NCMOUSELEAVE:
      if (FHoverButton != TButtonKind::bkNone) FForm.Invalidate();
      FHoverButton = TButtonKind::bkNone;
      return;
    case WM_GETMINMAXINFO:
      // The form fills in its limits first; then the minimum height becomes caption plus bottom
      // border, where the client height reaches zero.
      FFormWndProc(message);
      if (auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam)) info->ptMinTrackSize.Y = c + b;
      return;
    case WM_WINDOWPOSCHANGING: {
      FFormWndProc(message);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(message.LParam);
      if (!pos || (pos->flags & SWP_NOSIZE)) return;
      // Growing: the region follows before the window does, so no unclipped corner shows.
      if (pos->cx >= FWidth && pos->cy >= FHeight && (pos->cx > FWidth || pos->cy > FHeight)) {
        // From 300 by 200, a change to 320 by 200 comes here, but 320 by 180 waits for
        // WM_NCCALCSIZE. The flag keeps a size message sent during SetRegion from overwriting the
        // new size with the old.
        FSuppressWMNCCalcSize = true;
        FWidth = pos->cx;
        FHeight = pos->cy;
        FUpdateRgn = false;
        SetRegion(FWidth, FHeight, false);
        FSuppressWMNCCalcSize = false;
      }
      return;
    }
    default: break;
  }
  FFormWndProc(message);
}

TThemeForm* AttachFormThemePainter(TCustomForm& form) {
  if (xp::GetXPThemeMode() != 1) return nullptr;
  // A second frame would take the first one's WndProc for the form's own and enlarge the window
  // again.
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* frame = dynamic_cast<TThemeForm*>(form.Components(i))) return frame;
  return &form.NewComponent<TThemeForm>(form);
}

}  // namespace theming::classic
