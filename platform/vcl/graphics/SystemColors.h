#pragma once
// The system colours behind clBtnFace and its kind, and the resolution of any colour to its RGB value.
// The values are the desktop's defaults; SetSysColor changes one for the whole process.
#include <cstdint>

#include "platform/vcl/graphics/Colors.h"

namespace vcl {

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_HOTLIGHT = 26;
inline constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;

// The RGB value of a system colour by index (black for an unknown index).
TColor GetSysColor(int index);
void SetSysColor(int index, TColor rgb);
// Sets several colours, then tells the process: WM_SYSCOLORCHANGE to every hidden window
// (TCustomWndProcObject) and form, CM_SYSCOLORCHANGE to every control of the forms, and the forms repaint.
void SetSysColors(int count, const int* indices, const TColor* colors);
// A system colour becomes its RGB value; every other value (clNone too) is returned as it is.
TColor ColorToRGB(TColor color);

constexpr std::uint8_t GetRValue(TColor rgb) { return static_cast<std::uint8_t>(rgb & 0xFF); }
constexpr std::uint8_t GetGValue(TColor rgb) { return static_cast<std::uint8_t>((rgb >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(TColor rgb) { return static_cast<std::uint8_t>((rgb >> 16) & 0xFF); }

}  // namespace vcl
