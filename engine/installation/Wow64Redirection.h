#pragma once
// File-system redirection of a 32-bit process on 64-bit Windows. The emulated machine does not
// redirect its file system, so there is nothing to turn off: every method reports false, as on a system
// without the redirection functions, and callers go on as they do there.
namespace quenor::engine {

class TWow64Redirection {
 public:
  bool Disable() { return false; }
  bool Restore() { return false; }
  bool SetEnable(bool) { return false; }
};

// The process-wide instance.
TWow64Redirection& GetWow64Redirection();

}  // namespace quenor::engine
