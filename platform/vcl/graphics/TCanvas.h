#pragma once
// A device context over a drawing surface (a bitmap or a window's back buffer): pen, brush and font;
// lines, shapes, fills, text, gradients; pixel copies with raster operations, colour-keyed copies and
// alpha blending; clipping by rectangles and regions, a window origin and saved states. Coordinates are
// logical: a device pixel is the logical one minus the window origin. Raster operations act on each
// colour byte exactly; an operation that ignores the destination replaces the whole pixel (opaque, or
// with the source's alpha), the others keep the destination's alpha byte.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/RasterOps.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/TPen.h"
#include "platform/vcl/classes/TPersistent.h"
#include "platform/vcl/graphics/TRegion.h"
#include "platform/vcl/graphics/TextLayout.h"

namespace vcl {

class TCanvas;
class TGraphic;
using HDC = TCanvas*;

namespace detail {
struct Surface;
struct CanvasData;
}  // namespace detail

inline constexpr TColor CLR_INVALID = static_cast<TColor>(0xFFFFFFFF);
inline constexpr unsigned ETO_OPAQUE = 0x2;
inline constexpr unsigned ETO_CLIPPED = 0x4;
// Graphics modes: world transforms need the advanced one.
inline constexpr int GM_COMPATIBLE = 1;
inline constexpr int GM_ADVANCED = 2;
// Stretch modes: HALFTONE averages the source pixels each destination pixel covers; the others take the
// nearest one.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
// Background modes of text.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

struct TTextMetric {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmOverhang = 0;
};

// A character's advance as left bearing A, ink width B and right bearing C.
struct TABC {
  int abcA = 0;
  int abcB = 0;
  int abcC = 0;
};

class TCanvas : public TPersistent {
  VCL_CLASS(TCanvas, TPersistent)

  TCanvas();
  ~TCanvas() override;

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  HDC Handle() { return this; }
  // Whether the canvas has a surface; drawing without one raises EInvalidOperation
  // "Canvas does not allow drawing".
  bool HandleAllocated() const;

  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint position) { penPos_ = position; }
  // The raster operation of CopyRect and Draw.
  DWORD CopyMode() const { return copyMode_; }
  void SetCopyMode(DWORD mode) { copyMode_ = mode; }

  // CLR_INVALID outside the surface or the clipping.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  // Shapes, outlined with the pen and filled with the brush under the pen's mode. A line leaves out its
  // last point; a rectangle's right and bottom edges lie just outside it.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(std::span<const TPoint> points);
  void Polygon(std::span<const TPoint> points);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const TRect& rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  // Fills with the brush, copying it whatever the pen's mode.
  void FillRect(const TRect& rect);
  // A frame one pixel wide in the brush's colour.
  void FrameRect(const TRect& rect);
  // A dotted frame that inverts every other pixel; drawing it again removes it.
  void DrawFocusRect(const TRect& rect);
  // From start (left or top) to end (right or bottom): pixel i of n gets, per channel,
  // start + Round(i x (end - start) / (n - 1)), halves to even.
  void GradientFill(const TRect& rect, TColor start, TColor end, bool horizontal);

  // Text in the font's colour, on the brush's colour unless the brush is clear; (x, y) is the top-left
  // corner of the text's cell. TextOut moves the pen position to the text's end.
  void TextOut(int x, int y, std::string_view text);
  // Clipped to the rectangle, which is filled first unless the brush is clear.
  void TextRect(const TRect& rect, int x, int y, std::string_view text);
  // ETO_OPAQUE fills the rectangle with the brush's colour, ETO_CLIPPED clips the text to it.
  void ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text);
  TSize TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }
  // The text laid out by the DT_* format (TextLayout.h) in the font's colour, transparent; clipped to
  // the rectangle unless DT_NOCLIP. DT_CALCRECT draws nothing and sets the rectangle to what the text
  // needs. Returns the text's height.
  int DrawText(std::string_view text, TRect& rect, unsigned format);
  TTextMetric GetTextMetrics();
  TABC GetCharABCWidths(char32_t character);

  // Graphics, drawn by their own rules (a bitmap with CopyMode, transparently or blended).
  void Draw(int x, int y, TGraphic& graphic);
  void Draw(int x, int y, TGraphic& graphic, std::uint8_t opacity);
  void StretchDraw(const TRect& rect, TGraphic& graphic);

  // Copies with a raster operation (SRCCOPY, SRCINVERT, PATCOPY, ...); the pattern is the brush.
  // A source may be this canvas. Returns false for empty rectangles or a missing source.
  bool BitBlt(int x, int y, int width, int height, TCanvas* source, int sx, int sy, DWORD rop);
  bool StretchBlt(int x, int y, int width, int height, TCanvas* source, int sx, int sy, int sourceWidth,
                  int sourceHeight, DWORD rop);
  bool PatBlt(int x, int y, int width, int height, DWORD rop);
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
  // The source laid over this canvas with constant alpha and, when asked, its own per-pixel alpha
  // (RasterOps.h, AlphaBlendPixel); a source without alpha counts as opaque. Fails when the source
  // rectangle leaves the source.
  bool AlphaBlend(int x, int y, int width, int height, TCanvas& source, int sx, int sy, int sourceWidth,
                  int sourceHeight, std::uint8_t constantAlpha, bool perPixelAlpha);
  // Copies all but the source pixels of the key colour.
  bool TransparentBlt(int x, int y, int width, int height, TCanvas& source, int sx, int sy, int sourceWidth,
                      int sourceHeight, TColor keyColor);

  // Saved states hold the window origin and the clipping. RestoreDC(-1) restores the last one.
  int SaveDC();
  bool RestoreDC(int savedState);
  TPoint WindowOrg() const;
  // Returns the previous origin.
  TPoint SetWindowOrg(TPoint origin);
  // The clipping's bounds in logical coordinates; the whole surface when nothing clips.
  TRect ClipRect() const;
  void IntersectClipRect(const TRect& rect);
  void ExcludeClipRect(const TRect& rect);
  // The clipping region in device coordinates; none when nothing clips.
  std::optional<TRegion> GetClipRgn() const;
  // Null removes the clipping.
  void SelectClipRgn(const TRegion* region);

  // What text is drawn with: the font's colour, and the brush's colour behind it when the brush is solid,
  // unless SetTextColor, SetBkColor or SetBkMode on the handle said otherwise since the font or brush
  // last changed.
  TColor TextColor() const;
  TColor BkColor() const;
  int BkMode() const;

  // Called after every drawing operation.
  TNotifyEvent OnChange;

  // Draws on the device of another canvas from now on, starting from its window origin and clipping (null
  // lets go): what a control's canvas does while the control paints.
  void SetHandle(HDC dc);

  // For the platform: the pixels the canvas draws on (null detaches it). A new surface starts with a
  // fresh state (no clipping, origin 0, nothing saved).
  void SetSurface(detail::Surface* surface);
  detail::Surface* Surface() const;
  detail::CanvasData& Data() const { return *data_; }

 protected:
  void Changed();

 private:
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
  DWORD copyMode_ = SRCCOPY;
  std::unique_ptr<detail::CanvasData> data_;
};

// Lends a device context to a canvas for the life of the lease.
class TDeviceLease {
 public:
  TDeviceLease(TCanvas& canvas, HDC dc) : canvas_(canvas) { canvas.SetHandle(dc); }
  ~TDeviceLease() { canvas_.SetHandle(nullptr); }
  TDeviceLease(const TDeviceLease&) = delete;
  TDeviceLease& operator=(const TDeviceLease&) = delete;

 private:
  TCanvas& canvas_;
};

}  // namespace vcl
