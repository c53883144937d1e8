#pragma once
// Inside the platform: the screen's cursor (TScreen::Cursor) shows over every window of the program at
// once, as the system's SetCursor shows it, so that work done inside a click, which reads no desktop
// event until it ends, runs under the busy cursor. Back at crDefault each window shows the cursor of what
// lies under the mouse again. Only the main thread reaches the windows; elsewhere the choice waits for
// the next mouse move.
namespace vcl::detail {

void ShowScreenCursor();

}  // namespace vcl::detail
