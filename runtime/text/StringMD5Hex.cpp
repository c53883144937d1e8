/*
 * Converts the text to the ANSI code page, hashes those bytes with OpenSSL and writes the digest
 * as hexadecimal. The conversion comes first because the digest depends on the exact bytes.
 */
#include "runtime/text/StringMD5Hex.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "platform/core/text/Text.h"

namespace rt {

std::string StringMD5Hex(std::string_view Text) {
  const std::string bytes = win::Utf8ToAnsi(Text);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest failed");
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half goes first, so 0x0A becomes "0a".
    hex += Digits[digest[i] >> 4];
    hex += Digits[digest[i] & 0x0F];
  }
  return hex;
}

}  // namespace rt
