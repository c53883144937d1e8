#pragma once
// The program image at the start of a file, as far as what is appended to a program (an installer's
// payload) needs to know it.
#include <cstdint>

#include "platform/core/files/FileHandle.h"

namespace win {

// The offset just past the last byte of the program image the file begins with: whatever a program
// carries appended to it lies from here on. 0 when the file does not begin with a program of this host
// or its headers point past the file's end. Leaves the file position unspecified.
std::uint64_t ProgramImageEnd(FileHandle& file);

}  // namespace win
