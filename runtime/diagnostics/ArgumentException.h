#pragma once
// An argument a routine cannot take (a path with characters no file name may hold).
#include "runtime/diagnostics/Exception.h"

namespace rt {

class EArgumentException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace rt
