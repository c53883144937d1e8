#pragma once
// Device-context calls on a canvas's handle: graphics mode and world transform, stretch mode, brush
// origin, text and background colours, and the shared checker bitmaps that pattern brushes are made of.
#include <cstddef>

#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

class TBitmap;

struct XFORM {
  float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};

inline constexpr unsigned MWT_IDENTITY = 1;
inline constexpr unsigned MWT_LEFTMULTIPLY = 2;
inline constexpr unsigned MWT_RIGHTMULTIPLY = 3;

// Returns the previous mode, or 0 when the mode is unknown or when going back to GM_COMPATIBLE while a
// world transform is set.
int SetGraphicsMode(HDC dc, int mode);
int GetGraphicsMode(HDC dc);
// Only in GM_ADVANCED. The canvas draws quarter turns and mirrors with whole-pixel offsets; other
// matrices (scaling, shearing, other angles) fail and leave the transform as it was.
bool SetWorldTransform(HDC dc, const XFORM& transform);
bool GetWorldTransform(HDC dc, XFORM& transform);
// MWT_LEFTMULTIPLY applies `transform` before the current one, MWT_RIGHTMULTIPLY after it.
bool ModifyWorldTransform(HDC dc, const XFORM* transform, unsigned mode);

// Returns the previous mode, 0 for an unknown one.
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Where a pattern brush's first pixel lies, in device pixels.
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* previous);

// Text colour, background colour and mode (TRANSPARENT or OPAQUE) of the canvas's text until its font or
// brush changes (TCanvas::TextColor). Each returns the previous value; an unknown mode gives 0.
TColor SetTextColor(HDC dc, TColor color);
TColor GetTextColor(HDC dc);
TColor SetBkColor(HDC dc, TColor color);
TColor GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);

// The screen's device context: it measures text at the screen's pixels per inch, and what is drawn on it
// shows nowhere. Each call gives a fresh one (main thread only); ReleaseDC frees it and answers 1, or 0
// for a context that GetDC did not give.
HDC GetDC(std::nullptr_t window);
int ReleaseDC(std::nullptr_t window, HDC dc);

// An 8 x 8 checker, `foreground` where x + y is even and `background` elsewhere, shared by all callers
// for the life of the program (main thread only).
TBitmap* AllocPatternBitmap(TColor background, TColor foreground);

}  // namespace vcl
