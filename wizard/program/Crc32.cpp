// zlib's CRC-32, replaced for the whole program by libdeflate's, which gives the same values three to
// four times as fast. The payload reader checks every entry with it, and for the program's stored copy of
// itself that check was the largest single cost of unpacking the payload at each start. A definition in
// the program takes precedence over zlib's for every library that calls it.
#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>

extern "C" {

uLong crc32_z(uLong crc, const Bytef* buf, z_size_t len) {
  // zlib's way of asking for the initial value.
  if (!buf) return 0;
  return libdeflate_crc32(static_cast<std::uint32_t>(crc), buf, len);
}

uLong crc32(uLong crc, const Bytef* buf, uInt len) { return crc32_z(crc, buf, len); }

}  // extern "C"
