#pragma once
// Raster operations and alpha blending on single bytes, exactly as the canvas applies them to each colour
// byte of a pixel: the sixteen binary operations of a pen (R2_*, truth tables over pen and destination),
// the 256 ternary operations of a copy (their codes' middle byte is a truth table over pattern, source and
// destination) and the blend of premultiplied pixels with constant and per-pixel alpha.
#include <cstdint>

#include "platform/vcl/graphics/TPen.h"

namespace vcl {

using DWORD = std::uint32_t;

inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// The binary raster operation of a pen mode.
int PenModeToRop2(TPenMode mode);
std::uint8_t Rop2(int rop2, std::uint8_t pen, std::uint8_t dest);
std::uint8_t Rop3(DWORD rop, std::uint8_t pattern, std::uint8_t source, std::uint8_t dest);
// Whether an operation's result depends on the destination, the source, the pattern.
constexpr bool Rop2UsesDest(int rop2) {
  unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
  return ((table >> 1) & 0x5) != (table & 0x5);
}
constexpr bool RopUsesDest(DWORD rop) {
  unsigned table = (rop >> 16) & 0xFF;
  return ((table >> 1) & 0x55) != (table & 0x55);
}
constexpr bool RopUsesSource(DWORD rop) {
  unsigned table = (rop >> 16) & 0xFF;
  return ((table >> 2) & 0x33) != (table & 0x33);
}
constexpr bool RopUsesPattern(DWORD rop) {
  unsigned table = (rop >> 16) & 0xFF;
  return (table >> 4) != (table & 0x0F);
}

// a x b / 255, rounded to the nearest integer.
constexpr std::uint8_t MulDiv255(unsigned a, unsigned b) {
  unsigned t = a * b + 128;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// A pixel as it lies in memory.
struct TBgra {
  std::uint8_t B = 0;
  std::uint8_t G = 0;
  std::uint8_t R = 0;
  std::uint8_t A = 0;
  friend constexpr bool operator==(const TBgra&, const TBgra&) = default;
};

// Source over destination, both premultiplied. With per-pixel alpha the source (alpha included) is first
// scaled by the constant alpha and then laid over the destination, which keeps (255 - its alpha) / 255 of
// itself; without it every byte becomes source x constant + destination x (255 - constant), over 255.
TBgra AlphaBlendPixel(TBgra dest, TBgra source, std::uint8_t constantAlpha, bool perPixelAlpha);

}  // namespace vcl
