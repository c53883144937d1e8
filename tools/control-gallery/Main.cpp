// ControlGallery <folder> [page|picture ...]: pictures of the themed controls in their states, for people and tests to look at.
// ControlGallery --shown <folder> <page ...>: each page in a real window, from the screen and as painted.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/vcl/forms/GuiApplication.h"
#include "tools/control-gallery/Gallery.h"
#include "tools/GalleryArguments.h"

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "Usage: ControlGallery <folder> [page|picture ...]\n       ControlGallery --shown <folder> <page ...>\n";
  if (!gallery::ArgumentsKnown(argc, argv, kUsage, {"--shown"})) return 2;
  if (argc < 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  const bool shown = std::string(argv[1]) == "--shown";
  if (shown && argc < 4) {
    std::fprintf(stderr, "Usage: ControlGallery --shown <folder> <page ...>\n");
    return 2;
  }
  std::vector<std::string> pages(argv + 2, argv + argc);
  try {
    vcl::EnsureGuiApplication();
    if (shown) {
      for (int page = 3; page < argc; ++page)
        for (const auto& file : gallery::ShowPage(argv[2], argv[page])) std::printf("%s\n", file.string().c_str());
      return 0;
    }
    for (const auto& file : gallery::WriteGallery(argv[1], pages)) std::printf("%s\n", file.string().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ControlGallery: %s\n", error.what());
    return 1;
  }
  return 0;
}
