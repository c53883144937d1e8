#pragma once
// The XML namespace of the maker's application-registry and identity web services.
#include <string_view>

namespace ws {

inline constexpr std::string_view QuenorServicesNamespace = "http://services.quenor.com/";

}  // namespace ws
