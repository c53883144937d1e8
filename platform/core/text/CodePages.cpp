/*
 * Turns bytes of a given code page into UTF-8 and maps a font's character set to its code page.
 * CodePageToUtf8 hands 437 and 1252 to the text helpers and builds a Converter, which owns one
 * iconv handle, for each call with another page. When iconv does not know the page, the bytes take
 * the 1252 path.
 */
#include "platform/core/text/CodePages.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/core/text/Text.h"

namespace win {

namespace {

class Converter {
 public:
  explicit Converter(unsigned codePage) {
    std::string name = "CP" + std::to_string(codePage);
    handle_ = iconv_open("UTF-8", name.c_str());
  }
  ~Converter() {
    if (valid()) iconv_close(handle_);
  }
  // The handle has one owner; a copy would close it a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  std::string Convert(std::string_view bytes) {
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      std::size_t done = iconv(handle_, &in, &inLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (done != static_cast<std::size_t>(-1)) continue;
      // A full buffer is no input error: its contents are already in out, and in and inLeft stand
      // at the first unread byte, so the loop goes on from there.
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: one byte becomes "?" and the rest is read anew.
      out += '?';
      ++in;
      --inLeft;
      // Null arguments return the converter to its initial shift state, so the bad sequence does
      // not affect the next bytes.
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t handle_;
};

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
  if (codePage == 437) return OemToUtf8(bytes);
  if (codePage != 1252) {
    Converter converter(codePage);
    if (converter.valid()) return converter.Convert(bytes);
  }
  return AnsiToUtf8(bytes);
}

unsigned CharsetCodePage(int charset) {
  switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
  }
}

}  // namespace win
