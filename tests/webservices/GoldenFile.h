#pragma once
// Golden files of the web-service tests, under tests/data/webservices (and of the tests that reuse them). They
// are written by hand from the wire form the services expect. With QUENOR_UPDATE_GOLDEN=1 in the environment a
// comparison writes the file instead, for a deliberate change made locally; under CI (CI=true) the switch is
// refused and a missing file fails loudly, so that no run ever rewrites or invents a golden file.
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

inline bool EnvironmentSays(const char* name, const char* value) {
  const char* set = std::getenv(name);
  return set && std::string(set) == value;
}

// Compares with the file at a host path.
inline void ExpectGoldenFile(const std::string& actual, const std::string& path) {
  const bool underCI = EnvironmentSays("CI", "true");
  if (EnvironmentSays("QUENOR_UPDATE_GOLDEN", "1")) {
    if (underCI) {
      ADD_FAILURE() << "QUENOR_UPDATE_GOLDEN is refused under CI; golden file " << path << " was not rewritten";
    } else {
      std::ofstream(path, std::ios::binary) << actual;
      return;
    }
  }
  if (!std::ifstream(path, std::ios::binary)) {
    ADD_FAILURE() << "missing golden file " << path << (underCI ? " (CI never writes one)" : "");
    return;
  }
  EXPECT_EQ(actual, GoldenText(path)) << "golden file " << path;
}

inline void ExpectGolden(const std::string& actual, const std::string& name) {
  ExpectGoldenFile(actual, std::string(QUENOR_WEBSERVICES_DATA) + "/" + name);
}

}  // namespace ws::test
