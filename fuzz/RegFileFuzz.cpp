// The ".reg" reader, applied to the fuzz machine's registry.
#include "fuzz/FuzzSupport.h"
#include "platform/core/settings/RegistryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  quenor::fuzz::UseFuzzMachine();
  return quenor::fuzz::Run([&] { win::ImportRegistry(std::string_view(reinterpret_cast<const char*>(Data), Size)); });
}
