#pragma once
// Mouse cursors by the class library's numbers; crDefault lets the control's parent or the system decide.
#include <cstdint>

#include "platform/vcl/classes/IdentMap.h"

namespace vcl {

using TCursor = std::int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

TIdentMap CursorIdents();

// For a control answering WM_SETCURSOR (wParam its window, lParam HTCLIENT and WM_MOUSEMOVE; a non-zero
// answer claims the choice): the cursor the mouse shows now, crDefault being the arrow. Outside that
// message it does nothing.
void SetCursor(TCursor cursor);

namespace detail {

// Where SetCursor writes while WM_SETCURSOR is answered; null otherwise.
TCursor*& CursorChoice();

}  // namespace detail

}  // namespace vcl
