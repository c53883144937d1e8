#pragma once
// Reads of one theme's values with the host's failure statuses raised as exceptions: each answers
// nothing when the theme has no such value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/host/HostInterfaces.h"

namespace theming {

class TThemeReads {
 public:
  explicit TThemeReads(rt::IUITheme& theme) : theme_(theme) {}

  rt::IUITheme& Theme() const { return theme_; }
  std::optional<std::uint32_t> Color(std::string_view key, std::string_view state = {}) const;
  std::optional<std::uint32_t> CommonColor(std::string_view key) const;
  std::optional<std::int32_t> Integer(std::string_view key, std::string_view state = {}) const;
  bool Boolean(std::string_view key, std::string_view state, bool defaultValue) const;
  std::optional<std::string> Attribute(std::string_view key, std::string_view state,
                                       std::string_view attribute) const;
  // The attribute in the empty state as a decimal integer; `otherwise` when missing or not a number.
  int AttributeInt(std::string_view key, std::string_view attribute, int otherwise = 0) const;
  std::string HRID() const;
  std::string Name() const;

 private:
  rt::IUITheme& theme_;
};

// The class library's StrToIntDef: a decimal (or $hex) integer, else the default.
int StrToIntDef(std::string_view text, int defaultValue);

}  // namespace theming
