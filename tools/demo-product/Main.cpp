// DemoProduct [--help] --installer P [--extension P] [--xdelta P] [--bench] [--files N] [--per-folder M] [--large K]
// [--large-mb S] [--preferences] [--fast-packing] [--online PORTAL REGISTRY] OUT: the demo product's two builds
// (OUT/build1, OUT/build2, each a setup file and its "Quenor Cache") and OUT/machine.reg; --bench adds some 5,000
// small and 4 large files, --files N small files M to a folder and --large K files of S MB; with --online the setup
// files sign in at the portal and download from the application registry, whose files are each build's "Registry
// Files"; --fast-packing compresses the setup files' payloads quickly rather than small.
#include <charconv>
#include <exception>
#include <iostream>
#include <string>

#include "tools/demo-product/DemoProduct.h"

namespace {

constexpr const char* kUsage =
    "usage: DemoProduct --installer P [--extension P] [--xdelta P] [--bench] [--files N] [--per-folder M] "
    "[--large K] [--large-mb S] [--preferences] [--fast-packing] [--online PORTAL REGISTRY] OUT\n";

}  // namespace

int main(int argc, char** argv) {
  quenor::tools::TDemoProductOptions options;
#ifdef QUENOR_XDELTA_LIBRARY
  options.XDelta = QUENOR_XDELTA_LIBRARY;
#endif
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool counted = argument == "--files" || argument == "--per-folder" || argument == "--large" ||
                         argument == "--large-mb";
    const bool valued = counted || argument == "--installer" || argument == "--extension" || argument == "--xdelta";
    if (valued && i + 1 >= argc) {
      std::cerr << "DemoProduct: " << argument << " needs a value\n";
      return 2;
    }
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (counted) {
      const std::string value = argv[++i];
      int count = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
      if (error != std::errc() || end != value.data() + value.size() || count < 0) {
        std::cerr << "DemoProduct: " << argument << " needs a count, not " << value << "\n";
        return 2;
      }
      auto& bulk = options.Bulk;
      (argument == "--files" ? bulk.Files : argument == "--per-folder" ? bulk.PerFolder
                                          : argument == "--large"      ? bulk.Large
                                                                       : bulk.LargeMB) = count;
    } else if (argument == "--online") {
      if (i + 2 >= argc) {
        std::cerr << "DemoProduct: --online needs the portal and the registry address\n";
        return 2;
      }
      options.Portal = argv[++i];
      options.Registry = argv[++i];
    } else if (argument == "--installer") options.Installer = argv[++i];
    else if (argument == "--extension") options.Extension = argv[++i];
    else if (argument == "--xdelta") options.XDelta = argv[++i];
    else if (argument == "--bench") options.Bulk = quenor::tools::kDemoBenchBulk;
    else if (argument == "--preferences") options.Preferences = true;
    else if (argument == "--fast-packing") options.Packing = quenor::tools::TPayloadPacking::Fast;
    else if (!argument.starts_with("--") && out.empty()) out = argument;
    else {
      std::cerr << "DemoProduct: unknown argument " << argument << "\n" << kUsage;
      return 2;
    }
  }
  if (out.empty() || options.Installer.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    quenor::tools::MakeDemoProduct(out, options);
  } catch (const std::exception& e) {
    std::cerr << "DemoProduct: " << e.what() << "\n";
    return 1;
  }
  std::cout << out << "/build1/QuenorInstaller\n" << out << "/build2/QuenorInstaller\n";
  return 0;
}
