#pragma once
// GetTempFileName with unique number 0: creates a new empty file "<folder>\<prefix><hex>.tmp" (the first
// three characters of prefix) and returns its full name; empty with the last error set on failure.
#include <string>
#include <string_view>

namespace win {

std::string GetTempFileName(std::string_view folder, std::string_view prefix);

}  // namespace win
