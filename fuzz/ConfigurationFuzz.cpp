// The installation configuration reader ("installationConfiguration" files).
#include "engine/schema/InstallationConfig.h"
#include "fuzz/FuzzSupport.h"

// Writes each fuzz input to a file on the fuzz machine and loads it into a fresh configuration
// object, where a standard exception counts as a normal result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace quenor;
  const std::string input = fuzz::WriteInput(Data, Size, "QuenorInstaller.cfg");
  return fuzz::Run([&] { engine::TInstallationConfiguration().LoadFromFile(input); });
}
