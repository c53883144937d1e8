/*
 * Offers device-context calls in the manner of the Windows GDI on top of canvases: a handle is a
 * pointer to a canvas, and the settings live in that canvas's device state. Setters return the
 * previous value or a success flag, and those that check their argument leave the state alone when
 * they refuse it. Handles for the screen and checker bitmaps are backed by bitmaps that static
 * maps in these functions own.
 */
#include "platform/vcl/graphics/DeviceContext.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "platform/vcl/graphics/CanvasData.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace vcl {

namespace {

detail::DeviceState& State(HDC dc) { return dc->Data().state; }

std::optional<detail::WorldTransform> Exact(const XFORM& x) {
  // Below 1e7 a float holds every whole number exactly and fits an int, so the casts lose nothing.
  // The finite test keeps out NaN and infinity.
  auto whole = [](float v) { return std::isfinite(v) && std::nearbyint(v) == v && std::fabs(v) < 1e7f; };
  if (!whole(x.eM11) || !whole(x.eM12) || !whole(x.eM21) || !whole(x.eM22) || !whole(x.eDx) || !whole(x.eDy))
    return std::nullopt;
  detail::WorldTransform t{static_cast<int>(x.eM11), static_cast<int>(x.eM12), static_cast<int>(x.eM21),
                           static_cast<int>(x.eM22), static_cast<int>(x.eDx), static_cast<int>(x.eDy)};
  if (!t.Exact()) return std::nullopt;
  return t;
}

XFORM ToXform(const detail::WorldTransform& t) {
  auto f = [](int v) { return static_cast<float>(v); };
  return {f(t.m11), f(t.m12), f(t.m21), f(t.m22), f(t.dx), f(t.dy)};
}

}  // namespace

int SetGraphicsMode(HDC dc, int mode) {
  detail::DeviceState& state = State(dc);
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
  // A world transform can be set only in advanced mode, so it must be back to identity before that
  // mode is left.
  if (mode == GM_COMPATIBLE && !state.transform.Identity()) return 0;
  return std::exchange(state.graphicsMode, mode);
}

int GetGraphicsMode(HDC dc) { return State(dc).graphicsMode; }

bool SetWorldTransform(HDC dc, const XFORM& transform) {
  detail::DeviceState& state = State(dc);
  if (state.graphicsMode != GM_ADVANCED) return false;
  auto exact = Exact(transform);
  if (!exact) return false;
  state.transform = *exact;
  return true;
}

bool GetWorldTransform(HDC dc, XFORM& transform) {
  transform = ToXform(State(dc).transform);
  return true;
}

bool ModifyWorldTransform(HDC dc, const XFORM* transform, unsigned mode) {
  detail::DeviceState& state = State(dc);
  if (state.graphicsMode != GM_ADVANCED) return false;
  if (mode == MWT_IDENTITY) {
    state.transform = {};
    return true;
  }
  if (!transform || (mode != MWT_LEFTMULTIPLY && mode != MWT_RIGHTMULTIPLY)) return false;
  auto exact = Exact(*transform);
  if (!exact) return false;
  // The left operand acts on a point first. With a current shift of 10 and a new mirroring of x, x
  // 3 becomes -3 and then 7 by left multiplication, but 13 and then -13 by right.
  state.transform = mode == MWT_LEFTMULTIPLY ? exact->Then(state.transform) : state.transform.Then(*exact);
  return true;
}

int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(State(dc).stretchMode, mode);
}

int GetStretchBltMode(HDC dc) { return State(dc).stretchMode; }

bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* previous) {
  TPoint old = std::exchange(State(dc).brushOrigin, TPoint{x, y});
  if (previous) *previous = old;
  return true;
}

TColor SetTextColor(HDC dc, TColor color) {
  // Read before the new value is stored, so the caller gets the colour in force until now.
  TColor previous = dc->TextColor();
  State(dc).textColor = color;
  return previous;
}

TColor GetTextColor(HDC dc) { return dc->TextColor(); }

TColor SetBkColor(HDC dc, TColor color) {
  TColor previous = dc->BkColor();
  State(dc).bkColor = color;
  return previous;
}

TColor GetBkColor(HDC dc) { return dc->BkColor(); }

int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  int previous = dc->BkMode();
  State(dc).bkMode = mode;
  return previous;
}

int GetBkMode(HDC dc) { return dc->BkMode(); }

namespace {

// Owns the bitmap behind each handle from GetDC until ReleaseDC erases it.
std::map<HDC, std::unique_ptr<TBitmap>>& ScreenContexts() {
  static std::map<HDC, std::unique_ptr<TBitmap>> contexts;
  return contexts;
}

}  // namespace

HDC GetDC(std::nullptr_t) {
  auto screen = std::make_unique<TBitmap>(1, 1);
  // Moving the unique_ptr into the map does not move the bitmap, so this pointer stays good.
  HDC dc = &screen->Canvas();
  ScreenContexts().emplace(dc, std::move(screen));
  return dc;
}

// Erasing destroys the bitmap with its canvas, so the handle is dead afterwards; an unknown handle
// gives 0.
int ReleaseDC(std::nullptr_t, HDC dc) { return ScreenContexts().erase(dc) ? 1 : 0; }

TBitmap* AllocPatternBitmap(TColor background, TColor foreground) {
  static std::map<std::pair<TColor, TColor>, std::unique_ptr<TBitmap>> cache;
  // Keyed by the colours' values so that a change of system colours makes a new checker.
  background = ColorToRGB(background);
  foreground = ColorToRGB(foreground);
  // The first request for a pair inserts an empty pointer, which is filled below. Later requests
  // return the same bitmap, which the cache owns: callers must not delete it, and a change to it
  // shows for all of them.
  auto& bitmap = cache[{background, foreground}];
  if (!bitmap) {
    bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(8, 8);
    TCanvas& canvas = bitmap->Canvas();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) canvas.SetPixel(x, y, (x + y) % 2 == 0 ? foreground : background);
  }
  return bitmap.get();
}

}  // namespace vcl
