#pragma once
// Animations shown over a form while the main thread waits: a trail of focus rectangles, a picture of a
// control fading while it moves between two rectangles, and a control sliding in or out of its place.
// Rectangles are in screen coordinates; each frame is painted at once, then the thread sleeps for the
// delay (on the manual clock in tests). The form under the first rectangle shows the frames.
#include "platform/vcl/classes/Geometry.h"

namespace vcl {
class TBitmap;
class TWinControl;
}  // namespace vcl

namespace xp {

// Steps of 0 or less draw nothing. Two passes over the same frames: the first leaves a trail, the second
// takes it away again in the same order.
void AnimateFocusRects(const vcl::TRect& fromRect, const vcl::TRect& toRect, int steps, int delay);
// The control's picture, blended more strongly frame by frame (or more weakly when fading out).
void AnimateFading(vcl::TWinControl& control, bool fadeOut, const vcl::TRect& fromRect, const vcl::TRect& toRect,
                   int steps, int delay);
void AnimateFadingBitmap(vcl::TBitmap& bitmap, bool fadeOut, const vcl::TRect& fromRect, const vcl::TRect& toRect,
                         int steps, int delay);
// The control's picture slides into its bounds (or out of them when hiding), moving along the signs of dx
// and dy (-1, 0, 1), over the duration in milliseconds spread across the frames; what it leaves free
// shows the parent's colour.
void AnimateSliding(vcl::TWinControl& control, bool hide, int dx, int dy, int duration, int frames);

// The focus rectangle of step k: each edge moved by k steps of (to - from) / steps and rounded.
vcl::TRect FocusRectFrame(const vcl::TRect& fromRect, const vcl::TRect& toRect, int steps, int k);
// The fading picture's rectangle of frame i: rounded left and top, rounded width and height.
vcl::TRect FadingFrame(const vcl::TRect& fromRect, const vcl::TRect& toRect, int steps, int i);
// The constant alpha of frame i: (i + 1) of steps + 1 parts of 255, reversed when fading out.
int FadingFrameAlpha(int steps, int i, bool fadeOut);

}  // namespace xp
