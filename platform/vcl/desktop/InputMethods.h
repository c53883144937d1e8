#pragma once
// The input-method manager as the controls see it. The desktop's input method commits whole texts: each
// reaches the focused control as WM_IME_COMPOSITION with GCS_RESULTSTR in lParam, and the control reads
// the text with ImmGetCompositionString while it handles the message. A control that answers 0 gets the
// text as WM_CHAR characters instead. Where the composition shows and in which font is what the
// control last told its input context.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/desktop/Messages.h"

namespace vcl {

class TFont;
class TWinControl;

struct TInputContext;
using HIMC = TInputContext*;

inline constexpr std::uint32_t GCS_RESULTSTR = 0x0800;
inline constexpr std::uint32_t CFS_DEFAULT = 0x0000;
inline constexpr std::uint32_t CFS_POINT = 0x0002;
inline constexpr WPARAM IMN_SETOPENSTATUS = 0x0008;
inline constexpr WPARAM IMN_SETCOMPOSITIONWINDOW = 0x000B;

struct COMPOSITIONFORM {
  std::uint32_t dwStyle = CFS_DEFAULT;
  TPoint ptCurrentPos;  // client coordinates of the control
  TRect rcArea;
};

// The control's input context, made on first use and kept while the control exists.
HIMC ImmGetContext(TWinControl& control);
bool ImmReleaseContext(TWinControl& control, HIMC context);
bool ImmSetCompositionWindow(HIMC context, const COMPOSITIONFORM& form);
bool ImmSetCompositionFont(HIMC context, const TFont& font);
// The committed text being delivered (UTF-8) for GCS_RESULTSTR; empty otherwise and outside the message.
std::string ImmGetCompositionString(HIMC context, std::uint32_t index);

namespace detail {

// Delivers a committed text to the control; false when the control left it unclaimed or takes no input
// method (imDisable).
bool DeliverComposition(TWinControl& control, std::string_view text);
// The composition's place in the control's client area (its height the font's) and the font; false
// when the control never set a composition window.
bool CompositionPlace(TWinControl& control, TRect& clientRect);
const TFont* CompositionFont(TWinControl& control);

}  // namespace detail

}  // namespace vcl
