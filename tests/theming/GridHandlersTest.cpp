// The grid pack's theme handlers: the tree list and its columns, the data-aware and newer grids, the
// inspector and its rows, and the event routines the handlers install.
#include <gtest/gtest.h>

#include "controls/basic/edits/EditContextMenu.h"
#include "controls/basic/edits/XPEdits.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/grid/TCustomdxDBGrid.h"
#include "platform/vcl/grid/TdxInspector.h"
#include "platform/vcl/grid/TdxTreeListCheckColumns.h"
#include "platform/vcl/grid/cxGrid.h"
#include "tests/theming/CompanionTestSupport.h"
#include "theming/companions/GridEditStyles.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/handlers/ContainerHandlers.h"
#include "theming/handlers/ControlHandlers.h"
#include "theming/handlers/GridHandlers.h"
#include "theming/parts/UIElementParts.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;

// Registers the handlers but binds no host. Each test binds its own where it needs one, and the
// last test relies on there being none.
class GridHandlersTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    RegisterControlHandlers();
    RegisterContainerHandlers();
  }
};

TEST_F(GridHandlersTest, TheTreeListHandlerSetsLinesBandsGroupRowsArrowsAndTheEditColour) {
  auto& theme = BindHost();
  TdxTreeList tree;
  ApplyUITheme(tree, &theme, false);
  EXPECT_EQ(tree.BandColor(), R::GridHeaderColor());
  EXPECT_EQ(tree.BandFont().Color(), R::GridHeaderTextColor());
  // Group rows take the plain grid colours, unlike the bands, which take those of the header.
  EXPECT_EQ(tree.GroupNodeColor(), R::GridColor());
  EXPECT_EQ(tree.GroupNodeTextColor(), R::GridTextColor());
  EXPECT_EQ(tree.FArrowsColor, R::SelectionColor());
  EXPECT_EQ(tree.GetEditColor(), R::InplaceEditColor());
  // Guards the line above: if the theme's colour were the window colour, an edit colour that was
  // never themed could pass as well.
  EXPECT_NE(R::InplaceEditColor(), clWindow);
}

TEST_F(GridHandlersTest, TheThemesGridLineStyleSetsTheTreeLines) {
  // For None the lines stay hidden, and the change shows in the line style, which goes from solid
  // to dot.
  struct Case {
    const char* style;
    bool showLines;
    TdxTreeLineStyle lineStyle;
  };
  // The tree list starts with hidden solid lines, so every style changes something.
  for (auto [style, showLines, lineStyle] :
       {Case{"None", false, tlDot}, Case{"Dot", true, tlDot}, Case{"Solid", true, tlSolid}}) {
    SCOPED_TRACE(style);
    // The resources are kept between rounds. Without the reset, the second and third style would
    // be checked against the values of the first.
    TUIElementResources::ResetForTesting();
    auto& theme = BindHost();
    // The line has to be in the theme before ApplyUITheme reads the style.
    theme.AddLine(std::string("attr Grid.Grid - Style = ") + style);
    TdxTreeList tree;
    tree.SetShowLines(false);
    tree.SetTreeLineStyle(tlSolid);
    ApplyUITheme(tree, &theme, false);
    EXPECT_EQ(tree.ShowLines(), showLines);
    EXPECT_EQ(tree.TreeLineStyle(), lineStyle);
  }
}

TEST_F(GridHandlersTest, CheckColumnsTakeTheStripUnlessTheyHaveAGlyphAndLinksTakeTheLinkColourOverBlue) {
  auto& theme = BindHost();
  TdxTreeList tree;
  auto* plain = tree.CreateColumn<TdxTreeListCheckColumn>();
  auto* data = tree.CreateColumn<TdxDBTreeListCheckColumn>();
  auto* own = tree.CreateColumn<TdxTreeListCheckColumn>();
  // Two glyphs of 5 pixels. Neither the width of 10 nor the count of 2 may be changed by the
  // theme.
  TBitmap glyph(10, 5);
  own->SetGlyph(glyph);
  own->SetGlyphCount(2);
  // This column keeps its starting colour, which counts as not chosen by anyone and gives way to
  // the theme. The next one is set to red and must stay red.
  auto* link = tree.CreateColumn<TdxTreeListHyperLinkColumn>();
  auto* red = tree.CreateColumn<TdxTreeListHyperLinkColumn>();
  red->SetEditFontColor(clRed);
  // The second run finds the strip that the first one put in. It must not mistake that strip for a
  // glyph of the column's own, nor the themed link colour for a chosen one, and the result has to
  // be the same.
  for (int run = 0; run < 2; ++run) {
    ApplyUITheme(tree, &theme, false);
    TUIElementParts& strip = *R::GridCheckParts();
    // The cast gives both pointers one type, which the list in a range loop needs.
    for (TdxTreeListCheckColumn* column : {plain, static_cast<TdxTreeListCheckColumn*>(data)}) {
      EXPECT_EQ(column->Glyph().Width(), strip.Parts().Width());
      // The count follows from the strip, so that a strip 84 wide with parts of 14 would give 6.
      // It changes along with the strip if the theme's part size does.
      EXPECT_EQ(column->GlyphCount(), strip.Parts().Width() / strip.PartSize());
    }
    EXPECT_EQ(own->Glyph().Width(), 10);
    EXPECT_EQ(own->GlyphCount(), 2);
    EXPECT_EQ(link->EditFontColor(), R::LinkColor());
    EXPECT_EQ(red->EditFontColor(), clRed);
  }
}

TEST_F(GridHandlersTest, TheDataGridIsATreeListWithTheHeadersGroupPanelAndThemedFilterLists) {
  auto& theme = BindHost();
  TdxDBGrid grid;
  ApplyUITheme(grid, &theme, false);
  EXPECT_EQ(grid.LookAndFeel(), lfCustom);
  EXPECT_EQ(grid.Color(), R::GridColor());
  EXPECT_EQ(grid.GroupPanelColor(), R::GridHeaderColor());
  EXPECT_EQ(grid.GroupPanelFontColor(), R::GridHeaderTextColor());
  // The grid holds a class here, not an object, so the comparison is with the address of the class
  // record. The filter list itself is made from it later.
  EXPECT_EQ(grid.FPopupListBoxClass, &TQuenorDBGridFilterPopupListBox::StaticClass());
}

TEST_F(GridHandlersTest, TheNewerGridsViewsThemeTheirFilterPopupsAndInitTheirEdits) {
  auto& theme = BindHost();
  // Three views for three situations: one whose filter popup already exists, one that could have a
  // popup but has none yet, and one whose controller isn't a table controller at all.
  TcxGrid grid;
  auto& dropped = grid.AddView(std::make_unique<TcxCustomGridTableController>());
  static_cast<TcxCustomGridTableController&>(dropped.Controller()).CreateFilterPopup();
  auto& fresh = grid.AddView(std::make_unique<TcxCustomGridTableController>());
  auto& other = grid.AddView(std::make_unique<TcxCustomGridController>());
  ApplyUITheme(grid, &theme, false);
  EXPECT_EQ(grid.LookAndFeel().SkinName(), "Quenor");
  TcxGridFilterPopup* popup = static_cast<TcxCustomGridTableController&>(dropped.Controller()).FilterPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Color, R::EditColor());
  EXPECT_EQ(popup->FFrameColor, R::BorderColor());
  // Theming must not create a popup where none has been dropped.
  EXPECT_EQ(static_cast<TcxCustomGridTableController&>(fresh.Controller()).FilterPopup(), nullptr);
  EXPECT_TRUE(dropped.Controller().EditingController().OnInitEdit);
  EXPECT_TRUE(fresh.Controller().EditingController().OnInitEdit);
  // The event that prepares edits is installed for table controllers alone, so the plain
  // controller's stays empty.
  EXPECT_FALSE(other.Controller().EditingController().OnInitEdit);

  // Our text edit keeps showing the shared edit menu, aimed at itself.
  TcxCustomEdit edit;
  xp::TXPEdit inner;
  edit.SetInnerControl(&inner);
  // Fires the installed event by hand, with no sender, for an edit whose inner control is one of
  // our text edits.
  dropped.Controller().EditingController().InitEdit(nullptr, edit);
  // The menu isn't stored in the edit. The property stays null, and asking for the menu yields the
  // one shared by all such edits, so the edit must not be given a menu of its own here.
  EXPECT_EQ(inner.PopupMenu(), nullptr);
  EXPECT_EQ(inner.GetPopupMenu(), &xp::TThemedEditResourceManager::StandardEditPopupMenu());
}

TEST_F(GridHandlersTest, TheInspectorIsFlatInTheGridsColoursAndThemesTheRowsMadeAfterwards) {
  auto& theme = BindHost();
  TdxInspector inspector;
  // Added before the theme is applied. Rows are themed through an event fired when a row is
  // created, so this one must stay without a handler.
  auto& early = inspector.AddRow("Before");
  ApplyUITheme(inspector, &theme, false);
  EXPECT_TRUE(inspector.Flat());
  EXPECT_EQ(inspector.PaintStyle(), ipsCustom);
  // The inspector has to make the themed style itself. The cast gives null for any other kind of
  // style.
  EXPECT_NE(dynamic_cast<TdxInspectorEditStyle_Themed*>(inspector.CreateEditStyle().get()), nullptr);
  EXPECT_EQ(inspector.CategoryColor(), R::GridHeaderColor());
  EXPECT_EQ(inspector.Color(), R::GridColor());
  EXPECT_EQ(inspector.HighlightColor(), R::SelectionColor());
  EXPECT_EQ(inspector.HighlightTextColor(), R::SelectionTextColor());
  EXPECT_EQ(inspector.GetEditColor(), R::InplaceEditColor());
  EXPECT_FALSE(early.OnInitEditProperties);

  auto& row = inspector.AddRow("Name", "Value");
  EXPECT_TRUE(row.OnInitEditProperties);
  // A check row's own handler replaces the row's: the full check strip, no editor theming.
  auto& check = inspector.AddRow<TdxInspectorCheckRow>("Shared", "True");
  TUIElementParts& full = *R::GridCheckFullParts();
  EXPECT_EQ(check.Glyph().Width(), full.Parts().Width());
  EXPECT_EQ(check.GlyphCount, full.Parts().Width() / full.PartSize());
  // The row's creation event would give an ordinary row this handler, so a check row must come out
  // without it.
  EXPECT_FALSE(check.OnInitEditProperties);
}

TEST_F(GridHandlersTest, InspectorTextIsAtLeastAsHighAsTheCheckGlyphs) {
  BindHost();
  const int part = R::GridCheckParts()->PartSize();
  // One height below the part size, one equal to it and one above. With parts of 14 they are 9, 14
  // and 21, and the results are 14, 14 and 21: the height is raised to the glyph's but never
  // lowered.
  for (auto [given, expected] : {std::pair{part - 5, part}, std::pair{part, part}, std::pair{part + 7, part + 7}}) {
    int height = given;
    // The height is passed by reference and changed in place. No sender is needed.
    InspectorCalcTextHeight(nullptr, height);
    EXPECT_EQ(height, expected) << given;
  }
}

TEST_F(GridHandlersTest, WithoutAHostARowCreatedIsLeftAlone) {
  TdxInspector inspector;
  // Installed by hand, because without a host no theme is applied that would do it. The routine
  // has to notice the missing host itself and leave the new row as it is.
  inspector.OnRowCreated = &InspectorRowCreated;
  auto& row = inspector.AddRow("Name");
  EXPECT_FALSE(row.OnInitEditProperties);
}

}  // namespace
}  // namespace theming::test
