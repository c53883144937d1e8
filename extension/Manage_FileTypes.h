#pragma once
// The product's document types and URL protocols in the classes root, in the build's registry view.
#include <string>
#include <string_view>
#include <vector>

#include "engine/shared/QuenorInstallation.h"

namespace quenor::extension {

struct TDocumentFileType {
  std::string Extension;    // without the dot
  std::string ProgID;
  std::string Description;
  std::string Icon;         // relative to the programs folder
  std::string Command;      // "%QZV%" stands for the main executable
};

// The 141 types in their fixed order.
const std::vector<TDocumentFileType>& DocumentFileTypes();
// "SorvaneMidLayer1GerberData" -> "Sorvane Mid Layer 1 Gerber Data"; abbreviations and "3D" stay whole.
std::string DescriptionFromProgID(std::string_view progID);

void RegisterDocumentFileTypes(const engine::TQuenorProductInstallation& install, std::string_view mainExe);
// Removes the types whose open command starts a program in the build's programs folder.
void UnregisterDocumentFileTypes(const engine::TQuenorProductInstallation& install);
void RegisterURLProtocols(const engine::TQuenorProductInstallation& install, std::string_view exePath);

// The folder, with its trailing backslash, of the program an open command starts (quoted or not).
std::string CommandProgramFolder(std::string_view command);

}  // namespace quenor::extension
