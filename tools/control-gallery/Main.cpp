// ControlGallery <folder> [page ...]: pictures of the themed controls in their states, for people and tests to look at.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/vcl/forms/GuiApplication.h"
#include "tools/control-gallery/Gallery.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Usage: ControlGallery <folder> [page ...]\n");
    return 2;
  }
  std::vector<std::string> pages(argv + 2, argv + argc);
  try {
    vcl::EnsureGuiApplication();
    for (const auto& file : gallery::WriteGallery(argv[1], pages)) std::printf("%s\n", file.string().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ControlGallery: %s\n", error.what());
    return 1;
  }
  return 0;
}
