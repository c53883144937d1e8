#include "runtime/host/DotNet.h"

#include "runtime/text/Format.h"

namespace rt {

ComPtr<IInterface> CreateDotNetObject(std::string_view, std::string_view) {
  // The executable, the host module without a host, exports no runtime host.
  throw EDotNetInitializationException(Format("Unable to get address : %s", {"GetDotNetHost"}));
}

}  // namespace rt
