#pragma once
// Objects of the maker's .NET assemblies, made through the runtime host that the host program's
// client-wrapper module gives. The host module here is the executable, which has no runtime host, so
// every creation fails with the initialisation error and callers do without .NET objects.
#include <string_view>

#include "runtime/diagnostics/Exception.h"
#include "runtime/host/Interfaces.h"

namespace rt {

class EDotNetException : public Exception {
 public:
  using Exception::Exception;
};
class EDotNetInitializationException : public EDotNetException {
 public:
  using EDotNetException::EDotNetException;
};
class EDotNetCreateInstanceException : public EDotNetException {
 public:
  using EDotNetException::EDotNetException;
};

// Raises EDotNetInitializationException "Unable to get address : GetDotNetHost".
ComPtr<IInterface> CreateDotNetObject(std::string_view assemblyPath, std::string_view typeName);

}  // namespace rt
