#pragma once
// The framework's link clicks. Opening a link is the theming's work, which the runtime cannot call: the
// theming start-up fills the two routines, and until then no link opens.
#include <functional>
#include <string_view>

namespace rt {

// True when some route took the link.
using THyperlinkRoutine = std::function<bool(std::string_view link)>;

extern THyperlinkRoutine OpenHyperlinkRoutine;
extern THyperlinkRoutine ProcessHyperlinkRoutine;

// Each routine directly; false while it is not filled.
bool OpenLink(std::string_view link);
bool ProcessLink(std::string_view link);
// A clicked link is opened; with Ctrl held it is processed instead, unless it names a host process.
bool HyperlinkClicked(std::string_view link);

}  // namespace rt
