/*
 * Turns the text of theme values into strings, numbers, Booleans, colours and font styles. The
 * integer and Boolean parsers report unreadable text as an empty optional and leave the default to
 * the caller, while the colour and font style parsers raise an error ending in Where.
 */
#include "wizard/theme/ThemeValues.h"

#include <strings.h>

#include "platform/core/text/NumberText.h"
#include "platform/vcl/classes/IdentMap.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::wizard {

namespace {

bool SameText(std::string_view a, std::string_view b) {
  // The lengths are compared first, as strncasecmp alone would accept a mere prefix.
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string UnquoteThemeString(std::string_view value) {
  // The length test keeps a lone quote from being taken for both ends. Only one pair goes, and a
  // value of just two quotes becomes empty.
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::optional<int> ParseThemeInt(std::string_view value) { return win::TryStrToInt(value); }

std::optional<bool> ParseThemeBool(std::string_view value) {
  if (SameText(value, "True")) return true;
  if (SameText(value, "False")) return false;
  // Any number other than 0 is true, so "-1" is true and "0" is false.
  if (auto number = win::TryStrToInt(value)) return *number != 0;
  return std::nullopt;
}

vcl::TColor ParseThemeColor(std::string_view value, std::string_view Where) {
  // Names are tried before numbers.
  if (auto named = vcl::IdentToInt(value, vcl::ColorIdents())) return *named;
  if (auto number = win::TryStrToInt(value)) return *number;
  throw rt::EConvertError("'" + std::string(value) + "' is not a valid integer value" + std::string(Where));
}

vcl::TFontStyles ParseThemeFontStyle(std::string_view value, std::string_view Where) {
  if (value.size() < 2 || value.front() != '[' || value.back() != ']')
    throw rt::Exception("Invalid font style format: " + std::string(value) + std::string(Where));
  static constexpr std::pair<std::string_view, vcl::TFontStyle> kStyles[] = {
      {"fsBold", vcl::fsBold}, {"fsItalic", vcl::fsItalic}, {"fsUnderline", vcl::fsUnderline},
      {"fsStrikeOut", vcl::fsStrikeOut}};
  vcl::TFontStyles styles;
  std::string_view items = value.substr(1, value.size() - 2);
  while (!items.empty()) {
    std::size_t end = items.find_first_of(", \t");
    std::string_view item = Trim(items.substr(0, end));
    items = end == std::string_view::npos ? std::string_view{} : items.substr(end + 1);
    // In "[fsBold, fsItalic]" the comma ends the first item and the blank after it yields an empty
    // one, skipped here. Blanks alone therefore separate too, and "[]" gives no styles.
    if (item.empty()) continue;
    bool known = false;
    for (const auto& [name, style] : kStyles)
      if (SameText(item, name)) styles.Include(style), known = true;
    if (!known) throw rt::Exception("Invalid font style: " + std::string(item) + std::string(Where));
  }
  return styles;
}

}  // namespace quenor::wizard
