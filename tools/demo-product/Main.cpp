// DemoProduct --installer P [--extension P] [--xdelta P] [--bench] [--preferences] [--online PORTAL REGISTRY] OUT:
// the demo product's two builds (OUT/build1, OUT/build2, each a setup file and its "Quenor Cache") and
// OUT/machine.reg; with --online the setup files sign in at the portal and download from the application registry,
// whose files are each build's "Registry Files".
#include <exception>
#include <iostream>
#include <string>

#include "tools/demo-product/DemoProduct.h"

int main(int argc, char** argv) {
  quenor::tools::TDemoProductOptions options;
#ifdef QUENOR_XDELTA_LIBRARY
  options.XDelta = QUENOR_XDELTA_LIBRARY;
#endif
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool valued = argument == "--installer" || argument == "--extension" || argument == "--xdelta";
    if (valued && i + 1 >= argc) {
      std::cerr << "DemoProduct: " << argument << " needs a value\n";
      return 2;
    }
    if (argument == "--online") {
      if (i + 2 >= argc) {
        std::cerr << "DemoProduct: --online needs the portal and the registry address\n";
        return 2;
      }
      options.Portal = argv[++i];
      options.Registry = argv[++i];
    } else if (argument == "--installer") options.Installer = argv[++i];
    else if (argument == "--extension") options.Extension = argv[++i];
    else if (argument == "--xdelta") options.XDelta = argv[++i];
    else if (argument == "--bench") options.Bench = true;
    else if (argument == "--preferences") options.Preferences = true;
    else if (!argument.starts_with("--") && out.empty()) out = argument;
    else {
      std::cerr << "DemoProduct: unknown argument " << argument << "\n";
      return 2;
    }
  }
  if (out.empty() || options.Installer.empty()) {
    std::cerr << "usage: DemoProduct --installer P [--extension P] [--xdelta P] [--bench] [--preferences] "
                 "[--online PORTAL REGISTRY] OUT\n";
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
