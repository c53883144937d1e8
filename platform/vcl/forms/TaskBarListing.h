#pragma once
// Inside the platform: whether the desktop's task bar and pager list a window. A window that never takes the
// keys (a veil, the frame behind a dialog) is part of the window it lies on, not one a person opened: listed,
// it would stand in the task bar and the window list beside that window under the same name, once for each.
class QWindow;

namespace vcl::detail {

// On X, the window's states name _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER exactly while it is
// not listed; elsewhere nothing to do. The native window is made if it was not yet.
void ListOnTaskBar(QWindow& window, bool listed);
// On X, takes back the call for attention some window managers answer a raise of the window with (icewm marks
// a window the program raises as demanding attention, and lists it in its task bar even when it skips it).
void AskNoAttention(QWindow& window);

}  // namespace vcl::detail
