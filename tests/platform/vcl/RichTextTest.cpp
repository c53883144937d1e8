// The rich-text reader: files in, paragraphs of formatted runs out, for well-formed, odd and broken files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/richedit/RichText.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

// Paragraphs as text, "|" between them, for compact expectations.
std::string Shown(const TRichTextDocument& document) {
  std::string out;
  // The separator goes between paragraphs only, so an empty last paragraph shows as a trailing
  // "|". The borders between runs are lost, and a document without paragraphs shows the same as
  // one with a single empty paragraph; tests that care about either look at the document itself.
  for (std::size_t i = 0; i < document.size(); ++i) {
    if (i > 0) out += "|";
    for (const TRichTextRun& run : document[i].Runs) out += run.Text;
  }
  return out;
}

using RichTextTest = quenor::test::GuiTest;

TEST_F(RichTextTest, FilesBecomeTheTextTheyShow) {
  struct Case {
    const char* name;
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      {"paragraphs", R"({\rtf1\ansi One\par Two\par})", "One|Two"},
      {"escapes", R"({\rtf1 a\\b\{c\}d})", "a\\b{c}d"},
      {"unicode with fallback", R"({\rtf1\uc1 x\u8364?y\u-10179?\u-8704?z})", "x\u20ACy\U0001F600z"},
      {"unicode fallback of two", R"({\rtf1\uc2 \u20320\'c4\'e3!})", "\u4F60!"},
      {"cp1252 bytes", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'93q\'94})", "caf\u00E9 \u201Cq\u201D"},
      {"cp936 by font charset", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset134 SimSun;}}\f1\'c4\'e3\'ba\'c3\f0 ok})",
       "\u4F60\u597Dok"},
      {"cp936 by ansicpg", R"({\rtf1\ansi\ansicpg936 \'c4\'e3})", "\u4F60"},
      {"field shows its result",
       R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt our site}} now})", "see our site now"},
      {"field instruction without star", R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 3}}})", "3"},
      {"bullets and list text", R"({\rtf1{\listtext\'b7\tab}Item\par\bullet  two \emdash\~\lquote x\rquote})",
       "\u00B7\tItem|\u2022 two \u2014\u00A0\u2018x\u2019"},
      {"skipped destinations",
       R"({\rtf1{\colortbl;\red0\green0\blue0;}{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\generator W;})"
       R"({\header H}{\footnote F}{\pict\pngblip 89504e}{\object{\objdata 01}}Body})",
       "Body"},
      {"binary data is skipped", std::string(R"({\rtf1 a{\*\blob\bin3 }{x}b})"), "ab"},
      {"line, tab, special hyphens", R"({\rtf1 a\line b\tab c\-d\_e})", "a\u2028b\tcd\u2011e"},
      {"table cells and rows", R"({\rtf1\trowd A\cell B\cell\row C})", "A\tB\t|C"},
      {"unbalanced braces end at the end", R"({\rtf1 open {\b bold)", "open bold"},
      {"text after the document is not read", R"({\rtf1 in}out)", "in"},
      {"unknown words are ignored", R"({\rtf1\qqq12 x\zzz y})", "xy"},
      {"not rich text", "Plain\r\nText\nhere\r", "Plain|Text|here"},
      {"not rich text, not UTF-8", "caf\xe9", "caf\u00E9"},
      {"empty", "", ""},
      {"a cut-off escape", R"({\rtf1 a\')", "a"},
  };
  // EXPECT lets the remaining rows run after a failure, and the row's name says which one failed.
  for (const Case& c : cases) EXPECT_EQ(Shown(ReadRichText(c.file)), c.shown) << c.name;
}

// The licence's web address is a hyperlink field: the runs of its result carry the address, so that a click
// on them can open it; the text around it and other fields carry none.
TEST_F(RichTextTest, HyperlinkFieldsGiveTheirResultTheAddress) {
  using Runs = std::vector<std::pair<std::string, std::string>>;
  // Each expected run is a pair of its text and its address, with an empty address for text that
  // is no link.
  struct Case {
    const char* name;
    std::string file;
    Runs runs;
  };
  const Case cases[] = {
      {"quoted address", R"({\rtf1 see {\field{\*\fldinst HYPERLINK "https://x.invalid/a b"}{\fldrslt {\ul our site}}} now})",
       {{"see ", ""}, {"our site", "https://x.invalid/a b"}, {" now", ""}}},
      {"bare address in a group", R"({\rtf1 {\field{\*\fldinst{HYPERLINK https://x.invalid/}}{\fldrslt here}}})",
       {{"here", "https://x.invalid/"}}},
      {"plain inside the result", R"({\rtf1 {\field{\*\fldinst HYPERLINK "https://x.invalid"}{\fldrslt\plain here}}})",
       {{"here", "https://x.invalid"}}},
      {"a place in the document", R"({\rtf1 {\field{\*\fldinst HYPERLINK \l "Top"}{\fldrslt up}}})", {{"up", ""}}},
      {"another field", R"({\rtf1 {\field{\*\fldinst PAGE}{\fldrslt 3}}})", {{"3", ""}}},
  };
  for (const Case& c : cases) {
    Runs runs;
    const TRichTextDocument document = ReadRichText(c.file);
    // The texts of these files stand in the first paragraph, and front() needs at least one to
    // exist. Comparing the whole list of runs also checks the borders: "see ", "our site" and "
    // now" must stay three runs, since their links differ.
    for (const TRichTextRun& run : document.front().Runs) runs.emplace_back(run.Text, run.Link);
    EXPECT_EQ(runs, c.runs) << c.name;
  }
}

// A licence text never carries a NUL or a non-character, whatever number a \u word holds.
TEST_F(RichTextTest, UnicodeWordsMapSignedUnitsAndDropWhatIsNoCharacter) {
  struct Case {
    const char* file;
    std::string shown;
  };
  const Case cases[] = {
      {R"({\rtf1\uc1 a\u-3913?b})", "a\uF0B7b"},           // the signed form of U+F0B7
      {R"({\rtf1\uc1 a\u-1?b})", "ab"},                     // U+FFFF
      {R"({\rtf1\uc1 a\u-2?b})", "ab"},                     // U+FFFE
      {R"({\rtf1\uc1 a\u-65536?b})", "ab"},                 // NUL
      {R"({\rtf1\uc1 a\u-70000?b})", "ab"},                 // below every unit
      {R"({\rtf1\uc1 a\u-2147483648?b})", "ab"},
      {R"({\rtf1\uc1 a\u-99999999999?b})", "ab"},           // beyond an int
      {R"({\rtf1\uc1 a\u0?b})", "ab"},
      {R"({\rtf1\uc1 a\u65536?b})", "ab"},
      {R"({\rtf1\uc1 a\u99999999999?b})", "ab"},
      {R"({\rtf1\uc1 a\u65533?b})", "a\uFFFDb"},
      {R"({\rtf1\uc1 a\u-10179?\u0?\u-8704?b})", "ab"},   // a pair cut by a dropped unit
  };
  for (const Case& c : cases) {
    std::string shown = Shown(ReadRichText(c.file));
    EXPECT_EQ(shown, c.shown) << c.file;
    EXPECT_EQ(shown.find('\0'), std::string::npos) << c.file;
  }
}

// Word processors write list bullets and marks as bytes of a symbol font, which in any code page read as
// other characters: "\'b7" in Symbol is a bullet, not the middle dot.
TEST_F(RichTextTest, SymbolFontBytesBecomeTheCharactersTheyDraw) {
  // The opening shared by all rows, with the document group left open: each body is appended and a
  // final brace closes it. \deff0 makes Segoe UI the font until a body picks another. The name
  // WINGDINGS in capitals checks that the font is recognised regardless of case.
  const std::string fonts =
      R"({\rtf1\ansi\deff0\uc1{\fonttbl{\f0\fswiss\fcharset0 Segoe UI;}{\f1\fnil\fcharset2 Symbol;})"
      R"({\f2\fnil\fcharset2 WINGDINGS;}{\f3\fnil\fcharset2 Marlett;}})";
  struct Case {
    const char* name;
    const char* body;
    std::string shown;
  };
  // The same byte reads differently by font: \'b3 is the sign for greater or equal under \f1 and a
  // superscript three after \f0. Where the symbol font has no mapping, the byte falls back to the
  // code page, so \'80 becomes the euro sign and Marlett's \'b7 the middle dot. A private
  // character such as U+F0B7 counts as byte B7 under a symbol font only; elsewhere it stays as it
  // is.
  const Case cases[] = {
      {"a Symbol bullet", R"({\pntext\f1\'b7\tab}Item)", "\u2022\tItem"},
      {"Symbol letters and signs", R"(\f1 a\'b3\'d6\'a5\f0  a\'b3)", "\u03B1\u2265\u221A\u221E a\u00B3"},
      {"a byte Symbol has no glyph for", R"(\f1\'80)", "\u20AC"},
      {"Wingdings bullets", R"(\f2\'a7\'d8\'fc\'6c)", "\u25AA\u27A2\u2714\u25CF"},
      {"other Wingdings glyphs read as before", R"(\f2 A)", "A"},
      {"the private form of a Symbol byte", R"(\f1\u-3913?x)", "\u2022\u03BE"},
      {"the private form outside a symbol font", R"(\u-3913?x)", "\uF0B7x"},
      {"another symbol-charset font", R"(\f3\'b7)", "\u00B7"},
  };
  for (const Case& c : cases) {
    TRichTextDocument document = ReadRichText(fonts + c.body + "}");
    EXPECT_EQ(Shown(document), c.shown) << c.name;
  }
  // The bullet is drawn by the text's font, which has the character, not by a font named Symbol.
  TRichTextDocument bullet = ReadRichText(fonts + R"({\pntext\f1\'b7\tab}\f0 Item})");
  ASSERT_EQ(bullet.size(), 1u);
  // Two runs mean that the change of font after the bullet's group starts a new run. The first has
  // an empty font name, which leaves the choice of font to whoever draws it.
  ASSERT_EQ(bullet[0].Runs.size(), 2u);
  EXPECT_EQ(bullet[0].Runs[0].FontName, "");
  EXPECT_EQ(bullet[0].Runs[1].FontName, "Segoe UI");
}

TEST_F(RichTextTest, DeepNestingIsSkippedWholeAndNeverRaises) {
  // The document's own group is level 1, so the groups with an x are levels 2 to 301. Levels 2 to
  // 256 show their x, which makes 255 of them. " end" appears only if the braces of the skipped
  // groups are still counted, so that reading resumes at the right one.
  std::string deep = R"({\rtf1 top)";
  for (int i = 0; i < 300; ++i) deep += "{x";
  for (int i = 0; i < 300; ++i) deep += "}";
  deep += " end}";
  // Up to 256 levels the text shows; the group that would be the 257th goes with all inside it.
  EXPECT_EQ(Shown(ReadRichText(deep)), "top" + std::string(255, 'x') + " end");
  // A hundred thousand open braces without a closing one: a reader that called itself for each
  // level could run out of stack here.
  std::string unclosed = R"({\rtf1 a)" + std::string(100000, '{');
  EXPECT_EQ(Shown(ReadRichText(unclosed)), "a");
}

TEST_F(RichTextTest, CharacterAndParagraphFormats) {
  // \pard resets the paragraph's format but not the character format. The second paragraph
  // therefore starts with no indent yet still has the 28 half-points, that is 14 points, set for
  // the title, until \plain returns to the default size and to the font named by \deff0.
  TRichTextDocument document = ReadRichText(
      R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
      R"(\pard\qc\li720\ri360\fi-360\sb120\sa240\f1\fs28 Title\par)"
      R"(\pard\qj plain {\b bold}{\i italic}{\ul under\ulnone line}\b0\plain reset\par})");
  ASSERT_EQ(document.size(), 2u);
  const TRichTextParagraph& title = document[0];
  EXPECT_EQ(title.Alignment, TRichTextAlignment::Center);
  EXPECT_EQ((std::vector<int>{title.LeftIndent, title.RightIndent, title.FirstIndent, title.SpaceBefore,
                              title.SpaceAfter}),
            (std::vector<int>{720, 360, -360, 120, 240}));
  ASSERT_EQ(title.Runs.size(), 1u);
  EXPECT_EQ(title.Runs[0].FontName, "Times New Roman");
  EXPECT_EQ(title.Runs[0].HalfPoints, 28);

  const TRichTextParagraph& body = document[1];
  EXPECT_EQ(body.Alignment, TRichTextAlignment::Justify);
  EXPECT_EQ(body.LeftIndent, 0);
  struct Expected {
    const char* text;
    bool bold, italic, underline;
    int halfPoints;
  };
  const Expected expected[] = {{"plain ", false, false, false, 28}, {"bold", true, false, false, 28},
                               {"italic", false, true, false, 28},  {"under", false, false, true, 28},
                               {"line", false, false, false, 28},   {"reset", false, false, false, 24}};
  // This must stop the test on a mismatch, because the loop below indexes the runs by the length
  // of the expected table.
  ASSERT_EQ(body.Runs.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TRichTextRun& run = body.Runs[i];
    EXPECT_EQ(run.Text, expected[i].text);
    EXPECT_EQ((std::vector<bool>{run.Bold, run.Italic, run.Underline}),
              (std::vector<bool>{expected[i].bold, expected[i].italic, expected[i].underline}))
        << run.Text;
    EXPECT_EQ(run.HalfPoints, expected[i].halfPoints) << run.Text;
  }
  EXPECT_EQ(body.Runs.back().FontName, "Arial");
}

TEST_F(RichTextTest, LengthPlainTextAndTruncation) {
  TRichTextDocument document = ReadRichText(R"({\rtf1 ab\line c\par \u-10179?\u-8704?d\par ef})");
  // In the plain text a line break and a paragraph end each become CR LF, two characters, while
  // the length below counts each as one. Positions in the one therefore cannot be used in the
  // other.
  EXPECT_EQ(RichTextPlain(document), "ab\r\nc\r\n\U0001F600d\r\nef");
  EXPECT_EQ(RichTextLength(document), 11);  // 4 + end + the pair and d + end + 2
  struct Case {
    int limit;
    const char* shown;
  };
  // The limit counts UTF-16 units, with one for each paragraph end. 4 covers the first paragraph's
  // text; 5 adds its end, which leaves an empty second paragraph. 6 would cut the surrogate pair
  // in half, so the character is left out, and 7 has room for it.
  const Case cases[] = {{100, "ab\u2028c|\U0001F600d|ef"}, {4, "ab\u2028c"}, {5, "ab\u2028c|"},
                        {6, "ab\u2028c|"},                  {7, "ab\u2028c|\U0001F600"}, {0, ""}};
  for (const Case& c : cases) {
    // Truncation changes the document in place, so each row cuts a fresh copy.
    TRichTextDocument cut = document;
    TruncateRichText(cut, c.limit);
    EXPECT_EQ(Shown(cut), c.shown) << c.limit;
  }
}

}  // namespace
}  // namespace vcl
