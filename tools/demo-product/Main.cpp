// DemoProduct <folder> [-Version:<full version>] [-Extension:<library>] [-Driver:<program>]: a demo
// setup file and its offline package folder. The setup files run the engine driver of this build unless
// another program is given.
#include <exception>
#include <iostream>
#include <string>

#include "tools/demo-product/DemoProduct.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: DemoProduct <folder> [-Version:<full version>] [-Extension:<library>]\n";
    return 2;
  }
  quenor::tools::TDemoProductOptions options;
  options.Driver = QUENOR_ENGINE_DRIVER;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.starts_with("-Version:")) options.Version = argument.substr(9);
    else if (argument.starts_with("-Extension:")) options.Extension = argument.substr(11);
    else if (argument.starts_with("-Driver:")) options.Driver = argument.substr(8);
    else {
      std::cerr << "DemoProduct: unknown argument " << argument << "\n";
      return 2;
    }
  }
  try {
    quenor::tools::MakeDemoProduct(argv[1], options);
  } catch (const std::exception& e) {
    std::cerr << "DemoProduct: " << e.what() << "\n";
    return 1;
  }
  std::cout << argv[1] << "/QuenorInstaller.exe\n";
  return 0;
}
