/*
 * Encrypts and decrypts byte blobs with AES-256-GCM under a random key kept in a file for each
 * user. CryptProtectData and CryptUnprotectData both get the key from UserKey, which creates it
 * when it cannot be read, and both feed in the same associated data. The blob carries its own
 * nonce and tag, so the key file and the user's name are all that is needed beside it. Losing or
 * replacing the key file makes earlier blobs unreadable.
 */
#include "platform/core/system/DataProtection.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/system/LastError.h"
#include "platform/core/files/Beneath.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WriterTemporary.h"

namespace win {

namespace {

namespace fs = std::filesystem;

// These sizes and their order are the stored format, so changing one makes existing blobs
// unreadable.
constexpr std::array<std::uint8_t, 4> kMagic = {'Q', 'D', 'P', '1'};
constexpr std::size_t kKeySize = 32;
// GCM's default nonce length in OpenSSL; another size would need an extra control call before the
// nonce is set.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using Key = std::array<std::uint8_t, kKeySize>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Serialises the threads of this process through reading and making the key; other processes are
// handled by the link step in UserKey.
std::mutex keyLock;

bool ReadKey(int folder, const std::string& name, Key& key) {
  const UniqueFd file(::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  // Only a full 32-byte read counts, so a shorter file is treated as having no key. O_NOFOLLOW
  // refuses a symbolic link in the file's place.
  return file && ::read(file.Get(), key.data(), key.size()) == static_cast<ssize_t>(key.size());
}

// The user's key, made on first use, in the machine's state folder reached beneath its wall. The folder is
// private to the owner and the file is 0600.
std::optional<Key> UserKey() {
  std::lock_guard guard(keyLock);
  const fs::path file = MachineRoot::StateFolder() / "protect" / (MachineRoot::UserName() + ".key");
  const std::string name = file.filename();
  Key key;
  if (const UniqueFd folder = OpenBeneath(file.parent_path(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
      folder && ReadKey(folder.Get(), name, key))
    return key;

  const UniqueFd folder = MakeFolderBeneath(file.parent_path(), 0700);
  // The mode is set again on the open folder, because one that already existed may have wider
  // rights.
  if (!folder || ::fchmod(folder.Get(), 0700) != 0) return std::nullopt;
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
  // Another process may make its key at the same moment: each writes a writer's temporary of its own.
  std::string temporary;
  const int fd = CreateWriterTemporaryAt(folder.Get(), name, 0600, temporary);
  if (fd < 0) return std::nullopt;
  // A partial write counts as failure, so a truncated key is not linked under the final name.
  bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  ::close(fd);
  // The temporary is made and taken in the folder held; link() refuses to replace a key another process made
  // meanwhile, and that one wins.
  const std::string& temporaryName = temporary;
  if (!written ||
      (::linkat(folder.Get(), temporaryName.c_str(), folder.Get(), name.c_str(), 0) != 0 && errno != EEXIST)) {
    ::unlinkat(folder.Get(), temporaryName.c_str(), 0);
    return std::nullopt;
  }
  ::unlinkat(folder.Get(), temporaryName.c_str(), 0);
  // Read back from the final name instead of using the bytes made here, because another process's
  // key may have won. Both processes then encrypt with the same key.
  if (!ReadKey(folder.Get(), name, key)) return std::nullopt;
  return key;
}

// The user's name is authenticated with the data, so a copied blob does not open for another user.
std::string AssociatedData() { return "user:" + MachineRoot::UserName(); }

}  // namespace

std::optional<Bytes> CryptProtectData(const Bytes& plain) {
  auto key = UserKey();
  if (!key) {
    SetLastError(ERROR_ACCESS_DENIED);
    return std::nullopt;
  }
  // The blob is the magic, the nonce, the cipher text and the tag, each written in place.
  constexpr std::size_t kHeader = kMagic.size() + kNonceSize;
  // Sized for the whole blob: 5 bytes of text take 4 + 12 + 5 + 16 = 37.
  Bytes out(kHeader + plain.size() + kTagSize);
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  std::uint8_t* const nonce = out.data() + kMagic.size();
  // A fresh nonce for each blob, since GCM loses its protection when a nonce repeats under one
  // key. Equal texts therefore give different blobs.
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;

  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::string aad = AssociatedData();
  int length = 0;
  std::uint8_t* const cipher = out.data() + kHeader;
  // The chain stops at the first failing step. An update with a null output pointer adds
  // associated data and yields no cipher text; it has to come before the text itself.
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                              static_cast<int>(aad.size())) == 1 &&
            EVP_EncryptUpdate(ctx.get(), cipher, &length, plain.data(), static_cast<int>(plain.size())) == 1;
  int total = length;
  ok = ok && EVP_EncryptFinal_ex(ctx.get(), cipher + total, &length) == 1;
  total += length;
  // The tag exists only after the final step, and goes directly behind the cipher text.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), cipher + total) == 1;
  if (!ok) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  out.resize(kHeader + static_cast<std::size_t>(total) + kTagSize);
  return out;
}

std::optional<Bytes> CryptUnprotectData(const Bytes& protectedData) {
  constexpr std::size_t kOverhead = kMagic.size() + kNonceSize + kTagSize;
  // Checked before the key is fetched, so foreign or short data creates no key file. The minimum
  // is 32 bytes, the size of a blob for empty text, which keeps the subtraction for cipherSize
  // from wrapping.
  if (protectedData.size() < kOverhead || !std::equal(kMagic.begin(), kMagic.end(), protectedData.begin())) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  auto key = UserKey();
  if (!key) {
    SetLastError(ERROR_ACCESS_DENIED);
    return std::nullopt;
  }
  const std::uint8_t* nonce = protectedData.data() + kMagic.size();
  const std::uint8_t* cipher = nonce + kNonceSize;
  std::size_t cipherSize = protectedData.size() - kOverhead;
  Bytes tag(cipher + cipherSize, cipher + cipherSize + kTagSize);

  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::string aad = AssociatedData();
  // One spare byte keeps the output pointer non-null for empty text; a null one would make the
  // update treat its input as associated data.
  Bytes plain(cipherSize + 1);
  int length = 0;
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                              static_cast<int>(aad.size())) == 1 &&
            EVP_DecryptUpdate(ctx.get(), plain.data(), &length, cipher, static_cast<int>(cipherSize)) == 1;
  int total = length;
  // The tag must be set before the final step, which verifies it. Until then the decrypted bytes
  // are unproven, so a wrong key, another user's name or altered data returns nothing of them.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
       EVP_DecryptFinal_ex(ctx.get(), plain.data() + total, &length) == 1;
  if (!ok) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  plain.resize(static_cast<std::size_t>(total + length));
  return plain;
}

}  // namespace win
