// The record of an installed build: read as such, then what the analyser asks of it.
#include "engine/schema/InstallationSchema.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace quenor;
  const std::string input = fuzz::WriteInput(Data, Size, "Installed.Release");
  return fuzz::Run([&] {
    engine::TInstallationSchema schema;
    schema.LoadFromFile(input, {}, engine::TDescriptionSource::InstalledRecord);
    for (const engine::TInstallationPackage* package : schema.Packages()) package->HasValidPath();
    schema.Features().Enumerate([](engine::TInstallationFeature& feature) { feature.Name(); });
    schema.SaveToFile("C:\\Fuzz\\Saved.Release");
  });
}
