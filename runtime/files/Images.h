#pragma once
// Finding the image file for a name in the product's image folders.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/text/EnumSet.h"

namespace rt {

enum class TImageLocation { ilRoot, ilButtons, ilDocImages, ilPlugins, ilHelp };
using TImageLocations = EnumSet<TImageLocation>;

// The screen's pixels per inch, which the user interface sets; 96 without one.
extern std::function<int()> ScreenPixelsPerInchProc;

// The name itself when it is empty or an existing file; else the first found of: the ".svg" file of
// that name, the double-scale "_x2" image (above 143 pixels per inch), the name itself, the last two
// also as ".png" and ".bmp", looked for in the product's image folders and the given locations. The
// name when none is found.
std::string FindImageFile(std::string_view name, TImageLocations locations);

// Forgets the kept list of the product tree's image folders.
void ResetImageFoldersForTesting();

}  // namespace rt
