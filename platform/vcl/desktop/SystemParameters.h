#pragma once
// System-wide settings as the desktop's API gives them, from Qt's style hints.
#include <cstdint>

namespace vcl {

inline constexpr std::uint32_t SPI_GETWHEELSCROLLLINES = 0x0068;

// SPI_GETWHEELSCROLLLINES writes the lines one wheel notch scrolls into the unsigned int `value` points
// at. False, leaving it alone, for actions this system does not know.
bool SystemParametersInfo(std::uint32_t action, std::uint32_t param, void* value, std::uint32_t winIni);

}  // namespace vcl
