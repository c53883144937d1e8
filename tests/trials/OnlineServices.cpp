// OnlineServices --installer P --xdelta P [--help-index ZIP] OUT: the demo product made online from the given
// installer into OUT, and the services it meets on the loopback (the portal, the application registry and the
// vault), for trials that run the installer as a process, as a person would. With --help-index the
// description asks for that help index, which the vault serves. Prints "setup <file>" and "package <file
// identifier>" for each package the install downloads, then serves until its standard input closes.
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/wizard/OnlineProduct.h"

namespace {

constexpr const char* kUsage = "usage: OnlineServices --installer P --xdelta P [--help-index ZIP] OUT\n";

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  quenor::tools::TDemoProductOptions options;
  std::string helpIndex, out;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool valued = argument == "--installer" || argument == "--xdelta" || argument == "--help-index";
    if (valued && i + 1 >= argc) {
      std::cerr << kUsage;
      return 2;
    }
    if (argument == "--installer") options.Installer = argv[++i];
    else if (argument == "--xdelta") options.XDelta = argv[++i];
    else if (argument == "--help-index") helpIndex = argv[++i];
    else out = argument;
  }
  if (options.Installer.empty() || options.XDelta.empty() || out.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    quenor::wizard::test::TOnlineProduct product;
    product.Paced().Open();
    if (!helpIndex.empty()) {
      std::ifstream in(helpIndex, std::ios::binary);
      product.Vault.ServeFile("/help/HelpID.zip", std::string(std::istreambuf_iterator<char>(in), {}));
      const std::string element =
          "<documentationHelpID>" + product.Vault.Server.Url("/help/HelpID.zip") + "</documentationHelpID>";
      options.EditPayload = [element](const fs::path& payload) {
        const fs::path description = payload / "Installation.Release";
        std::ifstream in(description, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        in.close();
        const std::size_t end = text.find("</settings>");
        if (end == std::string::npos) throw std::runtime_error("No settings in " + description.string());
        text.replace(end, 0, element);
        std::ofstream(description, std::ios::binary | std::ios::trunc) << text;
      };
    }
    const std::string setup = product.Make(options, out);
    std::cout << "setup " << setup << std::endl;
    for (const auto& entry : fs::directory_iterator(fs::path(out) / "build1" / "Registry Files")) {
      const std::string name = entry.path().stem().string();
      std::cout << "package " << name.substr(name.find('_') + 1) << std::endl;
    }
    for (std::string line; std::getline(std::cin, line);) {
    }
  } catch (const std::exception& error) {
    std::cerr << "OnlineServices: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
