/*
 * Reads a file into lines and tests whether a shared library is already loaded.
 */
#include "tests/engine/ProductTestSupport.h"

#include <dlfcn.h>

#include <fstream>

namespace quenor::engine::test {

std::vector<std::string> ReadLines(const std::string& hostFile) {
  std::vector<std::string> lines;
  std::ifstream in(hostFile);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool LibraryLoaded(const std::string& hostFile) {
  void* handle = dlopen(hostFile.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  // A successful RTLD_NOLOAD probe loads nothing but still adds a reference, which must be dropped
  // here.
  dlclose(handle);
  return true;
}

}  // namespace quenor::engine::test
