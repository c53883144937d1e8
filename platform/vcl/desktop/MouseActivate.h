#pragma once
// WM_MOUSEACTIVATE: a press on a form that is not the active one asks the control under it (lParam: the
// hit-test code, the mouse message in the high word) whether the form becomes active and whether the press
// goes on to the control; the "eat" answers use it up.
#include "platform/vcl/desktop/Messages.h"

namespace vcl {

inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;

inline constexpr LRESULT MA_ACTIVATE = 1;
inline constexpr LRESULT MA_ACTIVATEANDEAT = 2;
inline constexpr LRESULT MA_NOACTIVATE = 3;
inline constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

}  // namespace vcl
