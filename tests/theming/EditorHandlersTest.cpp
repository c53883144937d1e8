// The editor pack's editor and syntax parser in the host's theme: the memo colours, gutter, margin,
// selection and completion list of the editor; the colour map of the parser's five word kinds, matched
// by identifier without regard to case, announced to the editor once. A picture of the themed editor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "controls/containers/lists/RichListBox.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/vcl/packs/EasyEdit.h"
#include "platform/vcl/packs/EasySyntaxParser.h"
#include "tests/theming/CompanionTestSupport.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/handlers/EditorHandlers.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

namespace fs = std::filesystem;
using namespace vcl;
using R = TUIElementResources;

class EditorHandlersTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    RegisterEditorHandlers();
  }
};

TEST_F(EditorHandlersTest, TheEditorTakesTheMemoColoursAndTheThemedCompletionList) {
  auto& theme = BindHost();
  TCustomEasyEdit edit;
  ApplyUITheme(edit, nullptr, false);
  EXPECT_EQ(edit.Color(), clWindow);
  ApplyUITheme(edit, &theme, false);
  // The test theme's own values, none of them the editor's defaults.
  EXPECT_EQ(edit.Color(), static_cast<TColor>(0x1E1E1E));
  EXPECT_EQ(edit.Font().Color(), static_cast<TColor>(0xDCDCDC));
  EXPECT_EQ(edit.BorderColor(), R::BorderColor());
  const TEasyEditorColors& c = edit.Colors();
  const std::pair<TColor, TColor> colours[] = {
      {c.DisabledColor, R::MemoDisabledColor()},        {c.ReadOnlyColor, R::MemoReadOnlyColor()},
      {c.SearchMatchColor, R::SearchMatchTextColor()},   {c.SearchMatchBackColor, R::SearchMatchColor()},
      {c.SelColor, R::SelectionTextColor()},             {c.SelBackColor, R::SelectionColor()},
      {c.InActiveSelColor, R::SelectionTextColor()},     {c.InActiveSelBackColor, R::SelectionColor()},
      {c.LiveSpellColor, R::MemoLiveSpellColor()},       {c.HyperStringColor, R::LinkColor()},
      {c.FmtMarkColor, R::MemoSpecialLineColor()},       {c.CollapseLineColor, R::MemoSpecialLineColor()},
      {c.LineModificatorColor, R::MemoModifiedColor()}, {c.LineModificatorSavedColor, R::MemoSavedModifiedColor()},
      {edit.Gutter().Brush.Color(), R::MemoGutterColor()}, {edit.Gutter().Pen.Color(), R::BorderColor()},
      {edit.Gutter().BackColor, R::MemoGutterColor()},   {edit.LineNumbers().Color, R::MemoTextColor()},
      {edit.Margin().Pen.Color(), R::MemoMarginColor()}, {edit.PageNumFont().Color(), R::MemoTextColor()}};
  for (std::size_t i = 0; i < std::size(colours); ++i) EXPECT_EQ(colours[i].first, colours[i].second) << i;

  // The completion list is the themed rich list in the editor's colours, made once and kept.
  auto* list = dynamic_cast<xp::TXPRichListBox*>(edit.PopupListBox());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(edit.PopupListBox(), list);
  EXPECT_EQ(list->Font().Color(), edit.Font().Color());
}

TEST_F(EditorHandlersTest, TheParserColoursItsFiveKindsByIdentifierAndAnnouncesItOnce) {
  auto& theme = BindHost();
  TEasySyntaxParser parser;
  // A scheme item named in other letters is still a string; identifiers and symbols keep their colours.
  parser.Scheme().FontList[2]->GlobalAttrID = "TSTRING";
  const TColor identifier = parser.AttrOf("tIdentifier").Font().Color();
  const TColor symbol = parser.AttrOf("tSymbol").Font().Color();
  parser.DefaultAttr().FontID = 7;
  int announced = 0;
  parser.OnChange = [&] { ++announced; };
  ApplyUITheme(parser, &theme);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(parser.DefaultAttr().FontID, 0);
  EXPECT_EQ(parser.DefaultAttr().BackColor(), R::ColorMapDefault());
  EXPECT_EQ(parser.DefaultAttr().Font().Color(), R::ColorMapDefaultText());
  const struct {
    const char* id;
    TColor text;
  } kinds[] = {{"tWhitespace", R::ColorMapDefaultText()}, {"tResWord", R::ColorMapResword()},
               {"TSTRING", R::ColorMapString()},          {"tComment", R::ColorMapComment()},
               {"tInteger", R::ColorMapInteger()}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.id);
    EXPECT_EQ(parser.AttrOf(kind.id).Font().Color(), kind.text);
    EXPECT_EQ(parser.AttrOf(kind.id).BackColor(), R::ColorMapDefault());
  }
  EXPECT_EQ(parser.AttrOf("tIdentifier").Font().Color(), identifier);
  EXPECT_EQ(parser.AttrOf("tIdentifier").BackColor(), clNone);
  EXPECT_EQ(parser.AttrOf("tSymbol").Font().Color(), symbol);
}

// The themed editor as it draws: a script with its words coloured, a selection and a found word, at 96 and
// 192 pixels per inch; the picture goes to the test's temporary folder.
TEST_F(EditorHandlersTest, TheThemedEditorDrawsInTheThemesColours) {
  auto& theme = BindHost();
  const fs::path folder = fs::path(::testing::TempDir()) / "theming-pictures";
  fs::create_directories(folder);
  // The pictures' folder on the host, a wall the test chose: the host's other folders are read-only.
  win::MachineRoot::AddChosenWall(folder);
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    TEasySyntaxParser parser;
    TCustomEasyEdit edit;
    edit.Font().SetPixelsPerInch(ppi);
    edit.Font().SetSize(10);
    edit.SetBounds(0, 0, MulDiv(420, ppi, 96), MulDiv(150, ppi, 96));
    edit.Margin().Position = 40;
    edit.SetSyntaxParser(&parser);
    edit.SetLines({"// Installs the product's files", "procedure Install;", "var Count: Integer;", "begin",
                   "  Count := 42; { every file }", "  Log('Installed ' + Count);", "end;"});
    edit.SetSelection({5, 2, 5});
    edit.SetSearchMatch({1, 10, 17});
    ApplyUITheme(parser, &theme);
    ApplyUITheme(edit, &theme, false);
    auto surface = Surface(edit.Width(), edit.Height());
    edit.PaintTo(surface->Canvas(), 0, 0);
    TPngImage png;
    png.Assign(*surface);
    png.SaveToFile((folder / ("easy-editor-" + std::to_string(ppi) + ".png")).string());

    TCanvas& canvas = surface->Canvas();
    EXPECT_EQ(canvas.Pixel(0, 0), ColorToRGB(R::BorderColor()));
    EXPECT_EQ(canvas.Pixel(3, edit.Height() - 3), ColorToRGB(R::MemoGutterColor()));
    EXPECT_EQ(canvas.Pixel(edit.GutterWidth(), edit.Height() - 3), ColorToRGB(R::BorderColor()));
    EXPECT_EQ(canvas.Pixel(edit.Width() - 3, edit.Height() - 3), ColorToRGB(R::MemoColor()));
    // Every word kind is drawn in its colour somewhere (the glyphs' smoothed edges aside), and so are the
    // selection, the found word and the margin line.
    auto near = [](TColor a, TColor b) {
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
      return true;
    };
    for (TColor colour : {R::ColorMapResword(), R::ColorMapString(), R::ColorMapComment(), R::ColorMapInteger(),
                          R::SelectionColor(), R::SearchMatchColor(), R::MemoMarginColor()}) {
      const TColor rgb = ColorToRGB(colour);
      bool found = false;
      for (int y = 1; y < edit.Height() - 1 && !found; ++y)
        for (int x = edit.GutterWidth() + 1; x < edit.Width() - 1 && !found; ++x) found = near(canvas.Pixel(x, y), rgb);
      EXPECT_TRUE(found) << std::hex << rgb;
    }
  }
}

}  // namespace
}  // namespace theming::test
