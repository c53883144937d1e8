#pragma once
// The registry as ".reg" text ("Windows Registry Editor Version 5.00"), so that people and tests can see
// and pose what the system writes. Keys are named by their stored path (Wow6432Node included): both
// directions work in the 64-bit view.
#include <stdexcept>
#include <string>
#include <string_view>

namespace win {

class ERegFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key (a hive name such as "HKEY_LOCAL_MACHINE" or "HKLM", then a path) with everything below it;
// an empty key gives HKEY_LOCAL_MACHINE and HKEY_USERS. Values keep their order, subkeys come
// alphabetically. A key that cannot be opened raises ERegFileError.
std::string ExportRegistry(std::string_view key = {});

// Applies .reg text: "[key]" creates a key, "[-key]" deletes it with all below it, "name"=- deletes a
// value. The whole text is checked before anything is written; a fault raises ERegFileError naming the
// line.
void ImportRegistry(std::string_view text);

}  // namespace win
