/*
 * Formats sizes and numbers, reads delimited fields and versions, and takes URLs apart. The URL
 * functions share ParseUrl, which splits the text first, then decodes percent escapes and checks
 * lengths; ReplaceUrlScheme works on the raw text instead. Number texts meant for storage use a
 * dot whatever the locale, while byte sizes use the user's decimal separator. Bad input mostly
 * gives an empty or zero result, but StrToFloatDot throws.
 */
#include "engine/InstallerHelpers.h"

#include <charconv>
#include <cmath>

#include "platform/core/DateTimeFormat.h"
#include "platform/core/Guid.h"
#include "platform/core/Text.h"
#include "runtime/Exception.h"

namespace quenor::engine {
namespace {

// Strips control characters such as tabs and line ends as well as blanks.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// The class library's integer reading: leading blanks and a sign allowed, nothing after the digits.
bool TryStrToInt(std::string_view text, int& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // std::from_chars accepts a minus sign but not a plus, so the plus is removed first.
  if (text.starts_with('+')) text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "12a"; a number too large for int fails through
  // the error code.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [sign] digits [. digits] [(e|E) [sign] digits], with at least one mantissa digit.
bool IsFloatText(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on either side of the point will do: "5." and ".5" pass, "." does not.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// Decodes in one pass, so "%2541" becomes "%41" and is not decoded again. An incomplete or
// non-hexadecimal escape stays as it is.
std::string DecodeEscapes(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// Strictly less, which leaves room for the terminating null: 32 characters hold at most 31 UTF-16
// units.
bool FitsBuffer(std::string_view part, std::size_t bufferChars) { return win::Utf16Length(part) < bufferChars; }

int DefaultPort(std::string_view scheme) {
  if (win::SameText(scheme, "http")) return 80;
  if (win::SameText(scheme, "https")) return 443;
  if (win::SameText(scheme, "ftp")) return 21;
  if (win::SameText(scheme, "gopher")) return 70;
  return 0;
}

bool IsSchemeText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return false;
  return true;
}

struct UrlParts {
  std::string scheme, host, path;
  int port = 0;
};

// The system parser's buffers: 32 characters of scheme, 256 of host, 128 each of user name and password,
// 2048 of path and 1024 of query and fragment; a part that does not fit fails the whole parse.
bool ParseUrl(std::string_view url, UrlParts& parts) {
  auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || !IsSchemeText(url.substr(0, schemeEnd))) return false;
  std::string_view scheme = url.substr(0, schemeEnd);
  std::string_view rest = url.substr(schemeEnd + 3);
  auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view pathAndExtra = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);

  std::string_view user, password;
  // The last "@" ends the credentials, so "u:p@q@host" gives user "u", password "p@q" and host
  // "host".
  if (auto at = authority.rfind('@'); at != std::string_view::npos) {
    std::string_view credentials = authority.substr(0, at);
    auto colon = credentials.find(':');
    user = credentials.substr(0, colon);
    password = colon == std::string_view::npos ? "" : credentials.substr(colon + 1);
    authority = authority.substr(at + 1);
  }
  int port = DefaultPort(scheme);
  std::string_view host = authority;
  // A colon with a "]" after it belongs to a bracketed IPv6 address. "[::1]" therefore has no
  // port, while "[::1]:8080" splits after the bracket.
  if (auto colon = authority.rfind(':');
      colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view portText = authority.substr(colon + 1);
    // An empty port, as in "host:", keeps the scheme's default.
    if (!portText.empty()) {
      auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
      if (error != std::errc() || end != portText.data() + portText.size() || port < 0 || port > 65535) return false;
    }
  }
  auto extraStart = pathAndExtra.find_first_of("?#");
  std::string_view path = pathAndExtra.substr(0, extraStart);
  std::string_view extra = extraStart == std::string_view::npos ? "" : pathAndExtra.substr(extraStart);

  // Decoding waits until the URL is split, so an escaped "%2F" or "%40" cannot act as a separator.
  parts.scheme = DecodeEscapes(scheme);
  parts.host = DecodeEscapes(host);
  parts.path = DecodeEscapes(path);
  parts.port = port;
  // The parts are already filled in when a length check fails, so callers must discard them on
  // false. User, password and extra are only measured, not returned.
  return FitsBuffer(parts.scheme, 32) && FitsBuffer(parts.host, 256) && FitsBuffer(DecodeEscapes(user), 128) &&
         FitsBuffer(DecodeEscapes(password), 128) && FitsBuffer(parts.path, 2048) &&
         FitsBuffer(DecodeEscapes(extra), 1024);
}

// The class library's fixed-point form with 4 significant digits, in the user's locale; a value with
// more integral digits than that takes the scientific form.
std::string FormatFixed4(double value, int decimals) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, end);
  // Counts the characters before the point: 20000 has five and becomes "2.000E+04".
  if (text.find('.') == std::string::npos ? text.size() > 4 : text.find('.') > 4) {
    auto [sciEnd, sciError] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 3);
    text.assign(buffer, sciEnd);
    text[text.find('e')] = 'E';
  }
  if (auto point = text.find('.'); point != std::string::npos) text[point] = win::FormatSettings().DecimalSeparator;
  return text;
}

}  // namespace

// Moves to the next unit only above 1024, so 1024 stays "1024 B" while 1536 becomes 1.5 KB. Values
// below 10 get one decimal, larger ones none, and GB is the last unit however large the size.
std::string FormatByteSize(std::int64_t size) {
  static constexpr const char* units[] = {" B", " KB", " MB", " GB"};
  double value = static_cast<double>(size);
  int unit = 0;
  while (unit < 3 && value > 1024) {
    value /= 1024;
    ++unit;
  }
  if (unit == 0) return std::to_string(std::llround(value)) + units[0];
  return FormatFixed4(value, value < 10 ? 1 : 0) + units[unit];
}

// Returns an empty string when no GUID could be created.
std::string NewGUIDString() {
  auto guid = win::CreateGUID();
  return guid ? win::GUIDToString(*guid) : std::string();
}

// Fields count from 1, and a lower index is taken as 1: field 2 of "1.2.3" is "2". An index past
// the last field gives an empty string.
std::string GetDelimitedField(std::string_view text, int index, char separator) {
  if (index < 1) index = 1;
  for (int field = 1;; ++field) {
    auto end = text.find(separator);
    if (field == index) return std::string(text.substr(0, end));
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
}

// Writes up to 15 significant digits and shortens the exponent: "1e+20" becomes "1E20" and
// "1.5e-07" becomes "1.5E-7".
std::string FloatToStrDot(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, end);
  auto e = text.find('e');
  if (e == std::string::npos) return text;
  std::string_view exponent = std::string_view(text).substr(e + 1);
  std::string sign = exponent.starts_with('-') ? "-" : "";
  if (exponent.starts_with('-') || exponent.starts_with('+')) exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  return text.substr(0, e) + "E" + sign + std::string(exponent);
}

double StrToFloatDot(std::string_view text) {
  std::string_view number = Trim(text);
  // The check keeps out "inf" and "nan", which std::from_chars would accept. A value out of range,
  // such as "1e999", passes it but fails the conversion and throws.
  if (IsFloatText(number)) {
    if (number.starts_with('+')) number.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc() && end == number.data() + number.size()) return value;
  }
  throw rt::EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

void CrackUrl(std::string_view url, std::string& scheme, std::string& host, int& port, std::string& path) {
  UrlParts parts;
  // Resets everything on failure, so the caller gets empty strings and port 0 instead of a partial
  // result.
  if (!ParseUrl(url, parts)) parts = {};
  scheme = parts.scheme;
  host = parts.host;
  port = parts.port;
  path = parts.path;
}

std::string GetUrlScheme(std::string_view url) {
  UrlParts parts;
  return ParseUrl(url, parts) ? parts.scheme : std::string();
}

std::string ReplaceUrlScheme(std::string_view url, std::string_view scheme) {
  auto separator = url.find("://");
  if (separator == std::string_view::npos || win::SameText(url.substr(0, separator), scheme)) return std::string(url);
  return std::string(scheme) + std::string(url.substr(separator));
}

// If the reference URL cannot be parsed, the URL keeps its own scheme.
std::string ApplyUrlScheme(std::string_view referenceUrl, std::string_view url) {
  if (referenceUrl.empty() || url.empty()) return std::string(url);
  std::string scheme = GetUrlScheme(referenceUrl);
  return scheme.empty() ? std::string(url) : ReplaceUrlScheme(url, scheme);
}

bool SameUrlHost(std::string_view url1, std::string_view url2) {
  UrlParts parts1, parts2;
  if (!ParseUrl(url1, parts1)) parts1 = {};
  if (!ParseUrl(url2, parts2)) parts2 = {};
  return win::SameText(parts1.host, parts2.host);
}

// Returns -1 for anything but a hexadecimal digit; callers test for a negative value.
int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  c = win::AsciiUpper(c);
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

int VersionPart(std::string_view text, int index) {
  int value = 0;
  return TryStrToInt(GetDelimitedField(Trim(text), index, '.'), value) ? value : 0;
}

// Only the sign of the result matters. Parts compare as numbers, so "1.10" is above "1.9", and
// parts after the fourth are ignored. An empty version ranks below any other, even "0".
int CompareVersions(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return a.empty() ? (b.empty() ? 0 : -1) : 1;
  for (int index = 1; index <= 4; ++index) {
    int difference = VersionPart(a, index) - VersionPart(b, index);
    if (difference != 0) return difference;
  }
  return 0;
}

}  // namespace quenor::engine
