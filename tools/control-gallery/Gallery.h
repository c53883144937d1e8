#pragma once
// Pages of the themed controls in their states, drawn in each draw mode at 96 and 192 pixels per inch.
#include <filesystem>
#include <string>
#include <vector>

namespace gallery {

// Writes <Class>-mode<0|1|2>-<96|192>.png for every page (or only the pages and pictures named, a picture
// by its name without ".png") into the folder;
// returns the files written. The draw modes are posed on a temporary machine, removed afterwards.
std::vector<std::filesystem::path> WriteGallery(const std::filesystem::path& folder,
                                                const std::vector<std::string>& pages = {});

// Where ShowPage puts its window on the screen.
constexpr int kShownLeft = 100;
constexpr int kShownTop = 100;

// Shows the page (themed, 96 pixels per inch) in a real window at (kShownLeft, kShownTop), then writes
// <Class>-shown.png, taken from the screen, and <Class>-painted.png, the form's own painting; returns both.
std::vector<std::filesystem::path> ShowPage(const std::filesystem::path& folder, const std::string& page);

}  // namespace gallery
