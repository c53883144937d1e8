/*
 * Turns a theme's getters, with their status codes and output parameters, into optionals and plain
 * values. Each status goes through OleCheck before the found flag is looked at, so a failed call
 * raises and is not taken for a missing value. The reader holds just a reference, so the theme
 * must outlive it.
 */
#include "theming/parts/ThemeReads.h"

#include <charconv>

#include "platform/core/text/Text.h"

namespace theming {

using rt::OleCheck;

std::optional<std::uint32_t> TThemeReads::Color(std::string_view key, std::string_view state) const {
  std::uint32_t color = 0;
  std::int32_t found = 0;
  OleCheck(theme_.GetColor(key, state, color, found));
  // The flag decides, not the value: a stored 0 is a colour and is returned as such.
  if (!found) return std::nullopt;
  return color;
}

std::optional<std::uint32_t> TThemeReads::CommonColor(std::string_view key) const {
  std::uint32_t color = 0;
  std::int32_t found = 0;
  OleCheck(theme_.GetCommonColor(key, color, found));
  if (!found) return std::nullopt;
  return color;
}

std::optional<std::int32_t> TThemeReads::Integer(std::string_view key, std::string_view state) const {
  std::int32_t value = 0, found = 0;
  OleCheck(theme_.GetInteger(key, state, value, found));
  if (!found) return std::nullopt;
  return value;
}

bool TThemeReads::Boolean(std::string_view key, std::string_view state, bool defaultValue) const {
  std::int32_t value = 0;
  // There is no found flag here: the default goes along as -1 or 0 and the theme's answer is
  // taken, any nonzero value being true.
  OleCheck(theme_.GetBoolean(key, state, defaultValue ? -1 : 0, value));
  return value != 0;
}

std::optional<std::string> TThemeReads::Attribute(std::string_view key, std::string_view state,
                                                  std::string_view attribute) const {
  std::string value;
  std::int32_t found = 0;
  OleCheck(theme_.GetAttribute(key, state, attribute, value, found));
  if (!found) return std::nullopt;
  return value;
}

int TThemeReads::AttributeInt(std::string_view key, std::string_view attribute, int otherwise) const {
  auto text = Attribute(key, {}, attribute);
  return text ? StrToIntDef(*text, otherwise) : otherwise;
}

std::string TThemeReads::HRID() const {
  std::string value;
  OleCheck(theme_.GetHRID(value));
  return value;
}

std::string TThemeReads::Name() const {
  std::string value;
  OleCheck(theme_.GetName(value));
  return value;
}

int StrToIntDef(std::string_view text, int defaultValue) {
  text = win::Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // The sign stands before the dollar mark: "-$10" gives -16.
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return defaultValue;
  // Wider than the result because the sign is already cut off: "-2147483648" is read as
  // 2147483648, which an int cannot hold. The range test after negation then turns "$FFFFFFFF"
  // into the default.
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text must be a number, so "12px" gives the default and not 12.
  if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
  return static_cast<int>(value);
}

}  // namespace theming
