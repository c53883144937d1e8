#pragma once
// The desktop's request for a user's attention: the window's taskbar entry flashes until the window comes
// to the front (what FLASHW_TRAY with FLASHW_TIMERNOFG asks). On X the window manager hears it as the
// window's urgency hint. Goes through a replaceable routine, as the bell does, so tests see the requests.
#include <functional>

namespace vcl {

class TCustomForm;

using TFlashWindowRoutine = std::function<void(TCustomForm& Form)>;
extern TFlashWindowRoutine FlashWindowRoutine;

// Asks for attention for a shown form that is not the active one; true when it asked.
bool FlashUntilForeground(TCustomForm& Form);

}  // namespace vcl
