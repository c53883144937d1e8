#pragma once
// What the demo product's builds hold: packages of generated files and the payload's other files.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quenor::tools {

struct TDemoPackage {
  std::string Name;
  std::string Feature;
  // Entry names with their base folder first ("Application\...", "VornDocs\...", "VornSettings\...").
  std::vector<std::pair<std::string, std::string>> Files;
};

// The packages of a build; build 2 changes only the "Program" package. Online builds add an example board
// of 600 KB, so that downloading it takes long enough to show its progress.
std::vector<TDemoPackage> DemoPackages(int Build, bool Bench, bool Online = false);

// A 24-bit BMP of one colour with a lighter band, so the theme's pictures are real pictures.
std::string DemoBitmap(int Width, int Height, unsigned Rgb);

// Writes the payload's files other than the description, the installer and the libraries.
void WriteDemoPayloadExtras(const std::filesystem::path& Payload);

void WriteText(const std::filesystem::path& File, const std::string& Text);

}  // namespace quenor::tools
