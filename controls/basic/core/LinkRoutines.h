#pragma once
// The link labels' two replaceable routines: open an address in the application, in place and in a new
// window. Empty until the framework's start-up installs them; a label with an empty routine does nothing.
#include <functional>
#include <string_view>

namespace xp {

using TNavigateLinkProc = std::function<void(std::string_view address)>;

extern TNavigateLinkProc NavigateLinkProc;
extern TNavigateLinkProc NavigateLinkInNewWindowProc;

}  // namespace xp
