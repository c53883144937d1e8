#pragma once
// Writes small GIF files: a palette of up to 256 colours and frames, each a rectangle of palette indices
// with its delay, disposal and transparent index, looping for ever. The codes are written without
// compression (a clear code before the table would grow), which every reader takes and which keeps the
// writer short; it is meant for the demo product's little animations and for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace quenor::tools {

struct TGifFrame {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  // Width x Height palette indices, rows from the top.
  std::vector<std::uint8_t> Pixels;
  // Hundredths of a second.
  int Delay = 10;
  // 0 or 1 keep the frame, 2 clears its rectangle to the background, 3 restores what was there before.
  int Disposal = 1;
  // -1: none.
  int TransparentIndex = -1;
};

inline std::string WriteGif(int Width, int Height, const std::vector<std::uint32_t>& PaletteRGB,
                            const std::vector<TGifFrame>& Frames) {
  std::string out = "GIF89a";
  auto word = [&](int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
  };
  word(Width);
  word(Height);
  out += static_cast<char>(0xF7);  // a global table of 256 colours
  out += '\0';
  out += '\0';
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t rgb = i < static_cast<int>(PaletteRGB.size()) ? PaletteRGB[i] : 0;
    out += static_cast<char>((rgb >> 16) & 0xFF);
    out += static_cast<char>((rgb >> 8) & 0xFF);
    out += static_cast<char>(rgb & 0xFF);
  }
  out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
  word(0);
  out += '\0';
  for (const auto& frame : Frames) {
    out += "\x21\xF9\x04";
    out += static_cast<char>(((frame.Disposal & 7) << 2) | (frame.TransparentIndex >= 0 ? 1 : 0));
    word(frame.Delay);
    out += static_cast<char>(frame.TransparentIndex >= 0 ? frame.TransparentIndex : 0);
    out += '\0';
    out += ',';
    word(frame.Left);
    word(frame.Top);
    word(frame.Width);
    word(frame.Height);
    out += '\0';
    out += '\x08';  // minimum code size: codes of 9 bits, clear 256, end 257
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int count = 0;
    auto code = [&](unsigned value) {
      bits |= value << count;
      count += 9;
      while (count >= 8) {
        bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        bits >>= 8;
        count -= 8;
      }
    };
    int sinceClear = 0;
    code(256);
    for (std::uint8_t pixel : frame.Pixels) {
      // The reader adds a table entry per code after the first; 254 of them stay within 9 bits.
      if (sinceClear == 254) {
        code(256);
        sinceClear = 0;
      }
      code(pixel);
      ++sinceClear;
    }
    code(257);
    if (count > 0) bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    for (std::size_t at = 0; at < bytes.size(); at += 255) {
      const std::size_t size = std::min<std::size_t>(255, bytes.size() - at);
      out += static_cast<char>(size);
      out.append(reinterpret_cast<const char*>(bytes.data() + at), size);
    }
    out += '\0';
  }
  out += ';';
  return out;
}

}  // namespace quenor::tools
