#pragma once
// Leave notices on request: a window asks to hear once when the mouse leaves its client area
// (WM_MOUSELEAVE) or its form's frame (TME_NONCLIENT, WM_NCMOUSELEAVE). The notice is posted once and the
// request ends with it; a request made while the mouse is elsewhere is answered at once, as the mouse has
// already left. A child window counts as leaving its parent's client area.
#include <cstdint>

namespace vcl {

class TCustomForm;
class TWinControl;

inline constexpr std::uint32_t TME_LEAVE = 0x00000002;
inline constexpr std::uint32_t TME_NONCLIENT = 0x00000010;
inline constexpr std::uint32_t TME_CANCEL = 0x80000000;

struct TRACKMOUSEEVENT {
  std::uint32_t cbSize = sizeof(TRACKMOUSEEVENT);
  std::uint32_t dwFlags = 0;
  TWinControl* hwndTrack = nullptr;
  std::uint32_t dwHoverTime = 0;
};

// TME_CANCEL ends the window's request for that area. False for a wrong size, no window or without
// TME_LEAVE (hover notices are not offered).
bool TrackMouseEvent(const TRACKMOUSEEVENT& event);

namespace detail {

// The form windows' input: the mouse is over `window`'s client area, or with nonClient over its frame;
// null: over nothing that takes input. Requests for any other place are answered.
void MouseIsOver(TWinControl* window, bool nonClient);
// The mouse left the form's window: the requests of the form's windows are answered.
void MouseLeftForm(const TCustomForm& form);

}  // namespace detail

}  // namespace vcl
