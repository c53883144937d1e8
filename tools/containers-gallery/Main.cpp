// ContainersGallery <folder>: pictures of the panels, tabs and editors, for people and tests to look at.
#include <cstdio>
#include <exception>

#include "platform/vcl/forms/GuiApplication.h"
#include "tools/GalleryArguments.h"
#include "tools/containers-gallery/ContainersGallery.h"

int main(int argc, char** argv) {
  constexpr const char* kUsage = "Usage: ContainersGallery <folder>\n";
  if (!gallery::ArgumentsKnown(argc, argv, kUsage)) return 2;
  if (argc != 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  try {
    vcl::EnsureGuiApplication();
    for (const auto& file : gallery::WriteContainersGallery(argv[1])) std::printf("%s\n", file.string().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ContainersGallery: %s\n", error.what());
    return 1;
  }
  return 0;
}
