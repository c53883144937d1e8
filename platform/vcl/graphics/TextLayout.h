#pragma once
// Where DrawText puts its lines: line breaks, word wrapping, "&" accelerator markers, ellipses,
// alignment and the rectangle the text needs. Independent of fonts: the caller measures.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/Geometry.h"

namespace vcl {

inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;
inline constexpr unsigned DT_EDITCONTROL = 0x2000;
inline constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;
inline constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;
inline constexpr unsigned DT_HIDEPREFIX = 0x100000;

struct TTextLine {
  std::string Text;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  // Byte offsets in Text of the characters an "&" marks, to be underlined.
  std::vector<std::size_t> Underlined;
};

struct TTextPlacement {
  std::vector<TTextLine> Lines;
  // The rectangle DT_CALCRECT answers: the given top-left corner, the widest line and all lines' height.
  TRect Needed;
  // DrawText's answer: the text's height, or with DT_VCENTER or DT_BOTTOM the distance from the
  // rectangle's top to the text's bottom.
  int Height = 0;
};

// The width of a run of text in pixels.
using TTextWidth = std::function<int(std::string_view)>;

// Lines of a multi-line text break at CR LF, LF and CR; DT_WORDBREAK also breaks them between words
// (a word wider than the rectangle stands alone; with DT_EDITCONTROL it breaks after the last "\" or "/"
// that fits, else after the last character that fits). DT_VCENTER and DT_BOTTOM act on single lines only.
// Ellipses shorten each line wider than the rectangle (not with DT_CALCRECT, which reports the width the
// text needs): at the end, before the last "\" of a path, or after the last whole word that fits. Wrapped
// with DT_EDITCONTROL and an ellipsis, a text higher than the rectangle keeps the lines it holds whole (one
// at least) and ends the last of them in the ellipsis (at the end, or after a whole word). Tabs
// advance to the next multiple of eight characters with DT_EXPANDTABS. An empty text has no lines.
TTextPlacement LayoutText(std::string_view text, const TRect& rect, unsigned format, const TTextWidth& width,
                       int lineHeight);

}  // namespace vcl
