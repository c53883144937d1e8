#pragma once
// Makes the system's HTTP client, and sets the process-wide limit of connections per server.
#include <memory>

#include "webservices/http/AbstractHttp.h"

namespace ws {

class THttpFactory {
 public:
  // A new client; the caller owns it.
  static std::unique_ptr<TAbstractHttp> CreateHttp(TAbstractHTTPOptions AHTTPOptions = {});
};

// Set before worker threads start; raises "Cannot set maximum connections per server" for a count
// below 1.
void SetMaxConnectionsPerServer(int Count);

}  // namespace ws
