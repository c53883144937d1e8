#pragma once
// A demo product as it ships: the setup file (the engine driver with its 7z payload) and the offline
// package folder "Quenor Cache" beside it.
#include <filesystem>
#include <string>

namespace quenor::tools {

struct TDemoProductOptions {
  // Major.minor.release.build; the build number becomes the description's product build.
  std::string Version = "24.1.0.100";
  // A library copied into the payload under its own name; none when empty.
  std::filesystem::path Extension;
  // The program the setup files run.
  std::filesystem::path Driver;
};

// Writes <Folder>/QuenorInstaller.exe and <Folder>/Quenor Cache/. Failures raise std::runtime_error.
void MakeDemoProduct(const std::filesystem::path& Folder, const TDemoProductOptions& Options);

}  // namespace quenor::tools
