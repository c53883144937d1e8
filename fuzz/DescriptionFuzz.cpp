// The product description reader, and the writer on what it read.
#include "engine/schema/InstallationSchema.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace quenor;
  const std::string input = fuzz::WriteInput(Data, Size, "Installation.Release");
  return fuzz::Run([&] {
    engine::TInstallationSchema schema;
    schema.LoadFromFile(input);
    schema.SaveToFile("C:\\Fuzz\\Saved.Release");
    engine::TInstallationSchema reread;
    reread.LoadFromFile("C:\\Fuzz\\Saved.Release");
  });
}
