/*
 * Checks the helpers for colours, text contrast, accelerator markers, string positions, natural
 * ordering, resource scale and caption flags against fixed values. No form is needed: the tests
 * call the functions directly, several from a table of cases that prints its input when a check
 * fails. Colours are written as TColor, 0x00BBGGRR, so 0x0000C0 is a red. The resource scale test
 * replaces a global density hook and has to put it back at its end.
 */
#include <gtest/gtest.h>

#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/core/StringHelpers.h"
#include "controls/basic/core/XPTypes.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "runtime/files/Images.h"
#include "runtime/files/ResourceScale.h"

namespace xp {
namespace {

TEST(ColorHelpersTest, ValuesOfTheEdgeCases) {
  // A zero top byte reads as opaque, so plain RGB values need no alpha; 0x80 is taken as it is,
  // and a system colour counts as opaque whatever its flag bits hold.
  EXPECT_EQ(GetColorAlpha(0x00FF0000), 255);
  EXPECT_EQ(GetColorAlpha(static_cast<TColor>(0x80FFFFFF)), 128);
  EXPECT_EQ(GetColorAlpha(vcl::clBtnFace), 255);

  // The start values are ones white would not give, so the checks show which outputs are written:
  // saturation and lightness are, the hue is not.
  std::uint8_t h = 77, s = 1, l = 1;
  ColorToHSL(vcl::clWhite, h, s, l);
  EXPECT_EQ(h, 77);  // a grey leaves the hue as it was
  EXPECT_EQ(s, 0);
  EXPECT_EQ(l, 255);
  ColorToHSL(vcl::clRed, h, s, l);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 255);
  EXPECT_EQ(l, 128);

  // Not an exact inverse: pure red has lightness 127.5, stored as 128, and comes back with 1 in
  // green and blue.
  EXPECT_EQ(HSLToColor(0, 255, 128), 0x0101FF);
  EXPECT_EQ(HSLToColor(10, 0, 200), 0xC8C8C8);
  // 255 x 2 is clamped to 255 and must not spill into the next channel.
  EXPECT_EQ(ScaleColor(vcl::clWhite, 2.0), 0xFFFFFF);
  EXPECT_EQ(ScaleColor(0x808080, 0.5), 0x404040);
  // The last argument is the second colour's share: 0.5 x 255 = 127.5 rounds to 0x80, 0.0 gives
  // the first colour and 1.0 the second.
  EXPECT_EQ(MixColors(vcl::clBlack, vcl::clWhite, 0.5), 0x808080);
  EXPECT_EQ(MixColors(0x102030, 0x405060, 0.0), 0x102030);
  EXPECT_EQ(MixColors(0x102030, 0x405060, 1.0), 0x405060);
  EXPECT_EQ(GrayLevel(255, 255, 255), 255);
  EXPECT_EQ(ColorToGray(vcl::clRed), 0x4C4C4C);  // 77 x 255 shr 8
}

// The dialogs' red message line (2.69:1) and the navigator's grey (4.42:1) on the dark look's face read
// too faintly; a colour that reads already stays as it is.
TEST(TextContrastTest, ColoursThatReadTooFaintlyAreMovedJustFarEnough) {
  const TColor darkFace = 0x201A16, lightFace = vcl::clWhite;
  EXPECT_DOUBLE_EQ(ContrastRatio(vcl::clWhite, vcl::clBlack), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(darkFace, darkFace), 1.0);
  EXPECT_NEAR(ContrastRatio(0x0000C0, darkFace), 2.69, 0.01);
  EXPECT_NEAR(ContrastRatio(0x808080, darkFace), 4.42, 0.01);
  struct Case {
    const char* name;
    TColor text, background;
    bool changes;
  } cases[] = {
      {"deep red on dark", 0x0000C0, darkFace, true},
      {"grey on dark", 0x808080, darkFace, true},
      {"white on dark", vcl::clWhite, darkFace, false},
      {"deep red on white", 0x0000C0, lightFace, false},
      {"pale grey on white", 0xC0C0C0, lightFace, true},
      {"system text on its window", vcl::clWindowText, vcl::clWindow, false},
  };
  for (const Case& c : cases) {
    // The threshold holds for unchanged colours too. The result is compared with the resolved text
    // colour because clWindowText comes back as plain RGB even when nothing is moved.
    const TColor readable = ReadableTextColor(c.text, c.background);
    EXPECT_GE(ContrastRatio(readable, c.background), kReadableContrast) << c.name;
    EXPECT_EQ(readable != vcl::ColorToRGB(c.text), c.changes) << c.name;
    // No further than it must, within a byte's step.
    if (c.changes) {
      EXPECT_LT(ContrastRatio(readable, c.background), kReadableContrast + 0.25) << c.name;
    }
  }
  // A red stays a red.
  const auto red = static_cast<std::uint32_t>(ReadableTextColor(0x0000C0, darkFace));
  EXPECT_GT(red & 0xFF, (red >> 8) & 0xFF);
  EXPECT_GT(red & 0xFF, (red >> 16) & 0xFF);
}

// A system colour is an index with flag bits, not channels; blending it unresolved would mix those
// bits.
TEST(ColorHelpersTest, SystemColoursAreResolvedFirst) {
  TColor face = vcl::ColorToRGB(vcl::clBtnFace);
  EXPECT_EQ(MixColors(vcl::clBtnFace, vcl::clBtnFace, 0.5), face);
  EXPECT_EQ(ColorToGray(vcl::clBtnFace), ColorToGray(face));
}

TEST(AccelCharsTest, StripsMarkersAndReportsTheMarkedPosition) {
  struct Case {
    const char* text;
    const char* stripped;
    int position;
  };
  // The position is 1-based and counts in the stripped text: "Save &As" gives 6, the A. The last
  // marker wins ("&a&b" gives 2), a doubled ampersand is a literal one and marks nothing, and a
  // trailing marker points one past the end.
  const Case cases[] = {{"&File", "File", 1},  {"A&&B", "A&B", 0},   {"Save &As", "Save As", 6},
                        {"a&", "a", 2},        {"&a&b", "ab", 2},     {"", "", 0},
                        {"&&&x", "&x", 2},     {"no marks", "no marks", 0}};
  for (const auto& c : cases) {
    std::string s = c.text;
    EXPECT_EQ(StripAccelChars(s), c.position) << c.text;
    EXPECT_EQ(s, c.stripped) << c.text;
    EXPECT_EQ(RemoveAccelChars(c.text), c.stripped) << c.text;
  }
}

TEST(StringHelpersTest, PositionsAndBackslashes) {
  // Positions are 1-based and the search runs back from the third argument: from 4 it finds the
  // last b, from 3 the one at 2. No match gives 0.
  EXPECT_EQ(ReversePos("b", "abcb", 4), 4);
  EXPECT_EQ(ReversePos("b", "abcb", 3), 2);
  EXPECT_EQ(ReversePos("x", "abc", 3), 0);
  EXPECT_EQ(ReversePos("", "abc", 3), 0);
  EXPECT_EQ(ReversePos("abcd", "abc", 3), 0);
  EXPECT_EQ(AddTrailingBackslash("C:\\x"), "C:\\x\\");
  EXPECT_EQ(AddTrailingBackslash("C:\\x\\"), "C:\\x\\");
  EXPECT_EQ(AddTrailingBackslash(""), "");
  EXPECT_EQ(RemoveTrailingBackslash("C:\\x\\"), "C:\\x");
  EXPECT_EQ(RemoveTrailingBackslash("C:\\x"), "C:\\x");
}

TEST(NaturalCompareTest, CompareTextNaturalOrdersDigitRunsByValue) {
  struct Case {
    const char* a;
    const char* b;
    bool caseSensitive;
    int expected;
  };
  // Runs of equal value are still told apart by their leading zeros, "file007" before "file7". A
  // space sorts before a digit, and with case counted "I" comes before "i".
  const Case cases[] = {{"item 10", "item 9", false, 1}, {"Item", "item", false, 0}, {"item 9", "item 10", false, -1},
                        {"a2b", "a10b", false, -1},      {"x 1", "x1", false, -1},    {"abc", "abd", false, -1},
                        {"file007", "file7", false, -1},  {"Item", "item", true, -1}};
  for (const auto& c : cases) EXPECT_EQ(CompareTextNatural(c.a, c.b, c.caseSensitive), c.expected) << c.a << " " << c.b;
}

TEST(NaturalCompareTest, NaturalCompareTextComparesNumbersAndVersions) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // A point makes a decimal fraction, not version parts: 1.10 is 1.1 and so less than 1.9, and 2.5
  // equals 2.50. A leading minus counts as a sign, and case is ignored.
  const Case cases[] = {{"-5", "3", -1},          {"x1.10", "x1.9", -1}, {"10", "9", 1},
                        {"same", "same", 0},       {"abc", "ABD", -1},    {"v 2", "v10", -1},
                        {"2.5", "2.50", 0},        {"b", "a", 1}};
  for (const auto& c : cases) EXPECT_EQ(NaturalCompareText(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(ResourceScaleTest, DoubleScaleAbove143PixelsPerInch) {
  auto saved = rt::ScreenPixelsPerInchProc;
  struct Case {
    int ppi;
    bool large;
    int scale;
    const char* suffix;
  };
  for (const Case& c : {Case{96, false, 1, ""}, Case{143, false, 1, ""}, Case{144, true, 2, "_x2"},
                        Case{192, true, 2, "_x2"}}) {
    // The hook refers to this pass's case, so it must not be called once the loop has ended.
    rt::ScreenPixelsPerInchProc = [&] { return c.ppi; };
    EXPECT_EQ(rt::IsLargeFonts(), c.large) << c.ppi;
    EXPECT_EQ(rt::GetResourceScale(), c.scale) << c.ppi;
    EXPECT_EQ(rt::GetResourceSuffix(), c.suffix) << c.ppi;
  }
  rt::ScreenPixelsPerInchProc = saved;
}

// The clockwise flag only picks a direction for text that is already vertical; alone it leaves the
// text horizontal.
TEST(CaptionFlagsTest, ClockwiseCountsOnlyWithVertical) {
  EXPECT_FALSE(IsVerticalText({dcfVertClockwise}));
  EXPECT_FALSE(IsClockwiseText({dcfVertClockwise}));
  EXPECT_TRUE(IsVerticalText({dcfVertical}));
  EXPECT_FALSE(IsClockwiseText({dcfVertical}));
  EXPECT_TRUE(IsClockwiseText({dcfVertical, dcfVertClockwise}));
}

}  // namespace
}  // namespace xp
