/*
 * Derives image scale and file suffix from one resolution test: 143 gives 1, 144 gives 2, and an
 * unset routine counts as 96.
 */
#include "runtime/files/ResourceScale.h"

#include "runtime/files/Images.h"

namespace rt {

bool IsLargeFonts() { return (ScreenPixelsPerInchProc ? ScreenPixelsPerInchProc() : 96) > 143; }

int GetResourceScale() { return IsLargeFonts() ? 2 : 1; }

std::string GetResourceSuffix() { return IsLargeFonts() ? "_x2" : ""; }

}  // namespace rt
