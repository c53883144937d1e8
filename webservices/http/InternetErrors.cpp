/*
 * Turns internet error codes into the message that EInternetError carries. InternetErrorText asks
 * Description for a fixed English text, falls back to one made from the number, and limits the
 * length of the result. Neither function keeps state, so they can be called from several threads
 * at once.
 */
#include "webservices/http/InternetErrors.h"

#include "platform/core/text/Text.h"

namespace ws {
namespace {

// The texts are string literals, so the returned pointer stays valid and nobody frees it. Null
// tells the caller that the code has no text here.
const char* Description(DWORD code) {
  switch (code) {
    case ERROR_INTERNET_OUT_OF_HANDLES: return "No more handles could be generated at this time.";
    case ERROR_INTERNET_TIMEOUT: return "The operation timed out";
    case ERROR_INTERNET_EXTENDED_ERROR: return "An extended error was returned from the server.";
    case ERROR_INTERNET_INTERNAL_ERROR: return "An internal error has occurred.";
    case ERROR_INTERNET_INVALID_URL: return "The URL is invalid.";
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME: return "The URL scheme could not be recognized, or is not supported.";
    case ERROR_INTERNET_NAME_NOT_RESOLVED: return "The server name or address could not be resolved";
    case ERROR_INTERNET_OPERATION_CANCELLED: return "The operation was canceled";
    case ERROR_INTERNET_CANNOT_CONNECT: return "A connection with the server could not be established";
    case ERROR_INTERNET_CONNECTION_ABORTED: return "The connection with the server was terminated abnormally";
    case ERROR_INTERNET_CONNECTION_RESET: return "The connection with the server was reset";
    case ERROR_INTERNET_FORCE_RETRY: return "The request must be sent again.";
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID: return "The date in the certificate is invalid or has expired";
    case ERROR_INTERNET_SEC_CERT_CN_INVALID: return "The host name in the certificate is invalid or does not match";
    case ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR:
      return "The application is moving from an SSL to an non-SSL connection because of a redirect.";
    case ERROR_INTERNET_INVALID_CA: return "The certificate authority is invalid or incorrect";
    case ERROR_HTTP_INVALID_SERVER_RESPONSE: return "The server returned an invalid or unrecognized response";
    case ERROR_HTTP_REDIRECT_FAILED: return "The redirection failed because either the scheme changed or all attempts made to redirect failed.";
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR: return "An error occurred in the secure channel support";
    default: return nullptr;
  }
}

}  // namespace

std::string InternetErrorText(DWORD code) {
  const char* description = Description(code);
  // A code without a text still gives a usable message: 5 becomes "Error 5".
  std::string text = description ? description : "Error " + std::to_string(code);
  // The limit is tested in UTF-16 units while substr counts bytes, so a text with characters
  // outside ASCII would need a different cut. A text of 250 characters would keep its first 198
  // and gain the three dots; one of exactly 200 stays whole.
  if (win::Utf16Length(text) > 200) {
    // Cut on a character boundary; every text here is ASCII, so units and bytes agree.
    text = text.substr(0, 198) + "...";
  }
  return text;
}

}  // namespace ws
