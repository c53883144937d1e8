#pragma once
// The test machine's registry as .reg text, read in this process: a check costs no program start.
#include <string>
#include <string_view>

#include "platform/core/settings/RegistryFile.h"

namespace quenor::test {

// The key with everything below it; empty when it cannot be opened (it is missing).
inline std::string ExportedKey(std::string_view key) {
  try {
    return win::ExportRegistry(key);
  } catch (const win::ERegFileError&) {
    return {};
  }
}

}  // namespace quenor::test
