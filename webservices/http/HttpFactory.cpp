/*
 * Creates the HTTP client as a TWinInet behind its abstract interface, and passes a connection
 * limit on once it is known to be at least 1.
 */
#include "webservices/http/HttpFactory.h"

#include "runtime/diagnostics/Exception.h"
#include "webservices/http/ServerConnections.h"
#include "webservices/http/WinInetHttp.h"

namespace ws {

std::unique_ptr<TAbstractHttp> THttpFactory::CreateHttp(TAbstractHTTPOptions AHTTPOptions) {
  return std::make_unique<TWinInet>(AHTTPOptions);
}

void SetMaxConnectionsPerServer(int Count) {
  if (Count < 1) throw rt::Exception("Cannot set maximum connections per server");
  SetServerConnectionLimit(Count);
}

}  // namespace ws
