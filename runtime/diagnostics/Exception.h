#pragma once
// The class library's exception family that the framework raises: every failure carries its English
// message, and the class name is what log lines and the crash-report classification see.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/core/system/LastError.h"

namespace rt {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A text that does not convert to the asked type, or a format that does not fit its arguments.
// An argument a routine cannot take (a path with characters no file name may hold).
class EArgumentException : public Exception {
 public:
  using Exception::Exception;
};
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An index outside a list: "List index out of bounds (%d)".
class EListError : public Exception {
 public:
  using Exception::Exception;
};

// A failed operating-system call: "System Error.  Code: %d.\r\n" and the system's text for the code.
class EOSError : public Exception {
 public:
  explicit EOSError(win::DWORD code);
  EOSError(win::DWORD code, const std::string& message) : Exception(message), ErrorCode(code) {}
  win::DWORD ErrorCode = 0;
};

// Failures of calls through COM interfaces; EOleException carries the source text of the failure.
class EOleError : public Exception {
 public:
  using Exception::Exception;
};
class EOleSysError : public EOleError {
 public:
  EOleSysError(const std::string& message, std::int32_t errorCode) : EOleError(message), ErrorCode(errorCode) {}
  std::int32_t ErrorCode = 0;
};
class EOleException : public EOleSysError {
 public:
  EOleException(const std::string& message, std::int32_t errorCode, std::string source)
      : EOleSysError(message, errorCode), Source(std::move(source)) {}
  std::string Source;
};

// The message of EOSError for a code; "A call to an OS function failed" for 0.
std::string OSErrorMessage(win::DWORD code);

[[noreturn]] void RaiseLastOSError();
[[noreturn]] void RaiseLastOSError(win::DWORD code);

}  // namespace rt
