/*
 * Finds a free temporary name by creating the file itself, going on to the next number while names
 * are taken.
 */
#include "platform/core/files/TempFileName.h"

#include <atomic>
#include <charconv>
#include <chrono>

#include "platform/core/files/FileHandle.h"
#include "platform/core/text/Text.h"

namespace win {

std::string GetTempFileName(std::string_view folder, std::string_view prefix) {
  // Shared by all calls and atomic, so threads calling at once draw different counter values.
  static std::atomic<unsigned> counter{static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count())};
  std::string base(folder);
  if (base.empty() || base.back() != '\\') base += '\\';
  base += prefix.substr(0, 3);
  // Windows tries the 65535 unique numbers in turn from a starting point.
  for (unsigned attempt = 0; attempt < 0xFFFF; ++attempt) {
    // Keeps the number in 1 to 65535, never 0: a counter of 65534 gives 65535, and 65535 gives 1.
    unsigned unique = (counter.fetch_add(1) % 0xFFFF) + 1;
    char hex[8];
    auto end = std::to_chars(hex, hex + sizeof hex, unique, 16).ptr;
    std::string name = base + AsciiUpperCase(std::string_view(hex, static_cast<std::size_t>(end - hex))) + ".tmp";
    auto file = CreateFile(name, GENERIC_WRITE, 0, CREATE_NEW);
    if (file) return name;
    // Only a taken name is worth another number; other errors end the search.
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

}  // namespace win
