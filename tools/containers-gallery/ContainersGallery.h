#pragma once
// Pictures of the panels, tabs and editors in their looks and states at 96 and 192 pixels per inch.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/forms/TCustomForm.h"

namespace gallery {

// Pixel sizes of a page at 96 pixels per inch, scaled to the page's density.
struct TScale {
  int ppi;
  int operator()(int pixels) const { return vcl::MulDiv(pixels, ppi, 96); }
};

// One picture: the class it shows, the state, its size at 96 pixels per inch, what puts it together and
// the look it is drawn in (2 the style services, 1 the own bitmap look, 0 classic).
struct TShot {
  std::string className;
  std::string state;
  int width;
  int height;
  std::function<void(vcl::TCustomForm& form, const TScale& s)> build;
  int look = 2;
};

void UseFont(vcl::TControl& control, const TScale& s);
std::vector<TShot> TreeListShots();
std::vector<TShot> EditorShots();
std::vector<TShot> ButtonShots();
std::vector<TShot> TabShots();
std::vector<TShot> PanelShots();
std::vector<TShot> PageControlShots();
std::vector<TShot> SectionShots();
std::vector<TShot> TrackShots();
std::vector<TShot> ListShots();

// Writes <Class>-<state>-<96|192>.png for every shot and gallery.txt (file, class, size per line);
// returns the files written.
std::vector<std::filesystem::path> WriteContainersGallery(const std::filesystem::path& folder);

}  // namespace gallery
