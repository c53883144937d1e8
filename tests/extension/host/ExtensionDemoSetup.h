#pragma once
// The demo product with the real extension, which the build made once for these tests: they only read it.
#include <filesystem>
#include <string>

namespace quenor::test {

// The setup file of build 1 or 2.
inline std::string ExtensionDemoSetup(int build) {
  return (std::filesystem::path(QUENOR_DEMO_PRODUCTS) / "extension" / ("build" + std::to_string(build)) /
          "QuenorInstaller")
      .string();
}

}  // namespace quenor::test
