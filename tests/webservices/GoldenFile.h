#pragma once
// Golden files of the web-service tests, under tests/data/webservices (and of the tests that reuse them). With QUENOR_UPDATE_GOLDEN=1 in
// the environment a comparison writes the file instead, for a deliberate change of the wire form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ws::test {

inline std::string GoldenText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Compares with the file at a host path.
inline void ExpectGoldenFile(const std::string& actual, const std::string& path) {
  if (const char* update = std::getenv("QUENOR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(actual, GoldenText(path)) << "golden file " << path;
}

inline void ExpectGolden(const std::string& actual, const std::string& name) {
  ExpectGoldenFile(actual, std::string(QUENOR_WEBSERVICES_DATA) + "/" + name);
}

}  // namespace ws::test
