#pragma once
// The demo product "Quenor Studio" as it ships, in two builds: each build's setup file (the installer
// with its 7z payload) and its offline package folder "Quenor Cache"; build 2's folder holds a delta
// patch from build 1 instead of its changed full package. Also a registry file posing what the product's
// extension expects of the machine. The same options give the same bytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/PayloadBuilder.h"
#include "tools/demo-product/DemoContent.h"

namespace quenor::tools {

struct TDemoProductOptions {
  // The installer program the setup files run; a copy without debug information is used.
  std::filesystem::path Installer;
  // The product's installer extension, shipped as "QuenorStudio.dll"; none when empty.
  std::filesystem::path Extension;
  // The delta library, shipped as "xdelta.dll" and used to make build 2's patch.
  std::filesystem::path XDelta;
  // Generated files for timing an installation; none by default.
  TDemoBulk Bulk;
  // Online builds: the maker's account portal, and the application registry the packages come from (the
  // description then asks for a sign-in); the packages go to "Registry Files" for the registry to serve.
  // Offline from "Quenor Cache" when empty.
  std::string Portal;
  std::string Registry;
  // The description declares preferences, so an uninstallation starts by asking what to remove.
  bool Preferences = false;
  // Changes each build's payload folder before it is packed, e.g. to pose a broken or missing file.
  std::function<void(const std::filesystem::path& Payload)> EditPayload;
  // How hard the setup files' payloads are compressed: tests that make products by the dozen take Fast.
  TPayloadPacking Packing = TPayloadPacking::Thorough;
};

// The payload is searched for in the setup file's first 64 MiB.
inline constexpr std::uintmax_t kMaxSetupProgramSize = 64ull << 20;

// Writes <Out>/build1, <Out>/build2 (each "QuenorInstaller" and "Quenor Cache") and <Out>/machine.reg.
// Failures raise std::runtime_error.
void MakeDemoProduct(const std::filesystem::path& Out, const TDemoProductOptions& Options);

// The product's version and the full version of a build.
inline constexpr const char* kDemoVersion = "24.1.0";
std::string DemoFullVersion(int Build);

}  // namespace quenor::tools
