#pragma once
// Keys as a person presses them on a desktop with a window manager: through the X server's test
// extension, so the window manager's own bindings (Alt+F4) act before the program sees anything.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace quenor::wizard::test {

// X keysyms of the keys the walks press.
inline constexpr uint32_t kKeysymAltL = 0xffe9;
inline constexpr uint32_t kKeysymShiftL = 0xffe1;
inline constexpr uint32_t kKeysymF4 = 0xffc1;
inline constexpr uint32_t kKeysymReturn = 0xff0d;
inline constexpr uint32_t kKeysymEscape = 0xff1b;
// Letters and digits are their lower-case ASCII codes.
constexpr uint32_t KeysymOf(char Character) { return static_cast<unsigned char>(Character); }

// The window the window manager has made active (root's _NET_ACTIVE_WINDOW), or 0.
uint32_t DesktopActiveWindow();
// The title the window shows the window manager and the task bar (_NET_WM_NAME, else WM_NAME).
std::string DesktopWindowTitle(uint32_t Window);
// The window the window is transient for (WM_TRANSIENT_FOR), or 0.
uint32_t DesktopTransientFor(uint32_t Window);
// Whether the window's _NET_WM_WINDOW_TYPE names the type ("_NET_WM_WINDOW_TYPE_UTILITY").
bool DesktopWindowHasType(uint32_t Window, const char* Type);
// Whether the window's _NET_WM_STATE names the state ("_NET_WM_STATE_SKIP_TASKBAR").
bool DesktopWindowHasState(uint32_t Window, const char* State);
// Presses the keys in order and releases them in reverse, as a chord; returns once the server has them.
void PressOnDesktop(std::initializer_list<uint32_t> Keysyms);

}  // namespace quenor::wizard::test
