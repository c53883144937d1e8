#pragma once
#include <string>
#include <string_view>

namespace rt {

// The class library's Trim: characters up to and including the blank (control characters too) go at
// both ends.
std::string Trim(std::string_view text);

}  // namespace rt
