#pragma once
// The data-protection calls (protect for the current user, unprotect). The key is a random 256-bit key
// per user, kept in a file only that user can read inside the machine root; data is sealed with
// AES-256-GCM, so data protected for another user or on another machine does not unprotect.
#include <cstdint>
#include <optional>
#include <vector>

namespace win {

using Bytes = std::vector<std::uint8_t>;

// Empty optional (with the last error set) when the key cannot be made or read.
std::optional<Bytes> CryptProtectData(const Bytes& plain);
// Empty optional when the data was not protected by this user on this machine, or was changed.
std::optional<Bytes> CryptUnprotectData(const Bytes& protectedData);

}  // namespace win
