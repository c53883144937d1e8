// PayloadBuilder <program> <payload folder> <output>: the installer with its payload appended.
#include <exception>
#include <iostream>

#include "tools/PayloadBuilder.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: PayloadBuilder <program> <payload folder> <output>\n";
    return 2;
  }
  try {
    quenor::tools::BuildPayloadExecutable(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "PayloadBuilder: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
