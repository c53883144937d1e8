#pragma once
// Golden files of the web-service tests, under tests/data/webservices. With QUENOR_UPDATE_GOLDEN=1 in
// the environment a comparison writes the file instead, for a deliberate change of the wire form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ws::test {

inline std::string GoldenPath(const std::string& name) { return std::string(QUENOR_WEBSERVICES_DATA) + "/" + name; }

inline std::string GoldenText(const std::string& name) {
  std::ifstream file(GoldenPath(name), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void ExpectGolden(const std::string& actual, const std::string& name) {
  if (const char* update = std::getenv("QUENOR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(GoldenPath(name), std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(actual, GoldenText(name)) << "golden file " << name;
}

}  // namespace ws::test
