#pragma once
// The desktop's alert sound. Qt's GUI module offers no bell, so the sound goes through a replaceable
// routine: by default the bell character to the controlling terminal, which rings it and shows nothing;
// a program without a terminal stays silent.
#include <cstdint>
#include <functional>

namespace vcl {

inline constexpr std::uint32_t MB_OK = 0x00000000;

using TMessageBeepRoutine = std::function<void(std::uint32_t type)>;
extern TMessageBeepRoutine MessageBeepRoutine;

// Plays the sound of the message-box type; true as the desktop's call answers when it queued the sound.
bool MessageBeep(std::uint32_t type);

}  // namespace vcl
