#pragma once
// The exports of the delta library: two on buffers, two on files, and where its program comes from. Sizes are 64-bit; 0 is success, 28 means the result did not fit in
// output_size_max bytes (output_size then holds the size it needs when that is known, else 0: the result is
// counted as it is made and never made beyond output_size_max), and any other result leaves a
// zero-terminated message in error_msg. The flags word is accepted and changes nothing. A buffer that is a
// mapping of a whole file is read from that file instead of being copied.
#include <cstdint>

extern "C" {

// Writes to output the patch that turns source (the old data) into input (the new data).
int xdelta_encode_memory(const std::uint8_t* input, std::uint64_t input_size, const std::uint8_t* source,
                         std::uint64_t source_size, std::uint8_t* output, std::uint64_t* output_size,
                         std::uint64_t output_size_max, int flags, char* error_msg, int error_msg_maxsize);

// Writes to output the data that the patch input makes of source.
int xdelta_decode_memory(const std::uint8_t* input, std::uint64_t input_size, const std::uint8_t* source,
                         std::uint64_t source_size, std::uint8_t* output, std::uint64_t* output_size,
                         std::uint64_t output_size_max, int flags, char* error_msg, int error_msg_maxsize);

// The same on files named by host paths: the result replaces output_path only when the call succeeds
// (made beside it first) and may hold at most output_size_max bytes (28 when it is larger). The program
// reads and writes the files itself, without copies.
int xdelta_encode_file(const char* input_path, const char* source_path, const char* output_path,
                       std::uint64_t output_size_max, int flags, char* error_msg, int error_msg_maxsize);
int xdelta_decode_file(const char* input_path, const char* source_path, const char* output_path,
                       std::uint64_t output_size_max, int flags, char* error_msg, int error_msg_maxsize);

// The host's program folders xdelta3 is taken from, in order, in place of /usr/bin and /bin: the loading
// program's own list (HostProgramFolders), which its tests pose. Never the library's own folder.
void xdelta_set_program_folders(const char* const* folders, int count);
}
