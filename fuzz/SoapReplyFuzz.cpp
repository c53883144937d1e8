// The SOAP reply parser (the XML parser, and the own parser for what that refuses), and the reply
// written back as text.
#include "fuzz/FuzzSupport.h"
#include "webservices/soap/SoapReply.h"
#include "webservices/soap/SoapDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  return quenor::fuzz::Run([&] {
    ws::TSoapDocument reply;
    ws::ParseSoapReply(std::string_view(reinterpret_cast<const char*>(Data), Size), reply);
    reply.Value();
  });
}
