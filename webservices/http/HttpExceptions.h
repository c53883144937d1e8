#pragma once
// The exceptions of plain HTTP transfers.
#include "runtime/diagnostics/Exception.h"

namespace ws {

// Failures of the HTTP client: status 300 to 505, a cancelled transfer, internet errors without a
// class of their own.
class EException : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

class ESocketHandleError : public EException {
 public:
  using EException::EException;
};

// The host name was not resolved.
class ENameNotResolved : public ESocketHandleError {
 public:
  using ESocketHandleError::ESocketHandleError;
};

class EUnknownProtocol : public EException {
 public:
  using EException::EException;
};

class ERequestTimeout : public EException {
 public:
  using EException::EException;
};

class ECannotConnect : public EException {
 public:
  using EException::EException;
};

}  // namespace ws
