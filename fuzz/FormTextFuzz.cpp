// The text form of form files (layouts).
#include "fuzz/FuzzSupport.h"
#include "platform/vcl/classes/FormText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  return quenor::fuzz::Run([&] { vcl::ParseFormText(std::string_view(reinterpret_cast<const char*>(Data), Size)); });
}
