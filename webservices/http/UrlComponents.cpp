/*
 * Splits an address into its parts with libcurl's URL parser and, separately, percent-encodes an
 * address before it is parsed. CrackInternetUrl reads each piece through Part, which turns a
 * missing piece into an empty string, and leaves Components untouched when parsing fails.
 */
#include "webservices/http/UrlComponents.h"

#include "platform/core/text/Text.h"
#include "webservices/http/CurlLibrary.h"

namespace ws {
namespace {

TInternetSchemes SchemeOf(std::string_view scheme) {
  struct Known {
    std::string_view name;
    TInternetSchemes type;
  };
  static constexpr Known known[] = {{"http", TInternetSchemes::isHttp},   {"https", TInternetSchemes::isHttps},
                                    {"ftp", TInternetSchemes::isFtp},     {"gopher", TInternetSchemes::isGopher},
                                    {"file", TInternetSchemes::isFile},   {"news", TInternetSchemes::isNews},
                                    {"mailto", TInternetSchemes::isMailTo}};
  for (const auto& entry : known)
    if (win::SameText(entry.name, scheme)) return entry.type;
  return TInternetSchemes::isUnknown;
}

std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (Curl().url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
  // The text belongs to libcurl's allocator, so it is copied first and then released with
  // libcurl's own free.
  std::string result = text;
  Curl().free(text);
  return result;
}

}  // namespace

bool CrackInternetUrl(std::string_view Url, ABSTRACT_URL_COMPONENTS& Components) {
  CURLU* url = Curl().url();
  const std::string text(Url);
  // The flag lets schemes that libcurl cannot transfer still parse; SchemeOf then names them or
  // gives isUnknown.
  const bool parsed = Curl().url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
  if (parsed) {
    Components.Scheme = Part(url, CURLUPART_SCHEME);
    Components.SchemeType = SchemeOf(Components.Scheme);
    Components.HostName = Part(url, CURLUPART_HOST);
    // With this flag an address without a port reports its scheme's default, such as 443 for
    // https; a scheme without a default gives an empty string and so port 0.
    const std::string port = Part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    Components.Port = port.empty() ? 0 : std::stoi(port);
    Components.UserName = Part(url, CURLUPART_USER);
    Components.Password = Part(url, CURLUPART_PASSWORD);
    Components.UrlPath = Part(url, CURLUPART_PATH);
    const std::string query = Part(url, CURLUPART_QUERY);
    const std::string fragment = Part(url, CURLUPART_FRAGMENT);
    Components.ExtraInfo = (query.empty() ? "" : "?" + query) + (fragment.empty() ? "" : "#" + fragment);
  }
  Curl().url_cleanup(url);
  return parsed;
}

std::string CanonicalizeInternetUrl(std::string_view Url) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string result;
  bool inQuery = false;
  for (char c : Url) {
    // Plain char may be signed, so the range tests and the shift need the unsigned value.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '?' || c == '#') inQuery = true;
    // "%" is encoded too, so text that is already encoded gets encoded again: "%20" becomes
    // "%2520", while a blank (0x20) becomes "%20".
    const bool unsafe = byte <= 0x20 || byte >= 0x7F || c == '%' || c == '"' || c == '<' || c == '>';
    if (!inQuery && unsafe) {
      result += '%';
      result += hex[byte >> 4];
      result += hex[byte & 0xF];
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace ws
