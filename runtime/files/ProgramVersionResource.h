#pragma once
// The fixed file version in a Windows program's version resource (the PE image's RT_VERSION).
#include <cstdint>
#include <optional>

#include "platform/core/files/FileHandle.h"

namespace rt {

// The file version with its most significant 32 bits in the high half; empty when the file is no
// program image or has no version resource.
std::optional<std::uint64_t> ReadFixedFileVersion(win::FileHandle& file);

}  // namespace rt
