#pragma once
// The system's plain message box: a caption, the icon of its kind, the text and an OK button, modal until
// the user answers (OK, Enter, Escape or closing it). Drawn in the class library's classic look, not in
// any theme: programs show it when nothing of their own can show yet.
#include <cstdint>
#include <string_view>

#include "platform/vcl/desktop/MessageBeep.h"

namespace vcl {

inline constexpr std::uint32_t MB_ICONHAND = 0x00000010;
inline constexpr std::uint32_t MB_ICONERROR = MB_ICONHAND;
inline constexpr std::uint32_t MB_ICONSTOP = MB_ICONHAND;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x00000030;
inline constexpr std::uint32_t MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x00000040;
inline constexpr std::uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr int IDOK = 1;

// Shows the box centred on the screen, laid out at the screen's resolution, and waits for the answer;
// IDOK. Only the OK button and the icon bits of Flags are known here.
int MessageBox(std::string_view Text, std::string_view Caption, std::uint32_t Flags);

}  // namespace vcl
