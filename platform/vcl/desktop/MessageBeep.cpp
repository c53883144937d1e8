/*
 * Sends alert sounds to a replaceable routine that by default writes the bell character to the
 * terminal.
 */
#include "platform/vcl/desktop/MessageBeep.h"

#include <fcntl.h>
#include <unistd.h>

namespace vcl {

namespace {

void RingTerminalBell(std::uint32_t) {
  // O_NOCTTY and O_NONBLOCK keep the beep from acquiring a terminal or waiting for one.
  const int tty = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (tty < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(tty, "\a", 1);
  ::close(tty);
}

}  // namespace

TMessageBeepRoutine MessageBeepRoutine = RingTerminalBell;

bool MessageBeep(std::uint32_t type) {
  if (MessageBeepRoutine) MessageBeepRoutine(type);
  return true;
}

}  // namespace vcl
