#pragma once
// Makes the installer as it ships: the program image followed by its payload, a plain 7z archive made
// with Debian's 7-Zip from a folder. The installer finds the archive by its start header.
#include <filesystem>

namespace quenor::tools {

namespace fs = std::filesystem;

// How hard the payload's compressed block is packed: Thorough as it ships; Fast for setup files that a
// test makes by the dozen, which unpack the same at a few percent more size.
enum class TPayloadPacking { Thorough, Fast };

// A 7z archive of everything below ContentFolder, named relative to it, programs ("*.exe") stored
// uncompressed; an existing Archive is replaced.
void Make7zArchive(const fs::path& ContentFolder, const fs::path& Archive,
                   TPayloadPacking Packing = TPayloadPacking::Thorough);

// Writes Executable followed by the 7z archive of ContentFolder to Output, with Executable's permissions.
// Failures raise std::runtime_error.
void BuildPayloadExecutable(const fs::path& Executable, const fs::path& ContentFolder, const fs::path& Output,
                            TPayloadPacking Packing = TPayloadPacking::Thorough);

}  // namespace quenor::tools
