#pragma once
// Runs one SOAP request against a list of service addresses, each tried in turn until one answers
// with a reply that is not a fault.
#include <string>
#include <string_view>

#include "webservices/SoapDocument.h"

namespace ws {

enum class TSoapClientSSLMode { smSSLRequired, smSSLDefault, smSSLDisabled };

enum class TPortalServiceFlag : std::uint8_t { ePortalService_NoDialogs, ePortalService_NoLogoutOnError };

class TPortalServiceFlags {
 public:
  TPortalServiceFlags() = default;
  TPortalServiceFlags(std::initializer_list<TPortalServiceFlag> flags) {
    for (auto flag : flags) bits_ |= Bit(flag);
  }
  bool Contains(TPortalServiceFlag flag) const { return (bits_ & Bit(flag)) != 0; }
  friend bool operator==(const TPortalServiceFlags&, const TPortalServiceFlags&) = default;

 private:
  static std::uint8_t Bit(TPortalServiceFlag flag) { return std::uint8_t(1u << static_cast<unsigned>(flag)); }
  std::uint8_t bits_ = 0;
};

class TSoapClient {
 public:
  // The documents are borrowed.
  TSoapClient(TSoapDocument* aRequest, TSoapDocument* aReply) : Request(aRequest), Reply(aReply) {}
  virtual ~TSoapClient() = default;

  // ServiceURL: one address per line. True on success; every failure raises EPortalServiceError
  // (a gzip or deflate reply that does not decompress raises its own error at once).
  bool Execute(std::string_view ServiceURL, std::string_view SoapAction, TPortalServiceFlags Flags);

  TSoapDocument* Request;
  TSoapDocument* Reply;
  // Milliseconds.
  int ConnectTimeout = 120000;
  int SendTimeout = 120000;
  int ReceiveTimeout = 1200000;
  TPortalServiceFlags PortalServiceFlags{TPortalServiceFlag::ePortalService_NoDialogs};
  // Asks the server for a compressed reply.
  bool CompressResponse = false;
};

// "Error from <host> : <text>", the text cut to 300 characters followed by "...".
std::string FormatServiceError(std::string_view Address, std::string_view Text);
// Loads reply text into the reply document: through the XML parser first, through the own parser
// when that rejects it. Parsed content is appended below the reply's root.
void ParseSoapReply(std::string_view Text, TSoapDocument& Reply);

}  // namespace ws
