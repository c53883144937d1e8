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

// Generated bulk for timing installations: Files small files of 2 to 5 KB, PerFolder to a folder, and
// Large files of LargeMB MB each.
struct TDemoBulk {
  int Files = 0;
  int PerFolder = 100;
  int Large = 0;
  int LargeMB = 48;
};

// The bulk of DemoProduct's --bench: about 5,000 small and a few large files, some 200 MB.
inline constexpr TDemoBulk kDemoBenchBulk{5000, 100, 4, 48};

// The packages of a build; build 2 changes only the "Program" package. Online builds add an example board
// of 600 KB, so that downloading it takes long enough to show its progress.
std::vector<TDemoPackage> DemoPackages(int Build, const TDemoBulk& Bulk, bool Online = false);

// A 24-bit BMP of one colour with a lighter band, so the theme's pictures are real pictures.
std::string DemoBitmap(int Width, int Height, unsigned Rgb);

// Writes the payload's files other than the description, the installer and the libraries.
void WriteDemoPayloadExtras(const std::filesystem::path& Payload);

void WriteText(const std::filesystem::path& File, const std::string& Text);

}  // namespace quenor::tools
