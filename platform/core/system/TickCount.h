#pragma once
// The one clock that timers, tick counts and waits run on. It is the host's monotonic clock unless a test
// installs a clock of its own (platform/app/ManualClock.h), so that nothing a test checks depends on time
// really passing.
#include <cstdint>

namespace win {

// Milliseconds since the clock's start; GetTickCount wraps after 49.7 days as on Windows.
uint32_t GetTickCount();
uint64_t GetTickCount64();
// Waits without handling messages. On an installed clock it moves that clock's time on instead.
void Sleep(unsigned milliseconds);

// What a clock of a test gives instead of the host's.
class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual uint64_t Now() const = 0;
  virtual void Sleep(unsigned milliseconds) = 0;
};

// Installs a clock in place of the host's (nullptr puts the host's back); returns the one it replaces.
TickSource* SetTickSource(TickSource* source);

}  // namespace win
