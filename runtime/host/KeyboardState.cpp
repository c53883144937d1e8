/*
 * Turns each modifier question into one call of KeyHeldProc, and answers false while that function
 * is empty.
 */
#include "runtime/host/KeyboardState.h"

namespace rt {

TKeyHeldProc KeyHeldProc;

namespace {

bool Held(TModifierKey key) { return KeyHeldProc && KeyHeldProc(key); }

}  // namespace

bool IsCtrlDown() { return Held(TModifierKey::mkCtrl); }
bool IsShiftDown() { return Held(TModifierKey::mkShift); }
bool IsAltDown() { return Held(TModifierKey::mkAlt); }

}  // namespace rt
