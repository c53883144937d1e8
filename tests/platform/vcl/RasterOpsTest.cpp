/*
 * Checks the byte arithmetic behind drawing against formulas written out independently here. Two
 * table-driven tests pair an operation code with a boolean lambda and compare the two over many
 * operand bytes; the others check which operands a code depends on, the rounding of a product
 * divided by 255, and the blending of single pixels. The code under test is called as free
 * functions on plain values, so the tests need no canvas, share no state and can run in any order.
 */
#include "platform/vcl/graphics/RasterOps.h"

#include <gtest/gtest.h>

#include <functional>

namespace vcl {
namespace {

TEST(RasterOps, EveryPenModeMatchesItsBooleanFormulaOnEveryBytePair) {
  using F = std::function<unsigned(unsigned, unsigned)>;
  // The formulas work on unsigned values, so a complement such as ~d also sets the bits above the
  // low byte. For d = 0x0F it gives 0xFFFFFFF0 with a 32-bit unsigned, and only the mask with 0xFF
  // at the comparison brings it down to 0xF0. A new entry may therefore use ~ freely.
  const std::pair<TPenMode, F> modes[] = {
      {pmBlack, [](unsigned, unsigned) { return 0u; }},      {pmWhite, [](unsigned, unsigned) { return 0xFFu; }},
      {pmNop, [](unsigned, unsigned d) { return d; }},       {pmNot, [](unsigned, unsigned d) { return ~d; }},
      {pmCopy, [](unsigned p, unsigned) { return p; }},      {pmNotCopy, [](unsigned p, unsigned) { return ~p; }},
      {pmMergePenNot, [](unsigned p, unsigned d) { return p | ~d; }},
      {pmMaskPenNot, [](unsigned p, unsigned d) { return p & ~d; }},
      {pmMergeNotPen, [](unsigned p, unsigned d) { return ~p | d; }},
      {pmMaskNotPen, [](unsigned p, unsigned d) { return ~p & d; }},
      {pmMerge, [](unsigned p, unsigned d) { return p | d; }},
      {pmNotMerge, [](unsigned p, unsigned d) { return ~(p | d); }},
      {pmMask, [](unsigned p, unsigned d) { return p & d; }},
      {pmNotMask, [](unsigned p, unsigned d) { return ~(p & d); }},
      {pmXor, [](unsigned p, unsigned d) { return p ^ d; }},
      {pmNotXor, [](unsigned p, unsigned d) { return ~(p ^ d); }},
  };
  for (const auto& [mode, formula] : modes) {
    // The pen mode is first turned into a binary raster code and that code is then applied, so a
    // wrong mapping and a wrong operation both fail here. The message names the mode, which tells
    // the rows apart.
    int rop2 = PenModeToRop2(mode);
    // The pen steps by 3 to save time and still reaches both ends, since 3 x 85 = 255; each of
    // these 86 values meets all 256 destination bytes.
    for (unsigned p = 0; p < 256; p += 3)
      for (unsigned d = 0; d < 256; ++d)
        ASSERT_EQ(Rop2(rop2, static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(d)), formula(p, d) & 0xFF)
            << EnumToIdent(mode) << " p=" << p << " d=" << d;
  }
}

TEST(RasterOps, NamedCopyOperationsMatchTheirBooleanFormulas) {
  using F = std::function<unsigned(unsigned, unsigned, unsigned)>;
  // The lambdas take pattern, source and destination in the order in which Rop3 takes them.
  // Swapping two parameters would go unnoticed in symmetric rows such as SRCPAINT but not in
  // SRCERASE, where s & ~d differs from d & ~s.
  const std::pair<DWORD, F> rops[] = {
      {SRCCOPY, [](unsigned, unsigned s, unsigned) { return s; }},
      {SRCPAINT, [](unsigned, unsigned s, unsigned d) { return s | d; }},
      {SRCAND, [](unsigned, unsigned s, unsigned d) { return s & d; }},
      {SRCINVERT, [](unsigned, unsigned s, unsigned d) { return s ^ d; }},
      {SRCERASE, [](unsigned, unsigned s, unsigned d) { return s & ~d; }},
      {NOTSRCCOPY, [](unsigned, unsigned s, unsigned) { return ~s; }},
      {NOTSRCERASE, [](unsigned, unsigned s, unsigned d) { return ~(s | d); }},
      {MERGECOPY, [](unsigned p, unsigned s, unsigned) { return p & s; }},
      {MERGEPAINT, [](unsigned, unsigned s, unsigned d) { return ~s | d; }},
      {PATCOPY, [](unsigned p, unsigned, unsigned) { return p; }},
      {PATPAINT, [](unsigned p, unsigned s, unsigned d) { return p | ~s | d; }},
      {PATINVERT, [](unsigned p, unsigned, unsigned d) { return p ^ d; }},
      {DSTINVERT, [](unsigned, unsigned, unsigned d) { return ~d; }},
      {BLACKNESS, [](unsigned, unsigned, unsigned) { return 0u; }},
      {WHITENESS, [](unsigned, unsigned, unsigned) { return 0xFFu; }},
  };
  // Eight samples for three operands give 512 triples per operation. They include no bits, all
  // bits, single bits at both ends and mixed patterns, so that every combination of pattern,
  // source and destination bits occurs.
  const unsigned samples[] = {0x00, 0x01, 0x0F, 0x55, 0x80, 0xA7, 0xF0, 0xFF};
  for (const auto& [rop, formula] : rops)
    for (unsigned p : samples)
      for (unsigned s : samples)
        for (unsigned d : samples)
          ASSERT_EQ(Rop3(rop, static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(d)),
                    formula(p, s, d) & 0xFF)
              << std::hex << rop << " p=" << p << " s=" << s << " d=" << d;
}

TEST(RasterOps, OperandUseFollowsTheTruthTable) {
  // An operand counts as used when changing it alone can change the result. The formulas above
  // give the answers: SRCCOPY is s, so the destination is irrelevant, while PATINVERT is p ^ d and
  // needs the pattern but no source.
  EXPECT_TRUE(RopUsesSource(SRCCOPY));
  EXPECT_FALSE(RopUsesDest(SRCCOPY));
  EXPECT_FALSE(RopUsesSource(PATINVERT));
  EXPECT_TRUE(RopUsesPattern(PATINVERT));
  EXPECT_TRUE(RopUsesDest(SRCINVERT));
  EXPECT_FALSE(RopUsesPattern(SRCINVERT));
  EXPECT_FALSE(RopUsesDest(BLACKNESS));
  EXPECT_TRUE(Rop2UsesDest(R2_XORPEN));
  EXPECT_FALSE(Rop2UsesDest(R2_COPYPEN));
  EXPECT_FALSE(Rop2UsesDest(R2_WHITE));
}

TEST(RasterOps, MulDiv255RoundsToTheNearestForEveryPair) {
  // (2ab + 255) / 510 in whole numbers is ab / 255 plus one half, rounded down. For 100 x 127 that
  // is 25655 / 510 = 50, the nearest to 49.8. A tie cannot occur, because 2ab is even and an odd
  // multiple of 255 is odd.
  for (unsigned a = 0; a < 256; ++a)
    for (unsigned b = 0; b < 256; ++b) ASSERT_EQ(MulDiv255(a, b), (2 * a * b + 255) / 510) << a << " x " << b;
}

TEST(RasterOps, AlphaBlendPixelTable) {
  struct Case {
    TBgra dest, source;
    std::uint8_t constantAlpha;
    bool perPixel;
    TBgra expected;
  };
  // Colours are listed as blue, green, red, alpha. In the constant alpha row the destination adds
  // 100 x 127 / 255 = 49.8, rounded to 50, to the scaled source's 100, which gives 150. In the
  // last row 255 + 255 x 245 / 255 would be 500, so the colour bytes stop at 255, while alpha
  // comes to 10 + 245 = 255.
  const Case cases[] = {
      // Opaque source over anything replaces it.
      {{10, 20, 30, 255}, {200, 100, 50, 255}, 255, true, {200, 100, 50, 255}},
      // Fully transparent source leaves the destination.
      {{10, 20, 30, 255}, {0, 0, 0, 0}, 255, true, {10, 20, 30, 255}},
      // Half-transparent white (premultiplied 128) over black: 128 + 0.
      {{0, 0, 0, 255}, {128, 128, 128, 128}, 255, true, {128, 128, 128, 255}},
      // ... over white: 128 + 255 x 127 / 255 = 255.
      {{255, 255, 255, 255}, {128, 128, 128, 128}, 255, true, {255, 255, 255, 255}},
      // Constant alpha scales the source first: 200 x 128 / 255 = 100.4 -> 100, alpha 128; dest keeps 127/255.
      {{100, 100, 100, 255}, {200, 200, 200, 255}, 128, true, {150, 150, 150, 255}},
      // Without per-pixel alpha every byte mixes by the constant: 255 x 64 / 255 + 0 = 64.
      {{0, 0, 0, 0}, {255, 255, 255, 255}, 64, false, {64, 64, 64, 64}},
      // ... and the source's alpha byte does not matter.
      {{0, 0, 0, 255}, {255, 0, 0, 0}, 255, false, {255, 0, 0, 0}},
      // A source that is not premultiplied saturates instead of wrapping round.
      {{255, 255, 255, 255}, {255, 255, 255, 10}, 255, true, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    TBgra got = AlphaBlendPixel(c.dest, c.source, c.constantAlpha, c.perPixel);
    // The casts to int print the channels as numbers; streamed as bytes they would come out as
    // characters.
    EXPECT_EQ(got, c.expected) << int(got.B) << "," << int(got.G) << "," << int(got.R) << "," << int(got.A);
  }
}

}  // namespace
}  // namespace vcl
