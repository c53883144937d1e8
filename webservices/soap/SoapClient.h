#pragma once
// Runs one SOAP request against a list of service addresses, each tried in turn until one answers
// with a reply that is not a fault.
#include <atomic>
#include <string>
#include <string_view>

#include "webservices/serialization/EnumSet.h"
#include "webservices/soap/SoapDocument.h"
#include "webservices/soap/SoapReply.h"

namespace ws {

enum class TSoapClientSSLMode { smSSLRequired, smSSLDefault, smSSLDisabled };

enum class TPortalServiceFlag : std::uint8_t { ePortalService_NoDialogs, ePortalService_NoLogoutOnError };

using TPortalServiceFlags = EnumSet<TPortalServiceFlag>;

class TSoapClient {
 public:
  // The documents are borrowed.
  TSoapClient(TSoapDocument* aRequest, TSoapDocument* aReply) : Request(aRequest), Reply(aReply) {}
  virtual ~TSoapClient() = default;

  // ServiceURL: one address per line. True on success; every failure raises EPortalServiceError
  // (a gzip or deflate reply that does not decompress raises its own error at once).
  bool Execute(std::string_view ServiceURL, std::string_view SoapAction, TPortalServiceFlags Flags);
  // May be called from any thread: the request in flight and every later one fail with "Request canceled".
  void Cancel() { FCanceled = true; }
  bool Canceled() const { return FCanceled; }

  TSoapDocument* Request;
  TSoapDocument* Reply;
  // Milliseconds.
  int ConnectTimeout = 120000;
  int SendTimeout = 120000;
  int ReceiveTimeout = 1200000;
  TPortalServiceFlags PortalServiceFlags{TPortalServiceFlag::ePortalService_NoDialogs};
  // Asks the server for a compressed reply.
  bool CompressResponse = false;

 private:
  std::atomic<bool> FCanceled{false};
};

// "Error from <host> : <text>", the text cut to 300 characters followed by "..."; user information
// in the address shows as "***".
std::string FormatServiceError(std::string_view Address, std::string_view Text);

}  // namespace ws
