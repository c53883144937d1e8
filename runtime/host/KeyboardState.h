#pragma once
// Whether a modifier key is held at this moment. The user interface answers through KeyHeldProc; until
// it is set (as in runs without a user interface) no key is held.
#include <functional>

namespace rt {

enum class TModifierKey { mkCtrl, mkShift, mkAlt };

using TKeyHeldProc = std::function<bool(TModifierKey key)>;

// Set once at start-up by the user interface, before other threads run.
extern TKeyHeldProc KeyHeldProc;

bool IsCtrlDown();
bool IsShiftDown();
bool IsAltDown();

}  // namespace rt
