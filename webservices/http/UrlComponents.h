#pragma once
// An address cracked into its parts, as the internet layer reports them.
#include <string>
#include <string_view>

namespace ws {

// The internet layer's scheme numbers from -2 upwards.
enum class TInternetSchemes { isPartial, isUnknown, isDefault, isFtp, isGopher, isHttp, isHttps, isFile, isNews, isMailTo };

struct ABSTRACT_URL_COMPONENTS {
  std::string Scheme;
  TInternetSchemes SchemeType = TInternetSchemes::isUnknown;
  std::string HostName;
  int Port = 0;
  std::string UserName;
  std::string Password;
  std::string UrlPath;
  // The query (with its "?") and fragment.
  std::string ExtraInfo;
};

// False for text that is not an absolute address.
bool CrackInternetUrl(std::string_view Url, ABSTRACT_URL_COMPONENTS& Components);
// Percent-encodes blanks, control and non-ASCII bytes and "%" before the query, as a browser would
// send the address; the query and fragment stay as they are.
std::string CanonicalizeInternetUrl(std::string_view Url);

}  // namespace ws
