/*
 * Cuts spaces and control characters off both ends.
 */
#include "runtime/Trim.h"

namespace rt {

std::string Trim(std::string_view text) {
  // Without the cast, bytes from 0x80 up could be negative and pass as blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace rt
