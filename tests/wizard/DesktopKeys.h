#pragma once
// Keys as a person presses them on a desktop with a window manager: through the X server's test
// extension, so the window manager's own bindings (Alt+F4) act before the program sees anything.
#include <cstdint>
#include <initializer_list>

namespace quenor::wizard::test {

// X keysyms of the keys the walks press.
inline constexpr uint32_t kKeysymAltL = 0xffe9;
inline constexpr uint32_t kKeysymF4 = 0xffc1;

// The window the window manager has made active (root's _NET_ACTIVE_WINDOW), or 0.
uint32_t DesktopActiveWindow();
// Presses the keys in order and releases them in reverse, as a chord; returns once the server has them.
void PressOnDesktop(std::initializer_list<uint32_t> Keysyms);

}  // namespace quenor::wizard::test
