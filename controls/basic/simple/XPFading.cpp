/*
 * Plays short blocking animations: focus rectangles travelling between two places, a picture
 * stretched and blended from one rectangle to another, and a control's picture sliding in or out.
 * Each routine puts a temporary pane on the form under its first rectangle and gives it a draw
 * callback that reads the routine's local variables by reference. Every step must update those
 * variables before it calls ShowFrame, because the callback runs inside that call. Where no
 * visible form is found, the same waits still pass with nothing drawn.
 */
#include "controls/basic/simple/XPFading.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/Blits.h"
#include "platform/core/system/TickCount.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

// A pane in front of a form's controls for the length of one animation. It leaves what lies under it as it
// is and draws the current frame over it; freeing it lets the form repaint what it covered.
class TXPAnimationPane : public TCustomControl {
  VCL_CLASS(TXPAnimationPane, TCustomControl)

  std::function<void(TCanvas& canvas, TPoint screenOrigin)> OnDrawFrame;

  // Paints the current frame into the form now and waits the delay.
  void ShowFrame(int delay) {
    // Update paints at once; without it the paint would wait for a message loop that does not run
    // during the animation. A negative delay is clamped because the cast to unsigned would turn it
    // into a huge wait.
    Invalidate();
    Update();
    win::Sleep(static_cast<unsigned>(std::max(delay, 0)));
  }

 protected:
  void Paint() override {
    if (OnDrawFrame) OnDrawFrame(Canvas(), ClientToScreen({0, 0}));
  }
  void WMEraseBkgnd(TMessage& message) { message.Result = 1; }
};

VCL_DEFINE_CLASS(TXPAnimationPane) { c.Message(WM_ERASEBKGND, &TXPAnimationPane::WMEraseBkgnd); }

namespace {

// Only the centre has to lie inside a form, so a rectangle partly outside still finds one. The
// first visible match in Screen's order wins.
TCustomForm* FormAt(const TRect& screenRect) {
  const TPoint centre{(screenRect.Left + screenRect.Right) / 2, (screenRect.Top + screenRect.Bottom) / 2};
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm* form = Screen().Forms(i);
    if (form && form->Visible() && form->BoundsRect().Contains(centre)) return form;
  }
  return nullptr;
}

// A pane over both rectangles on the form under the first, or none when no shown form is there.
std::unique_ptr<TXPAnimationPane> PaneOver(const TRect& a, const TRect& b) {
  TCustomForm* form = FormAt(a);
  if (!form) return nullptr;
  auto pane = std::make_unique<TXPAnimationPane>();
  const TRect area = Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                          std::max(a.Bottom, b.Bottom));
  // The rectangles are in screen coordinates, while a child's bounds are relative to its parent's
  // client area.
  const TPoint origin = form->ScreenToClient(area.TopLeft());
  pane->SetBounds(origin.X, origin.Y, area.Width(), area.Height());
  pane->SetParent(form);
  pane->BringToFront();
  return pane;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

TRect Offset(const TRect& rect, TPoint origin) {
  return Rect(rect.Left - origin.X, rect.Top - origin.Y, rect.Right - origin.X, rect.Bottom - origin.Y);
}

}  // namespace

// Moves each edge by itself. An edge going from 0 to 100 in 4 steps stands at 0, 25, 50 and 75 for
// k = 0 to 3, so the target itself is not reached. steps must not be zero.
TRect FocusRectFrame(const TRect& fromRect, const TRect& toRect, int steps, int k) {
  auto edge = [&](int from, int to) { return RoundEven(from + k * (static_cast<double>(to - from) / steps)); };
  return Rect(edge(fromRect.Left, toRect.Left), edge(fromRect.Top, toRect.Top), edge(fromRect.Right, toRect.Right),
              edge(fromRect.Bottom, toRect.Bottom));
}

// Rounds position and size separately, not the right and bottom edges. With left 0 to 10, width 20
// to 40, 4 steps and i = 1, left 2.5 becomes 2 and the width is exactly 25; rounding both edges
// would make it 26.
TRect FadingFrame(const TRect& fromRect, const TRect& toRect, int steps, int i) {
  auto at = [&](double from, double to) { return from + i * ((to - from) / steps); };
  const double left = at(fromRect.Left, toRect.Left), top = at(fromRect.Top, toRect.Top);
  const double width = at(fromRect.Width(), toRect.Width()), height = at(fromRect.Height(), toRect.Height());
  return Bounds(RoundEven(left), RoundEven(top), RoundEven(width), RoundEven(height));
}

// Dividing by steps + 1 keeps the end values out of a short fade: 4 steps give 51, 102, 153, 204,
// and fading out gives 204 down to 51.
int FadingFrameAlpha(int steps, int i, bool fadeOut) {
  const int alpha = RoundEven((i + 1) * 255.0 / (steps + 1));
  return fadeOut ? 255 - alpha : alpha;
}

void AnimateFocusRects(const TRect& fromRect, const TRect& toRect, int steps, int delay) {
  if (steps <= 0) return;
  std::unique_ptr<TXPAnimationPane> pane = PaneOver(fromRect, toRect);
  // Focus rectangles are inverted pixels: drawing one twice takes it away, so the trail is the list.
  std::vector<TRect> trail;
  if (pane)
    pane->OnDrawFrame = [&trail](TCanvas& canvas, TPoint origin) {
      for (const TRect& rect : trail) canvas.DrawFocusRect(Offset(rect, origin));
    };
  // The first pass lengthens the trail and the second removes its oldest rectangle first. With 3
  // steps the trail holds 1, 2, 3, 2, 1, 0 rectangles, so the delay is spent twice per step.
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < steps; ++k) {
      if (pass == 0)
        trail.push_back(FocusRectFrame(fromRect, toRect, steps, k));
      else
        trail.erase(trail.begin());
      if (pane)
        pane->ShowFrame(delay);
      else
        win::Sleep(static_cast<unsigned>(std::max(delay, 0)));
    }
}

void AnimateFading(TWinControl& control, bool fadeOut, const TRect& fromRect, const TRect& toRect, int steps,
                   int delay) {
  TBitmap picture;
  // The picture is taken once, so changes to the control during the fade do not show in it.
  PaintControlToBitmap(control, picture);
  AnimateFadingBitmap(picture, fadeOut, fromRect, toRect, steps, delay);
}

void AnimateFadingBitmap(TBitmap& bitmap, bool fadeOut, const TRect& fromRect, const TRect& toRect, int steps,
                         int delay) {
  if (steps <= 0) return;
  std::unique_ptr<TXPAnimationPane> pane = PaneOver(fromRect, toRect);
  TRect frame;
  int alpha = 0;
  if (pane)
    pane->OnDrawFrame = [&](TCanvas& canvas, TPoint origin) {
      const TRect r = Offset(frame, origin);
      AlphaBlendStretchBlt(canvas.Handle(), r.Left, r.Top, r.Width(), r.Height(), bitmap.Canvas().Handle(), 0, 0,
                           bitmap.Width(), bitmap.Height(), static_cast<std::uint8_t>(alpha), false);
    };
  for (int i = 0; i < steps; ++i) {
    frame = FadingFrame(fromRect, toRect, steps, i);
    alpha = FadingFrameAlpha(steps, i, fadeOut);
    if (pane)
      pane->ShowFrame(delay);
    else
      win::Sleep(static_cast<unsigned>(std::max(delay, 0)));
  }
}

void AnimateSliding(TWinControl& control, bool hide, int dx, int dy, int duration, int frames) {
  // Avoids dividing by zero below; the single frame then shows the end position.
  if (frames <= 0) frames = 1;
  const TPoint screen = control.ClientToScreen({0, 0});
  const TRect bounds = Bounds(screen.X, screen.Y, control.Width(), control.Height());
  TBitmap picture;
  PaintControlToBitmap(control, picture);
  std::unique_ptr<TXPAnimationPane> pane = PaneOver(bounds, bounds);
  // The share of the way the picture has still to go (showing) or has gone (hiding).
  double away = 0;
  if (pane) {
    const TColor background = control.Parent() ? control.Parent()->Color() : clBtnFace;
    pane->OnDrawFrame = [&, background](TCanvas& canvas, TPoint) {
      // The pane does not erase its background, so this fill is what removes the previous frame's
      // picture.
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(ColorToRGB(background));
      canvas.FillRect(Rect(0, 0, bounds.Width(), bounds.Height()));
      // Showing, the picture comes from the side against the motion; hiding, it leaves along it.
      const int sign = hide ? 1 : -1;
      // With dx = 1, a width of 200 and 4 frames, showing draws at x = -150, -100, -50, 0 and
      // hiding at 50, 100, 150, 200.
      const int x = RoundEven(sign * dx * away * bounds.Width()), y = RoundEven(sign * dy * away * bounds.Height());
      canvas.Draw(x, y, picture);
    };
  }
  int slept = 0;
  for (int i = 1; i <= frames; ++i) {
    const double done = static_cast<double>(i) / frames;
    away = hide ? done : 1.0 - done;
    // Waits are differences of running totals, so integer division loses no time: 100 over 3
    // frames waits 33, 33 and 34. Painting time comes on top.
    const int due = duration * i / frames;
    if (pane)
      pane->ShowFrame(due - slept);
    else
      win::Sleep(static_cast<unsigned>(std::max(due - slept, 0)));
    slept = due;
  }
}

}  // namespace xp
