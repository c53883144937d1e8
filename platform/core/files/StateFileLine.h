#pragma once
// The machine's record of what it was asked to do (shell notices, shutdown requests): one line appended to
// a file of the state folder, reached beneath the machine root and written only once proved its own
// (OpenInPlaceOrAnew), so a link or a second name planted there leads the line nowhere else.
#include <string_view>

namespace win {

// Appends line and a newline to the state folder's file name; false with the last error set.
bool AppendStateFileLine(std::string_view name, std::string_view line);

}  // namespace win
