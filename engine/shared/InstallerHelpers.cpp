/*
 * Small conversions for sizes, identifiers, delimited fields, numbers, URLs and version numbers.
 * The functions hold no state of their own. The URL functions that need a scheme or host go
 * through CrackUrl, and the version comparison reads its numbers field by field through
 * GetDelimitedField.
 */
#include "engine/shared/InstallerHelpers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text/DateTimeFormat.h"
#include "platform/core/text/FloatText.h"
#include "platform/core/text/Guid.h"
#include "platform/core/text/Text.h"
#include "runtime/text/NumberText.h"
#include "runtime/text/UrlHelpers.h"

namespace quenor::engine {
namespace {

// The class library's fixed-point form with 4 significant digits, in the user's locale; a value with
// more integral digits than that takes the exponent form.
std::string FormatFixed4(double value, int decimals) {
  const char separator = win::FormatSettings().DecimalSeparator;
  std::string text = win::FloatToTextFixed(value, decimals, separator);
  // Counts the characters before the separator; with 0 decimals there is none, find gives npos and
  // min falls back to the whole length. "1024" still fits, while 12345 takes the exponent form.
  if (std::min(text.find(separator), text.size()) > 4) return win::FloatToTextExponent(value, 4, 2, separator);
  return text;
}

}  // namespace

std::string FormatByteSize(std::int64_t size) {
  static constexpr const char* units[] = {" B", " KB", " MB", " GB"};
  double value = static_cast<double>(size);
  int unit = 0;
  // Strictly greater, so 1024 stays "1024 B", while 1536 becomes 1.5 and then "1.5 KB" with the
  // locale's separator. Negative sizes stay in bytes.
  while (unit < 3 && value > 1024) {
    value /= 1024;
    ++unit;
  }
  if (unit == 0) return std::to_string(std::llround(value)) + units[0];
  return FormatFixed4(value, value < 10 ? 1 : 0) + units[unit];
}

std::string NewGUIDString() {
  auto guid = win::CreateGUID();
  return guid ? win::GUIDToString(*guid) : std::string();
}

// Fields count from 1, and a lower index reads the first. "10.0.7" with index 3 gives "7"; an
// index past the last field gives an empty text, just as an empty field does.
std::string GetDelimitedField(std::string_view text, int index, char separator) {
  if (index < 1) index = 1;
  for (int field = 1;; ++field) {
    auto end = text.find(separator);
    if (field == index) return std::string(text.substr(0, end));
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
}

std::string FloatToStrDot(double value) { return win::FloatToTextGeneral(value); }

double StrToFloatDot(std::string_view text) { return rt::StrToFloat(text); }

void CrackUrl(std::string_view url, std::string& scheme, std::string& host, int& port, std::string& path) {
  std::uint16_t number = 0;
  rt::CrackURL(url, scheme, host, number, path);
  port = number;
}

std::string GetUrlScheme(std::string_view url) {
  std::string scheme, host, path;
  int port = 0;
  CrackUrl(url, scheme, host, port, path);
  return scheme;
}

std::string ReplaceUrlScheme(std::string_view url, std::string_view scheme) {
  auto separator = url.find("://");
  if (separator == std::string_view::npos || win::SameText(url.substr(0, separator), scheme)) return std::string(url);
  return std::string(scheme) + std::string(url.substr(separator));
}

std::string ApplyUrlScheme(std::string_view referenceUrl, std::string_view url) {
  if (referenceUrl.empty() || url.empty()) return std::string(url);
  std::string scheme = GetUrlScheme(referenceUrl);
  return scheme.empty() ? std::string(url) : ReplaceUrlScheme(url, scheme);
}

// Scheme, port and path are ignored; the second call simply overwrites them.
bool SameUrlHost(std::string_view url1, std::string_view url2) {
  std::string scheme, host1, host2, path;
  int port = 0;
  CrackUrl(url1, scheme, host1, port, path);
  CrackUrl(url2, scheme, host2, port, path);
  return win::SameText(host1, host2);
}

int VersionPart(std::string_view text, int index) {
  return rt::TryStrToInt(GetDelimitedField(win::Trim(text), index, '.')).value_or(0);
}

int CompareVersions(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return a.empty() ? (b.empty() ? 0 : -1) : 1;
  for (int index = 1; index <= 4; ++index) {
    int difference = VersionPart(a, index) - VersionPart(b, index);
    if (difference != 0) return difference;
  }
  return 0;
}

}  // namespace quenor::engine
