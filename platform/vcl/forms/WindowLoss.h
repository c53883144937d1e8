#pragma once
// Inside the platform: a form's window that the desktop destroys (a tool closing it by force, the session
// ending) is told to the form as WM_ENDSESSION with wParam 1, as Windows tells a window whose session
// ends; nothing the form asks of its window afterwards reaches the desktop.
#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {

inline constexpr UINT WM_ENDSESSION = 0x0016;

}  // namespace vcl

namespace vcl::detail {

void FollowWindowLoss();

}  // namespace vcl::detail
