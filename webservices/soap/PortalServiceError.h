#pragma once
// The error of the SOAP layer: every failed web-service call ends in one (after every address was
// tried), and so does a syntax error of the own XML parser.
#include <string>
#include <string_view>

#include "runtime/diagnostics/Exception.h"

namespace ws {

class EPortalServiceError : public rt::Exception {
 public:
  // ServiceMsg empty: the service message is Msg.
  EPortalServiceError(const std::string& Msg, std::string_view ServiceMsg, std::string_view AErrorCode,
                      int AReplyCode)
      : rt::Exception(Msg),
        ReplyCode(AReplyCode),
        ErrorCode(AErrorCode),
        ServiceMessage(ServiceMsg.empty() ? Msg : std::string(ServiceMsg)) {}

  // The HTTP status of a failed reply; 0 for SOAP faults, transport failures and parse errors.
  int ReplyCode;
  // The SOAP fault code without its "soap-env:" or "soap:" prefix.
  std::string ErrorCode;
  // The server's own text.
  std::string ServiceMessage;
};

}  // namespace ws
