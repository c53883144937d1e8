/*
 * Finds a free temporary file name by creating the file, so the name is already taken on return.
 */
#include "runtime/TempFileName.h"

#include <atomic>
#include <chrono>

#include "platform/core/FileHandle.h"
#include "runtime/FileNames.h"
#include "runtime/Format.h"

namespace rt {

std::string GetTempFileName(std::string_view folder, std::string_view prefix) {
  static std::atomic<unsigned> counter{static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count())};
  std::string base = IncludeTrailingPathDelimiter(folder) + std::string(prefix.substr(0, 3));
  // Windows tries the 65535 unique numbers in turn from a starting point.
  for (unsigned attempt = 0; attempt < 0xFFFF; ++attempt) {
    // The remainder plus one keeps the number within 1 to 65535: a counter of 65535 gives 1, not
    // 0.
    unsigned unique = (counter.fetch_add(1) % 0xFFFF) + 1;
    std::string name = base + Format("%x.tmp", {unique});
    auto file = win::CreateFile(name, win::GENERIC_WRITE, 0, win::CREATE_NEW);
    if (file) return name;
    // Only a name collision moves on to the next number; another failure returns an empty string
    // at once.
    if (win::GetLastError() != win::ERROR_FILE_EXISTS && win::GetLastError() != win::ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

}  // namespace rt
