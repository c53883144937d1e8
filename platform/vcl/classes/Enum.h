#pragma once
// Enumerations whose members have names the form files and the property registry use: VCL_ENUM declares
// the enumeration, brings its members into the enclosing namespace (alTop rather than TAlign::alTop) and
// records their identifiers, which EnumToIdent and IdentToEnum read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/Text.h"

#define VCL_ENUM(Name, ...)      \
  enum class Name { __VA_ARGS__ }; \
  using enum Name;               \
  constexpr std::string_view EnumIdentifierList(Name) { return #__VA_ARGS__; }

namespace vcl {

template <class E>
concept NamedEnum = requires(E e) { EnumIdentifierList(e); };

namespace detail {
std::vector<std::string_view> SplitIdentifierList(std::string_view list);
}

// The members' identifiers in declaration order.
template <NamedEnum E>
const std::vector<std::string_view>& EnumIdentifiers() {
  static const std::vector<std::string_view> identifiers = detail::SplitIdentifierList(EnumIdentifierList(E{}));
  return identifiers;
}

template <NamedEnum E>
std::string_view EnumToIdent(E value) {
  const auto& identifiers = EnumIdentifiers<E>();
  auto index = static_cast<std::size_t>(value);
  return index < identifiers.size() ? identifiers[index] : std::string_view();
}

// Compared without regard to case, as the form files' identifiers are.
template <NamedEnum E>
std::optional<E> IdentToEnum(std::string_view ident) {
  const auto& identifiers = EnumIdentifiers<E>();
  for (std::size_t i = 0; i < identifiers.size(); ++i)
    if (win::SameText(identifiers[i], ident)) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace vcl
