#pragma once
// The silent exception: it ends what is running, and the application shows nothing for it.
#include <stdexcept>

namespace vcl {

class EAbort : public std::runtime_error {
 public:
  EAbort() : std::runtime_error("Operation aborted") {}
};

// Raises EAbort.
[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace vcl
