#pragma once
// A failure that nobody can be shown in a window (-UI:None, or no display): logged as "ERROR: <text>" and
// written on the console's error stream, so that whoever ran the program reads why it failed.
#include <string_view>

namespace quenor::wizard {

void ReportErrorOnConsole(std::string_view Message);

}  // namespace quenor::wizard
