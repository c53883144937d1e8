#pragma once
// The installed .NET Framework 4 release, as its set-up records it.
#include <cstdint>

namespace quenor::extension {

inline constexpr const char* kNetFramework4Key = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full";

// "Release" when "Install" is 1; -1 in every other case.
std::int32_t GetNetFramework4Release();
bool IsNetFramework48Installed();

}  // namespace quenor::extension
