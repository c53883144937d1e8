#pragma once
// The reply text of a SOAP call read into its document; apart from the client, since it needs nothing of
// the transport.
#include <string_view>

#include "webservices/soap/SoapDocument.h"

namespace ws {

// Loads reply text into the reply document: through the XML parser first, through the own parser
// when that rejects it. Parsed content is appended below the reply's root. A reply nested deeper than
// MaxReplyNesting raises EXmlNestingError; one that may hold more than MaxReplyNodes nodes raises
// EXmlNodeCountError before it is parsed.
void ParseSoapReply(std::string_view Text, TSoapDocument& Reply);

}  // namespace ws
