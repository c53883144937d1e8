#pragma once
// What a run starts or loads, held by its bytes: a file in memory (memfd) written once from the payload and then
// sealed against every write, growth and cut, so that no other program can change what is mapped or run, nor cut
// a file under a mapping (SIGBUS). Started from its descriptor (execveat) or loaded by it (/proc/self/fd/N), as
// a file the run holds (HeldFile.h).
#include <cstddef>
#include <string_view>

#include "platform/core/files/UniqueFd.h"

namespace win {

// A new, empty file in memory that may be sealed, named name for the loader's and the process list's words
// (close-on-exec). Empty with errno set.
UniqueFd CreateSealableFile(std::string_view name);
// Appends the whole of data; false with errno set.
bool WriteSealable(int file, const void* data, std::size_t size);
// Seals it whole: from now on nobody writes, grows, cuts or unseals it. False with errno set.
bool SealFile(int file);
// Whether the file open at file is sealed so.
bool IsSealedFile(int file);
// A sealed copy of the whole of source (open to read, read from its start). Empty with errno set.
UniqueFd SealedCopyOf(int source, std::string_view name);

}  // namespace win
