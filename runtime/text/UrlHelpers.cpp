#include "runtime/text/UrlHelpers.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"

namespace rt {

namespace {

constexpr std::string_view kEscaped = " \"#%&*+/;<=>?@[]^`{|}~";

std::string Unescape(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && win::HexDigitValue(text[i + 1]) >= 0 && win::HexDigitValue(text[i + 2]) >= 0) {
      result += static_cast<char>(win::HexDigitValue(text[i + 1]) * 16 + win::HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::uint16_t DefaultPort(std::string_view scheme) {
  if (win::SameText(scheme, "http")) return 80;
  if (win::SameText(scheme, "https")) return 443;
  if (win::SameText(scheme, "ftp")) return 21;
  return 0;
}

// The address branch is anchored together with the local part, so a local part with a blank cannot
// slip through on an IP address; a hyphen in a class comes last, as PCRE2 requires after \w or \s.
constexpr const char* kEmailPattern =
    R"(^(("[\w\s-]+")|([\w+-]+(?:\.[\w+-]+)*)|("[\w\s-]+")([\w-]+(?:\.[\w-]+)*)))"
    R"(((@((?:[\w-]+\.)*\w[\w-]{0,63})\.([a-z]{2,63}(?:\.[a-z]{2})?))|)"
    R"((@\[?((25[0-5]\.|2[0-4][0-9]\.|1[0-9]{2}\.|[0-9]{1,2}\.))((25[0-5]|2[0-4][0-9]|1[0-9]{2}|[0-9]{1,2})\.){2})"
    R"((25[0-5]|2[0-4][0-9]|1[0-9]{2}|[0-9]{1,2})\]?))$)";

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

pcre2_code* EmailExpression() {
  static const std::unique_ptr<pcre2_code, CodeDeleter> code([] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kEmailPattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset,
                         nullptr);
  }());
  return code.get();
}

// Quotes, brackets and "|" do not end it: a careless password may hold them, and hiding too much (the
// next item of a "|" list up to its last "@") is the safer mistake.
bool EndsAuthority(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '/'; }

bool IsLetter(char c) { return win::AsciiUpper(c) >= 'A' && win::AsciiUpper(c) <= 'Z'; }

bool IsSchemeCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// A URL scheme's name: a letter, then letters, digits, "+", "-" and ".".
bool IsScheme(std::string_view text) {
  return !text.empty() && IsLetter(text.front()) && std::all_of(text.begin(), text.end(), IsSchemeCharacter);
}

// The scheme characters just before the ":" at colon.
std::string_view SchemeNameBefore(std::string_view text, std::size_t colon) {
  std::size_t start = colon;
  while (start > 0 && IsSchemeCharacter(text[start - 1])) --start;
  return text.substr(start, colon - start);
}

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// Where the user information of a text that is one address begins: after its scheme's ":" and slashes,
// or at its start when no slash follows a scheme, as libcurl then reads the scheme as the user's name.
std::size_t UserInformationStart(std::string_view address) {
  const std::size_t scheme = address.find_first_not_of(" \t");
  const std::size_t colon = address.find(':', scheme);
  if (colon == std::string_view::npos || colon + 1 == address.size() || !IsSlash(address[colon + 1]) ||
      !IsScheme(address.substr(scheme, colon - scheme)))
    return 0;
  std::size_t start = colon + 1;
  while (start < address.size() && IsSlash(address[start])) ++start;
  return start;
}

// The address with all from start up to the "@" at at masked; as it stands when there is no such "@".
std::string MaskedBetween(std::string_view address, std::size_t start, std::size_t at) {
  if (at == std::string_view::npos || at < start) return std::string(address);
  return std::string(address.substr(0, start)).append("***").append(address.substr(at));
}

}  // namespace

std::string MaskUrlCredentials(std::string_view text) {
  std::string masked;
  std::size_t copied = 0;
  for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon)) {
    std::size_t start = colon + 1;
    // Without a slash only a scheme's name before the ":" makes an address ("http:u:pw@host", "ann:pw@host"),
    // never a drive's "C:\" or a time's "10:30".
    if (start >= text.size() ||
        (text[start] != '/' && (text[start] == '\\' || !IsScheme(SchemeNameBefore(text, colon))))) {
      colon = start;
      continue;
    }
    // libcurl takes one to three slashes after the scheme; more are masked too, as the safer mistake.
    while (start < text.size() && text[start] == '/') ++start;
    std::size_t end = start;
    while (end < text.size() && !EndsAuthority(text[end])) ++end;
    const std::size_t at = text.substr(start, end - start).rfind('@');
    if (at != std::string_view::npos) {
      masked.append(text.substr(copied, start - copied)).append("***");
      copied = start + at;
    }
    // The ":" before the "/" that ended it may begin the next address's ":/".
    colon = end > start ? end - 1 : end;
  }
  return masked.append(text.substr(copied));
}

std::string MaskAddressCredentials(std::string_view address) {
  const std::size_t start = UserInformationStart(address);
  return MaskedBetween(address, start, address.substr(0, address.find('/', start)).rfind('@'));
}

std::string MaskProxyCredentials(std::string_view proxy) {
  // A proxy has no path: a "/" before the last "@" is the password's.
  return MaskedBetween(proxy, UserInformationStart(proxy), proxy.rfind('@'));
}

std::string EscapeURL(std::string_view s) {
  std::string result;
  for (char c : s) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126 || kEscaped.find(c) != std::string_view::npos) result += Format("%%%.2x", {byte});
    else result += c;
  }
  return result;
}

bool CrackURL(std::string_view url, std::string& scheme, std::string& host, std::uint16_t& port, std::string& path) {
  scheme.clear();
  host.clear();
  path.clear();
  port = 0;
  auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0 || colon >= 32) return false;
  std::string_view rest = url.substr(colon + 3);
  auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view hostPart = authority;
  std::string_view portPart;
  if (authority.starts_with('[')) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    hostPart = authority.substr(0, close + 1);
    if (close + 1 < authority.size() && authority[close + 1] == ':') portPart = authority.substr(close + 2);
  } else if (auto sep = authority.rfind(':'); sep != std::string_view::npos) {
    hostPart = authority.substr(0, sep);
    portPart = authority.substr(sep + 1);
  }
  std::string_view urlPath = tail.substr(0, tail.find_first_of("?#"));
  if (hostPart.empty() || hostPart.size() >= 256 || urlPath.size() >= 2048) return false;
  std::uint16_t number = DefaultPort(url.substr(0, colon));
  if (!portPart.empty()) {
    auto [end, error] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), number);
    if (error != std::errc() || end != portPart.data() + portPart.size()) return false;
  }
  scheme = std::string(url.substr(0, colon));
  host = Unescape(hostPart);
  port = number;
  path = Unescape(urlPath);
  return true;
}

bool IsValidEmail(std::string_view s) {
  pcre2_code* code = EmailExpression();
  if (!code || s.empty()) return false;
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
  int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0, 0, match.get(), nullptr);
  return result > 0;
}

}  // namespace rt
