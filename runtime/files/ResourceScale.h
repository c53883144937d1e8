#pragma once
// The scale of the programs' images: double-size images above 143 pixels per inch (through
// ScreenPixelsPerInchProc, which the user interface sets).
#include <string>

namespace rt {

// More than 143 pixels per inch.
bool IsLargeFonts();
// 2 at large fonts, else 1.
int GetResourceScale();
// "_x2" at large fonts, else empty.
std::string GetResourceSuffix();

}  // namespace rt
