#pragma once
// The program's top-level windows as the desktop stacks them: showing without activation, the window
// above or below another, and a picture of the screen composed from the windows that show (the offscreen
// platform has no screen to grab).
#include <cstdint>
#include <memory>

#include "platform/vcl/classes/Geometry.h"

namespace vcl {

class TBitmap;
class TCustomForm;
class TWinControl;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// SW_SHOWNOACTIVATE and SW_SHOWNA show the form and leave the keyboard where it is; SW_SHOW and
// SW_SHOWNORMAL show and activate it; SW_HIDE hides it. Answers whether it was visible before.
bool ShowWindow(TCustomForm& form, int command);

inline constexpr unsigned GW_HWNDNEXT = 2;  // the window below
inline constexpr unsigned GW_HWNDPREV = 3;  // the window above

// The next shown form window below or above the form's; null at the end of the stack.
TCustomForm* GetWindow(const TCustomForm& form, unsigned command);

// What SetWindowPos takes as the window to go below.
inline std::intptr_t WindowHandle(const TWinControl& window) { return reinterpret_cast<std::intptr_t>(&window); }

// The primary screen as a 32-bit bitmap: black, with every shown form window at its place in stacking
// order, blended with its opacity and cut to its window region.
std::unique_ptr<TBitmap> GetScreenImage();
// An area of the screen in screen coordinates: grabbed from the desktop where there is one (without a
// compositor, translucent windows show as the desktop has them), composed as above on the offscreen
// platform, where the area may reach past the screen's edges.
std::unique_ptr<TBitmap> GetScreenArea(const TRect& area);

}  // namespace vcl
