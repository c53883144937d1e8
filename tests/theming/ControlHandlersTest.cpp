// The control classes' theme handlers under a host theme, each applied twice with one result, and the
// theming start-up's wiring, which is done without a host as well.
#include <gtest/gtest.h>

#include "controls/basic/edits/EditContextMenu.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "controls/basic/tabs/XPPageControl.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPProgress.h"
#include "controls/basic/simple/XPSplitter.h"
#include "controls/containers/buttons/XPSplitButton.h"
#include "controls/containers/lists/RichListBox.h"
#include "controls/containers/lists/XPExtCombo.h"
#include "controls/containers/panels/XPGroups.h"
#include "controls/containers/panels/XPExtPanels.h"
#include "controls/containers/panels/XPWizard.h"
#include "controls/containers/sections/XPCollapseSections.h"
#include "controls/containers/combo/XPSearch.h"
#include "controls/containers/combo/xpdxCombo.h"
#include "controls/containers/sections/XPSplit2.h"
#include "controls/containers/tabs/XPNiceTabs.h"
#include "controls/containers/tabs/XPTabs.h"
#include "controls/containers/track/XPTrack.h"
#include "controls/containers/tree/XPTreeList.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/standard/TCustomTreeView.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/THintWindow.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "platform/vcl/grid/TdxInplaceEdit.h"
#include "platform/vcl/grid/TdxTreeListStyle.h"
#include "platform/vcl/grid/cxControls.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/packs/EasyEditor.h"
#include "platform/vcl/packs/cxLookAndFeelPainters.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/forms/FormPlacement.h"
#include "runtime/host/LinkClicks.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/theming/CompanionTestSupport.h"
#include "theming/companions/QuenorLookAndFeelPainter.h"
#include "theming/companions/QuenorTreeListStyle.h"
#include "theming/companions/ThemedEditorClasses.h"
#include "theming/companions/ThemedHintWindow.h"
#include "theming/forms/ThemedMessageForm.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/handlers/BevelHandler.h"
#include "theming/handlers/ContainerHandlers.h"
#include "theming/handlers/ControlHandlers.h"
#include "theming/parts/UIElementParts.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/startup/ThemingStartup.h"

namespace theming::test {
namespace {

using R = TUIElementResources;

// Registers the handlers for a test and offers two helpers. ThemeTwice applies the theme and runs
// the caller's check after both runs; ExpectThemedScrollButtons compares a control's installed
// drawing with the routine that it should lead to. Most tests first give a control values that
// differ from the expected ones, so that a handler which does nothing fails.
class ControlHandlersTest : public CompanionTest {
 protected:
  void SetUp() override {
    // The base class goes first: it sets up the theming environment and drops the element
    // resources cached by an earlier test, so they are loaded afresh when a handler asks for them.
    CompanionTest::SetUp();
    RegisterControlHandlers();
    RegisterContainerHandlers();
  }
  // Applies the host theme to the control twice.
  template <class T>
  void ThemeTwice(T& control, const std::function<void(T&)>& check) {
    auto& theme = BindHost();
    // The check runs after both passes, so a handler that adds to a value or wraps a callback
    // again is caught on the second. A left padding of 3 with a corner of 4 must read 7 both
    // times, not 11 after the second.
    for (int run = 0; run < 2; ++run) {
      ApplyUITheme(control, &theme, false);
      SCOPED_TRACE(run);
      check(control);
    }
  }
  // The tab scroll buttons draw, in each state, what the owner-draw routine draws.
  static void ExpectThemedScrollButtons(xp::TXPUpDown& buttons) {
    // An empty callback would throw when called. The assertion leaves this helper alone, and the
    // calling check carries on.
    ASSERT_TRUE(buttons.OnCustomDraw);
    // Four states in both directions make eight comparisons. An empty state set stands for the
    // normal look.
    for (xp::TCustomDrawState state : {xp::TCustomDrawState{}, xp::TCustomDrawState{xp::cdsHot},
                                       xp::TCustomDrawState{xp::cdsSelected}, xp::TCustomDrawState{xp::cdsDisabled}})
      for (bool left : {true, false}) {
        // Both surfaces start out filled with fuchsia, the colour that the last check looks for to
        // tell whether something was drawn.
        auto drawn = Surface(20, 20), expected = Surface(20, 20);
        {
          // While the lease lives, what is drawn on the buttons' own canvas lands on the surface.
          // The block ends it before the second lease takes the same canvas.
          vcl::TDeviceLease lease(buttons.Canvas(), &drawn->Canvas());
          buttons.OnCustomDraw(&buttons, vcl::TRect{0, 0, 20, 20}, state, left);
        }
        {
          vcl::TDeviceLease lease(buttons.Canvas(), &expected->Canvas());
          DrawTabScrollButton(buttons, vcl::TRect{0, 0, 20, 20}, state, left);
        }
        EXPECT_TRUE(SamePixels(*drawn, *expected)) << left;
        // Two untouched surfaces would also be equal, so this proves that the drawing reached
        // them.
        EXPECT_NE(drawn->Canvas().Pixel(1, 10), vcl::clFuchsia);
      }
  }
};

TEST_F(ControlHandlersTest, AnEditTakesTheThemeAndItsCornerPaddingOnce) {
  xp::TXPEdit edit;
  // A padding of its own has to survive, with the corner added on top instead of replacing it.
  edit.Padding().SetLeft(3);
  ThemeTwice<xp::TXPEdit>(edit, [](xp::TXPEdit& e) {
    // With a corner of zero the padding check below could not tell one addition from two.
    EXPECT_GT(R::EditCorner(), 0);
    EXPECT_EQ(e.Padding().Left(), 3 + R::EditCorner());
    EXPECT_EQ(e.LookAndFeel(), xp::xlfCustom);
    EXPECT_EQ(e.BorderStyle(), vcl::bsNone);
    EXPECT_EQ(e.Color(), R::EditColor());
    EXPECT_EQ(e.Font().Color(), R::EditTextColor());
    EXPECT_EQ(e.EmptyCaptionFont().Color(), R::EditEmptyTextColor());
    EXPECT_TRUE(e.DoubleBuffered());
    // The body is the text-box skin: square cells as high as the strip is wide, with the theme's corner.
    ASSERT_NE(R::EditBitmap(), nullptr);
    EXPECT_EQ(e.BackImage().Height(), R::EditBitmap()->Height());
    EXPECT_EQ(e.BodyImageSize(), R::EditBitmap()->Width());
    EXPECT_EQ(e.GetBackImageCellHeight(), R::EditBitmap()->Width());
    EXPECT_EQ(e.BackImageCorner(), R::EditCorner());
  });
}

TEST_F(ControlHandlersTest, ChecksAndRadiosTakeTheirStripsAndFocusRectangles) {
  xp::TXPCheckBox box;
  ThemeTwice<xp::TXPCheckBox>(box, [](xp::TXPCheckBox& b) {
    EXPECT_EQ(b.LookAndFeel(), xp::xlfCustom);
    // Asserted, not expected, because the next line dereferences the strip; the same holds for the
    // other null checks before a strip is used.
    ASSERT_NE(R::CheckBoxParts(), nullptr);
    EXPECT_EQ(b.CheckImage().Height(), R::CheckBoxParts()->Parts().Height());
    EXPECT_EQ(b.DrawFocusRect(), R::CheckBoxDrawFocusRect());
  });
  xp::TXPRadioButton radio;
  ThemeTwice<xp::TXPRadioButton>(radio, [](xp::TXPRadioButton& r) {
    ASSERT_NE(R::RadioButtonParts(), nullptr);
    EXPECT_EQ(r.CheckImage().Height(), R::RadioButtonParts()->Parts().Height());
    EXPECT_EQ(r.DrawFocusRect(), R::RadioButtonDrawFocusRect());
  });
}

// The combo runs the edit's handler, then takes the drop-down skins for its list-style body and button.
TEST_F(ControlHandlersTest, AComboTakesTheDropDownBodyAndButtonImages) {
  // The combo has two body images: the edit's for typing and a button-like one for picking from
  // the list. The check at the end switches the style to see that GetBackImage follows it.
  xp::TXPComboBox combo;
  ThemeTwice<xp::TXPComboBox>(combo, [](xp::TXPComboBox& c) {
    EXPECT_EQ(c.LookAndFeel(), xp::xlfCustom);
    EXPECT_EQ(c.PopupListBox().GetLookAndFeel(), xp::xlfCustom);
    ASSERT_NE(R::DropdownBitmap(), nullptr);
    ASSERT_NE(R::DropdownButtonParts(), nullptr);
    EXPECT_EQ(c.BackImage().Height(), R::EditBitmap()->Height());
    EXPECT_EQ(c.BodyButtonImage().Height(), R::DropdownBitmap()->Height());
    EXPECT_EQ(c.ButtonImage().Height(), R::DropdownButtonParts()->Parts().Height());
    EXPECT_EQ(c.GlyphMargin(), R::DropdownGlyphMargin());
    // The button is as wide as its image plus the glyph margin on both sides; a 16 pixel image
    // with a margin of 2 would make it 20.
    EXPECT_EQ(c.Button().Width(), c.ButtonImage().Width() + 2 * R::DropdownGlyphMargin());
    ASSERT_NE(R::EllipsisGlyph(), nullptr);
    EXPECT_EQ(c.Button2Image().Height(), R::EllipsisGlyph()->Height());
    EXPECT_EQ(c.PopupListBoxShadow(), R::DropdownShadow());
    c.SetPopupListBoxShadow(!R::DropdownShadow());  // the second run sets it back
    EXPECT_EQ(c.GetBackImage(), &c.BackImage());
    c.SetStyle(xp::csDropDownList);
    EXPECT_EQ(c.GetBackImage(), &c.BodyButtonImage());
    // Puts the style back, so that the second run starts from the same combo as the first.
    c.SetStyle(xp::csDropDown);
  });
}

// The custom look doubles as the mark of a list that has been dealt with: the handler leaves the
// colour and drawing of such a list alone. That protects lists which draw themselves, and it keeps
// the second run from changing a themed one.
TEST_F(ControlHandlersTest, AListIsThemedOnceAndAnAlreadyCustomListKeepsItsDrawing) {
  xp::TXPListBox fresh;
  ThemeTwice<xp::TXPListBox>(fresh, [](xp::TXPListBox& l) {
    EXPECT_EQ(l.GetLookAndFeel(), xp::xlfCustom);
    EXPECT_EQ(l.Style(), xp::lbOwnerDrawFixed);
    EXPECT_EQ(l.Color(), R::EditColor());
    EXPECT_NE(l.OnDrawItem, nullptr);
  });

  xp::TXPListBox custom;
  custom.SetLookAndFeel(xp::xlfCustom);
  // Red and an empty OnDrawItem are what the handler would replace in a fresh list, so both have
  // to come through unchanged.
  custom.SetColor(vcl::clRed);
  ThemeTwice<xp::TXPListBox>(custom, [](xp::TXPListBox& l) {
    EXPECT_EQ(l.Color(), vcl::clRed);
    EXPECT_EQ(l.OnDrawItem, nullptr);
  });
}

TEST_F(ControlHandlersTest, TreeListsTakeTheGridsColoursAndOursItsSecondaryOnes) {
  vcl::TdxTreeList plain;
  xp::TXPTreeList ours;
  // The two trees share one check through their common base class. The handler still goes by the
  // object's real class, as the secondary colours expected of the second tree after the loop show.
  for (vcl::TCustomdxTreeListControl* tree : {static_cast<vcl::TCustomdxTreeListControl*>(&plain),
                                             static_cast<vcl::TCustomdxTreeListControl*>(&ours)}) {
    SCOPED_TRACE(tree->ClassName());
    // Turned on beforehand so that the handler has something to turn off.
    tree->SetDrawTransparent(true);
    ThemeTwice<vcl::TCustomdxTreeListControl>(*tree, [](vcl::TCustomdxTreeListControl& t) {
      EXPECT_EQ(t.LookAndFeel(), vcl::lfCustom);
      EXPECT_FALSE(t.DrawTransparent());
      // Styles 0 to 2 decide whether the lines show, with 0 meaning none; for higher values the
      // test expects nothing in particular.
      if (R::GridLineStyle() <= 2) {
        EXPECT_EQ(t.ShowLines(), R::GridLineStyle() != 0);
      }
      EXPECT_EQ(t.Color(), R::GridColor());
      EXPECT_EQ(t.GridLineColor(), R::GridLineColor());
      EXPECT_EQ(t.TreeLineColor(), R::GridTextColor());
      EXPECT_EQ(t.Font().Color(), R::GridTextColor());
      EXPECT_EQ(t.HighlightColor(), R::SelectionColor());
      EXPECT_EQ(t.HighlightTextColor(), R::SelectionTextColor());
      EXPECT_EQ(t.HeaderColor(), R::GridHeaderColor());
      EXPECT_EQ(t.HeaderFont().Color(), R::GridHeaderTextColor());
      EXPECT_EQ(t.HideSelectionColor(), R::SelectionInactiveColor());
      EXPECT_EQ(t.HideSelectionTextColor(), R::SelectionInactiveTextColor());
    });
  }
  // These members belong to TXPTreeList and are not reached through the base class, so they are
  // checked here on the object itself.
  EXPECT_EQ(ours.BorderColor(), R::GridLineColor());
  EXPECT_EQ(ours.OddRowColor(), R::GridOddRowColor());
  EXPECT_EQ(ours.FHighlightSecondaryColor, R::SelectionSecondaryColor());
  EXPECT_EQ(ours.FHighlightSecondaryTextColor, R::SelectionSecondaryTextColor());
  EXPECT_EQ(ours.FHideSelectionSecondaryColor, R::SelectionInactiveSecondaryColor());
  EXPECT_EQ(ours.FHideSelectionSecondaryTextColor, R::SelectionInactiveSecondaryTextColor());
  EXPECT_TRUE(ours.UseLocalColor());
  EXPECT_NE(plain.Color(), vcl::clWindow);  // the theme's grid colour differs from the default
}

TEST_F(ControlHandlersTest, ContainersTakeTheirThemeColoursAndMetrics) {
  xp::TXPSplitButton split;
  ThemeTwice<xp::TXPSplitButton>(split, [](xp::TXPSplitButton& b) {
    EXPECT_EQ(b.LookAndFeel(), xp::xlfCustom);  // the button handler ran
    ASSERT_NE(R::DropdownGlyphParts(), nullptr);
    // The arrow is a quarter of the strip's height and its full width: a strip 40 high gives an
    // arrow 10 high.
    EXPECT_EQ(b.CustomArrow().Bitmap().Height(), R::DropdownGlyphParts()->Parts().Height() / 4);
    EXPECT_EQ(b.CustomArrow().Bitmap().Width(), R::DropdownGlyphParts()->Parts().Width());
    // A theme may come without a separator image, in which case there is nothing to compare.
    if (R::ButtonSeparator()) {
      EXPECT_EQ(b.CustomSeparator().Bitmap().Height(), R::ButtonSeparator()->Height());
    }
  });

  xp::TXPGroupBox box;
  ThemeTwice<xp::TXPGroupBox>(box, [](xp::TXPGroupBox& b) {
    EXPECT_EQ(b.LookAndFeel(), xp::xlfCustom);
    EXPECT_EQ(b.Colors(0), R::GroupBoxBorderColor());
  });

  // The rich list keeps its own item drawing and selection rule, unlike a plain list.
  xp::TXPRichListBox rich;
  // Set away from true so that a handler which turned it on would be noticed.
  rich.SetHideSelection(false);
  ThemeTwice<xp::TXPRichListBox>(rich, [](xp::TXPRichListBox& l) {
    EXPECT_EQ(l.GetLookAndFeel(), xp::xlfCustom);
    EXPECT_EQ(l.HighlightColor(), R::SelectionColor());
    EXPECT_EQ(l.HighlightTextColor(), R::SelectionTextColor());
    EXPECT_EQ(l.OnDrawItem, nullptr);
    EXPECT_FALSE(l.HideSelection());
  });

  vcl::TForm form;
  xp::TXPPageControl pages;
  pages.SetParent(&form);
  // The margin and hot tracking are set only to be cleared: the themed control must end up with 0
  // and false.
  pages.SetStartMargin(5);
  pages.SetHotTrack(true);
  // The form owns the sheets, so they need no cleanup here; the page control itself is a local
  // declared after the form and goes first.
  for (int i = 0; i < 2; ++i) form.NewComponent<xp::TXPTabSheet>().SetPageControl(&pages);
  ThemeTwice<xp::TXPPageControl>(pages, [](xp::TXPPageControl& p) {
    EXPECT_EQ(p.Colors().Color(), R::PageColor());
    EXPECT_EQ(p.Colors().FrameColor(), R::PageBorderColor());
    EXPECT_EQ(p.Colors().InactiveTextColor(), R::PageTextColor());
    EXPECT_EQ(p.Colors().ActiveTextColor(), R::PageActiveTextColor());
    EXPECT_EQ(p.StartMargin(), 0);
    EXPECT_FALSE(p.HotTrack());
    EXPECT_FALSE(p.OverlapTabs());
    for (int i = 0; i < p.PageCount(); ++i) EXPECT_TRUE(dynamic_cast<xp::TXPTabSheet*>(p.Pages(i))->Transparent());
    ASSERT_TRUE(p.OnDrawTab);
    auto drawn = Surface(60, 24), expected = Surface(60, 24);
    // The handler is called the way the control would call it, then the routine directly with the
    // same arguments. Equal pixels show that the two are the same drawing.
    p.OnDrawTab(&p, drawn->Canvas(), true, false, vcl::TRect{0, 0, 60, 24});
    DrawPageControlTab(p, expected->Canvas(), true, false, vcl::TRect{0, 0, 60, 24});
    EXPECT_TRUE(SamePixels(*drawn, *expected));
  });

  xp::TXpNiceTabSet tabs;
  ThemeTwice<xp::TXpNiceTabSet>(tabs, [](xp::TXpNiceTabSet& t) {
    EXPECT_EQ(t.Colors().Color(), R::TabColor());
    EXPECT_EQ(t.Colors().TabColor(), R::TabActiveColor());
    EXPECT_EQ(t.Colors().InactiveColor(), R::TabInactiveColor());
    EXPECT_EQ(t.Colors().DelimiterColor(), R::TabColor());
    EXPECT_EQ(t.Colors().ActiveTextColor(), R::TabActiveTextColor());
    // Hot tracking is worth having only if a hovered tab could look different, so it is on when
    // the inactive text or background differs from the active one and off when both match.
    const bool differ = R::TabTextColor() != R::TabActiveTextColor() || R::TabInactiveColor() != R::TabActiveColor();
    EXPECT_EQ(t.Options().Contains(xp::tsoHotTrackTab), differ);
    ASSERT_NE(R::TabParts(), nullptr);
    ASSERT_TRUE(t.OnCustomDrawTab());
    auto drawn = Surface(80, 24), expected = Surface(80, 24);
    // The drawing takes the rectangle by reference and may change it, so the two calls need their
    // own copies. They are compared afterwards, because the caller goes on with the changed
    // rectangle.
    vcl::TRect viaHandler{10, 0, 70, 24}, direct = viaHandler;
    xp::TXPTabData data(-1, 60, 24, true, {});
    {
      vcl::TDeviceLease lease(t.Canvas(), &drawn->Canvas());
      t.OnCustomDrawTab()(&t, 1, data, viaHandler, false);
    }
    {
      vcl::TDeviceLease lease(t.Canvas(), &expected->Canvas());
      DrawNiceTabSetTab(t, 1, direct, false);
    }
    EXPECT_EQ(viaHandler, direct);
    EXPECT_TRUE(SamePixels(*drawn, *expected));
    ExpectThemedScrollButtons(t.ScrollButtons());
  });

  xp::TXPSearchEdit search;
  ThemeTwice<xp::TXPSearchEdit>(search, [](xp::TXPSearchEdit& e) {
    EXPECT_EQ(e.LookAndFeel(), xp::xlfCustom);
    // The search edit gets the custom look with its button on the other side, so the pressed shift
    // has to be off and the empty caption has a colour of its own instead of the plain edit's.
    EXPECT_FALSE(e.ShiftButtonOnPress());
    EXPECT_EQ(e.EmptyCaptionFont().Color(), R::SearchEmptyTextColor());
    // The search button moves to the left end; the second button holds the cancel cross (still hidden).
    EXPECT_EQ(e.ButtonAlignment(), vcl::taLeftJustify);
    EXPECT_EQ(e.Button().Align(), vcl::alLeft);
    ASSERT_NE(R::SearchCancelGlyph(), nullptr);
    ASSERT_NE(e.Button2Image().Graphic(), nullptr);
    EXPECT_EQ(e.Button2Image().Graphic()->Width(), R::SearchCancelGlyph()->Width());
    EXPECT_FALSE(e.ShowButton2());
    // Its own handler, not the combo box's: the list keeps its drawing.
    EXPECT_NE(e.PopupListBox().Style(), xp::lbOwnerDrawFixed);
  });

  vcl::TCustomTreeView tree;
  vcl::TTreeNode& node = tree.AddNode("Footprints");
  tree.SetBounds(0, 0, 120, 40);
  // These three settings are the opposite of what the handler has to leave: no bevel, a single
  // border and the 3D look.
  tree.SetBevelKind(vcl::bkFlat);
  tree.SetBorderStyle(vcl::bsNone);
  tree.SetCtl3D(false);
  ThemeTwice<vcl::TCustomTreeView>(tree, [&node](vcl::TCustomTreeView& t) {
    EXPECT_EQ(t.Color(), R::GridColor());
    EXPECT_EQ(t.BevelKind(), vcl::bkNone);
    EXPECT_EQ(t.BorderStyle(), vcl::bsSingle);
    EXPECT_TRUE(t.Ctl3D());
    ASSERT_TRUE(t.OnCustomDrawItem);
    auto drawn = Surface(120, 40), expected = Surface(120, 40);
    // The flag starts as true, the value that lets the control draw the item itself. The handler
    // must set it to false, or the default drawing would cover the themed one.
    bool viaHandler = true, direct = true;
    {
      vcl::TDeviceLease lease(t.Canvas(), &drawn->Canvas());
      t.OnCustomDrawItem(&t, &node, {vcl::cdsSelected}, viaHandler);
    }
    {
      vcl::TDeviceLease lease(t.Canvas(), &expected->Canvas());
      DrawTreeViewItem(t, node, {vcl::cdsSelected}, direct);
    }
    EXPECT_FALSE(viaHandler);
    EXPECT_TRUE(SamePixels(*drawn, *expected));
  });

  for (auto orientation : {xp::trHorizontal, xp::trVertical}) {
    xp::TXPTrackBar bar;
    bar.SetOrientation(orientation);
    ThemeTwice<xp::TXPTrackBar>(bar, [orientation](xp::TXPTrackBar& t) {
      // The two orientations have separate thumb strips, so the expected size has to come from the
      // matching one.
      TUIElementParts* thumb = orientation == xp::trHorizontal ? R::TrackBarThumbParts() : R::TrackBarVertThumbParts();
      ASSERT_NE(thumb, nullptr);
      EXPECT_EQ(t.ThumbLength(), thumb->PartSize());
      EXPECT_EQ(t.Metrics().TrackWidth(), R::TrackBarTrackSize());
      // The gap centres the track on the thumb: a thumb of 20 and a track of 4 leave 8 on either
      // side.
      EXPECT_EQ(t.Metrics().ThumbGap(), (thumb->PartSize() - R::TrackBarTrackSize()) / 2);
      EXPECT_EQ(t.Metrics().TickWidth(), 2 * rt::GetResourceScale());
      EXPECT_EQ(t.Metrics().TickGap(), 0);
      EXPECT_FALSE(t.DrawFocusRect());
      EXPECT_EQ(t.TickColor(), R::TrackBarTickColor());
      ASSERT_TRUE(t.OnPaintThumb);
      const int p = thumb->PartSize();
      auto drawn = Surface(2 * p, 2 * p), expected = Surface(2 * p, 2 * p);
      // The rectangle starts at (3, 2) instead of the origin, so a handler that did not pass it on
      // would put the thumb elsewhere and fail the comparison.
      t.OnPaintThumb(&t, drawn->Canvas(), vcl::TRect{3, 2, 2 * p, 2 * p});
      PaintTrackBarThumb(t, expected->Canvas(), vcl::TRect{3, 2, 2 * p, 2 * p});
      EXPECT_TRUE(SamePixels(*drawn, *expected));
    });
  }
}

// The drop-down's own drawing is kept once and runs over the themed background, however often the combo
// is themed.
TEST_F(ControlHandlersTest, AnImageComboDrawsItsOwnItemsOverTheThemedBackgroundOnce) {
  xp::TXPImageComboBox combo;
  combo.Items().Add("Resistor");
  combo.Items().Add("Capacitor");
  // The combo's drop-down is reached as its base class; the cast gives access to the saved
  // drawing, and it relies on an image combo creating this kind of list.
  auto& list = static_cast<xp::TXPPopupImageListBox&>(combo.PopupListBox());
  list.SetBounds(0, 0, 120, 40);
  int ownDrawings = 0;
  // Installed before the theme is applied, so this counter stands for the list's own drawing that
  // the handler has to save.
  list.OnDrawItem = [&](vcl::TWinControl*, int, const vcl::TRect&, xp::TOwnerDrawState) { ++ownDrawings; };
  ThemeTwice<xp::TXPImageComboBox>(combo, [&](xp::TXPImageComboBox& c) {
    EXPECT_EQ(list.GetLookAndFeel(), xp::xlfCustom);
    EXPECT_EQ(c.SelectedColor(), R::SelectionColor());
    EXPECT_EQ(c.SelectedTextColor(), R::SelectionTextColor());
    ASSERT_NE(list.FOnDrawItem_Original, nullptr);
    // Reset in both runs, since the call below adds one each time.
    ownDrawings = 0;
    list.FOnDrawItem_Original(&list, 0, vcl::TRect{0, 0, 1, 1}, {});
    EXPECT_EQ(ownDrawings, 1);  // the saved drawing is the list's own, not the themed one
  });

  // A selected item takes the selection colour unless it is disabled as well, in which case it
  // keeps the list's plain background.
  struct Case {
    xp::TOwnerDrawState state;
    vcl::TColor background;
  } cases[] = {{{}, list.Color()},
               {{xp::odSelected}, R::SelectionColor()},
               {{xp::odSelected, xp::odDisabled}, list.Color()}};
  for (const auto& c : cases) {
    ownDrawings = 0;
    auto surface = Surface(120, 20);
    {
      vcl::TDeviceLease lease(list.Canvas(), &surface->Canvas());
      list.OnDrawItem(&list, 1, vcl::TRect{0, 0, 120, 20}, c.state);
    }
    // One draw request leads to exactly one run of the list's own drawing, even after two passes
    // of the handler.
    EXPECT_EQ(ownDrawings, 1);
    EXPECT_EQ(surface->Canvas().Pixel(60, 10), c.background);
  }
}

TEST_F(ControlHandlersTest, AWizardTakesTheThemesPanelsFontsAndCaptions) {
  xp::TXPWizard wizard;
  // The gap option and the foreign caption are there to be removed, so the checks below can tell a
  // handler that ran from a wizard with its defaults.
  wizard.SetUIOptions({xp::woButtonGap});
  wizard.SetNextCaption("Weiter");
  ThemeTwice<xp::TXPWizard>(wizard, [](xp::TXPWizard& w) {
    EXPECT_TRUE(w.ParentColor());
    EXPECT_TRUE(w.ParentFont());
    EXPECT_FALSE(w.UIOptions().Contains(xp::woButtonGap));
    EXPECT_EQ(w.BevelOuter(), vcl::bvNone);
    EXPECT_EQ(w.Panel_Bottom->Kind(), xp::epkSimple);
    EXPECT_FALSE(w.Panel_Bottom->Transparent());
    EXPECT_EQ(w.Panel_Bottom->Color(), R::NCBackColors(false));
    // The bottom panel ends exactly at the lower edge of the cancel button, with no gap beneath
    // it, which goes with the removed woButtonGap.
    EXPECT_EQ(w.Panel_Bottom->Height(), w.Button_Cancel->Top() + w.Button_Cancel->Height());
    EXPECT_TRUE(w.Panel_Mid->ParentColor());
    EXPECT_EQ(w.Panel_Top->Kind(), xp::epkSimple);
    EXPECT_EQ(w.Panel_Top->Color(), R::WizardHeaderColor());
    EXPECT_EQ(w.PageCaptionControl->Font().Size(), R::WizardCaptionFont().Size());
    EXPECT_EQ(w.PageCaptionControl->Font().Style(), R::WizardCaptionFont().Style());
    // The values match but the objects must differ: sharing the resource's font would let a change
    // to one wizard's caption reach the theme and other wizards.
    EXPECT_NE(&w.PageCaptionControl->Font(), &R::WizardCaptionFont());
    EXPECT_EQ(w.PageInstructionControl->Font().Color(), R::WizardInstructionFont().Color());
    EXPECT_FALSE(w.CaptionImageHover->Visible());
    // The captions are overwritten whatever the wizard held, so Weiter becomes &Next; the
    // ampersand marks the accelerator key.
    EXPECT_EQ(w.CancelCaption(), "Cancel");
    EXPECT_EQ(w.BackCaption(), "&Back");
    EXPECT_EQ(w.NextCaption(), "&Next");
    EXPECT_EQ(w.FinishCaption(), "Finish");
  });
}

TEST_F(ControlHandlersTest, CollapsePanelsAndSectionsTakeTheThemesGlyphs) {
  for (bool horizontal : {false, true}) {
    xp::TXPCollapsePanel panel;
    panel.SetBorderColor(vcl::clRed);
    if (horizontal) panel.SetOptions({xp::cpoHorizontalCollapse});
    ThemeTwice<xp::TXPCollapsePanel>(panel, [horizontal](xp::TXPCollapsePanel& p) {
      // A panel that collapses sideways needs the right and left arrows, so the option set before
      // theming decides which strip is expected.
      vcl::TBitmap* glyph = horizontal ? R::CollapseGlyphsRightLeft() : R::CollapseGlyphsBottomTop();
      ASSERT_NE(glyph, nullptr);
      EXPECT_EQ(p.ExpandButton().Glyph().Width(), glyph->Width());
      EXPECT_EQ(p.ExpandButton().Glyph().Height(), glyph->Height());
      EXPECT_EQ(p.BorderColor(), vcl::clRed);  // the extended panel's handler does not run
    });
  }

  vcl::TForm form;
  auto& sections = form.NewComponent<xp::TXPCollapseSectionsPanel>();
  sections.SetBounds(0, 0, 200, 300);
  sections.SetParent(&form);
  for (int i = 0; i < 2; ++i) sections.AddSection(form.NewComponent<xp::TXPCollapseSection>(), false);
  ThemeTwice<xp::TXPCollapseSectionsPanel>(sections, [](xp::TXPCollapseSectionsPanel& p) {
    ASSERT_NE(R::CollapseGlyphTop(), nullptr);
    // The glyph's height serves as both width and height of the button, which keeps it square.
    const int h = R::CollapseGlyphTop()->Height();
    EXPECT_EQ(p.CollapseBtnSize().cx, h);
    EXPECT_EQ(p.CollapseBtnSize().cy, h);
    EXPECT_NE(p.OnHiddenMenuPopup, nullptr);
    for (int i = 0; i < p.SectionCount(); ++i) {
      auto& section = static_cast<xp::TXPCustomCollapseSection&>(*p.GetSection(i));
      // The custom flag tells the button to keep the glyph it was given. The toggle of Multiple
      // after this check depends on it.
      EXPECT_TRUE(section.CollapseButton().CustomGlyph());
      EXPECT_EQ(section.CollapseButton().Glyph().Height(), h);
      // The two buttons take different glyphs: the collapse button the top one and the expand
      // button the bottom one.
      EXPECT_TRUE(section.ExpandButton().CustomGlyph());
      EXPECT_EQ(section.ExpandButton().Glyph().Width(), R::CollapseGlyphBottom()->Width());
    }
  });
  // The theme's glyph stays when the section asks for its own strip again.
  auto& expand = static_cast<xp::TXPCustomCollapseSection&>(*sections.GetSection(0)).ExpandButton();
  expand.SetMultiple(!expand.Multiple());
  EXPECT_EQ(expand.Glyph().Width(), R::CollapseGlyphBottom()->Width());

  auto& headers = form.NewComponent<xp::TXPHeaderCollapseSectionsPanel>();
  headers.SetBounds(0, 0, 200, 200);
  headers.SetParent(&form);
  auto& collapsed = form.NewComponent<xp::TXPHeaderCollapseSection>();
  collapsed.SetOptions({xp::hcsoCollapsible, xp::hcsoShowHeader});
  collapsed.SetParent(&headers);
  // Collapsed before theming, so the handler has to give the header the glyph of its current
  // state, GridHierGlyphs(true), and not that of an open section.
  collapsed.SetCollapsed(true);
  ThemeTwice<xp::TXPHeaderCollapseSectionsPanel>(headers, [&](xp::TXPHeaderCollapseSectionsPanel& p) {
    // The panel holds one glyph for open and one for collapsed sections, and both have to come
    // from the theme whatever state its sections are in.
    for (bool c : {false, true}) {
      ASSERT_NE(R::GridHierGlyphs(c), nullptr);
      EXPECT_EQ(p.CollapseGlyph(c).Width(), R::GridHierGlyphs(c)->Width());
    }
    EXPECT_TRUE(collapsed.ParentColor());
    EXPECT_FALSE(collapsed.Transparent());
    EXPECT_TRUE(collapsed.HeaderLabel().Font().Style().Contains(vcl::fsBold));
    EXPECT_EQ(collapsed.HeaderLabel().Glyph().Width(), R::GridHierGlyphs(true)->Width());
  });
}

TEST_F(ControlHandlersTest, ATabControlIsOwnerDrawnWithTheThemesTabsAndFlatMetrics) {
  using M = xp::TWinXPTabControlMetrics;
  xp::TWinXPPageControl tabs;
  // This metric is not one that the theme sets, so its odd value of 9 must still be there
  // afterwards.
  tabs.Metrics().SetMetric(M::BorderToTextLeft, 9);
  ThemeTwice<xp::TWinXPPageControl>(tabs, [](xp::TWinXPPageControl& t) {
    EXPECT_TRUE(t.OwnerDraw());
    EXPECT_FALSE(t.DrawFocusRect());
    EXPECT_TRUE(t.ParentColor());
    EXPECT_TRUE(t.ParentFont());
    EXPECT_EQ(t.ActiveTabTextColor(), R::TabActiveTextColor());
    // These are zeroed to make the tabs flat: no focus margin, no growth of the active tab and no
    // gaps around the others.
    for (int index : {M::BorderToFocusRectLeft, M::BorderToFocusRectBelow, M::ActivePageBorderToTextIncrease,
                      M::DistanceToInactiveTab, M::ActivePageWidthIncrease, M::RightSpaceAfterRightMostTab})
      EXPECT_EQ(t.Metrics().GetMetric(index), 0) << index;
    EXPECT_EQ(t.Metrics().GetMetric(M::TabSheetBorderSize), 1);
    EXPECT_EQ(t.Metrics().GetMetric(M::BorderToTextLeft), 9);  // the others keep their values
    EXPECT_NE(t.OnCustomDraw, nullptr);
    ExpectThemedScrollButtons(t.ScrollButtons());
  });

  // Only tabs other than the current one move their caption away from the strip's outer edge.
  ASSERT_NE(R::PageTopTabParts(), nullptr);
  // A negative delta counts as no movement.
  const int delta = std::max(R::ActiveTabDelta(), 0);
  for (auto position : {xp::tpTop, xp::tpBottom}) {
    tabs.SetTabPosition(position);
    // State 2 is the current tab, which stays in place; 0 and 1 are tabs that move.
    for (int state : {0, 1, 2}) {
      auto surface = Surface(60, 24);
      vcl::TRect rect{0, 0, 60, 24};
      // The rectangle goes in by reference and comes back changed. With a delta of 2, a tab at the
      // top gets Top = 2, and one at the bottom gets Bottom = 22.
      tabs.OnCustomDrawTab(&tabs, surface->Canvas(), rect, state);
      const int moved = state == 2 ? 0 : delta;
      EXPECT_EQ(rect.Top, position == xp::tpTop ? moved : 0) << state;
      EXPECT_EQ(rect.Bottom, position == xp::tpTop ? 24 : 24 - moved) << state;
      EXPECT_NE(surface->Canvas().Pixel(30, 12), vcl::clFuchsia) << state;  // the strip's part was drawn
    }
  }
}

TEST_F(ControlHandlersTest, ABevelBecomesAFlatLineOfTheBorderColourAndPassesOtherMessagesOn) {
  vcl::TBevel bevel;
  bevel.SetBounds(0, 0, 20, 10);
  std::vector<vcl::UINT> passed;
  // The copy is taken before WindowProc is replaced. The new procedure calls this copy; calling
  // bevel.WindowProc instead would run itself without end.
  const auto own = bevel.WindowProc;
  bevel.WindowProc = [&passed, own](vcl::TMessage& message) {
    passed.push_back(message.Msg);
    own(message);
  };
  ThemeTwice<vcl::TBevel>(bevel, [](vcl::TBevel& b) { EXPECT_TRUE(IsThemedBevel(b)); });
  bevel.Perform(vcl::CM_MOUSEENTER);
  // The list holds this single message, so it was passed on exactly once, and nothing reached the
  // old procedure while the theme was being applied.
  EXPECT_EQ(passed, std::vector<vcl::UINT>{vcl::CM_MOUSEENTER});  // one themed procedure, the old one behind it

  // The handler puts on the owner-draw routines' bevel, whose shapes that routines' test covers.
  bevel.SetShape(vcl::bsBox);
  vcl::TBitmap picture;
  picture.SetPixelFormat(vcl::pf24bit);
  picture.SetSize(20, 10);
  picture.Canvas().Brush().SetColor(vcl::clWhite);
  picture.Canvas().FillRect(vcl::Rect(0, 0, 20, 10));
  // The paint message carries the canvas in its first parameter, so the bevel draws into the
  // picture without a window.
  bevel.Perform(vcl::WM_PAINT, reinterpret_cast<vcl::WPARAM>(&picture.Canvas()));
  // The bottom right corner of the 20 x 10 box carries the border colour while the middle stays
  // white: an outline, not a filled area.
  EXPECT_EQ(picture.Canvas().Pixel(19, 9), R::BorderColor());
  EXPECT_EQ(picture.Canvas().Pixel(10, 5), vcl::clWhite);

  vcl::TBevel tagged;
  // The tag opts this bevel out: it keeps its own window procedure and its original look.
  tagged.SetTag(7);
  ThemeTwice<vcl::TBevel>(tagged, [](vcl::TBevel& b) { EXPECT_FALSE(IsThemedBevel(b)); });
}

TEST_F(ControlHandlersTest, AButtonsDrawOptionsFollowTheThemeAndKeepTheAcceleratorFlag) {
  for (bool showAccel : {true, false}) {
    xp::TXPBitBtn button;
    button.SetShowAccelChar(showAccel);
    // Read before theming, because a theme whose button text colour is clDefault leaves the
    // button's own colour in place.
    const vcl::TColor ownFont = button.Font().Color();
    ThemeTwice<xp::TXPBitBtn>(button, [&](xp::TXPBitBtn& b) {
      EXPECT_EQ(b.LookAndFeel(), xp::xlfCustom);
      // The handler sets the other options from the theme, but this one has to keep what the
      // button asked for, so both values are tried.
      EXPECT_EQ(b.DrawOptions().Contains(xp::doShowAccelChar), showAccel);
      EXPECT_EQ(b.DrawOptions().Contains(xp::doDrawFocusRect), R::ButtonDrawFocusRect());
      EXPECT_EQ(b.DrawOptions().Contains(xp::doShiftContentIfPressed), R::ButtonShiftPressed());
      EXPECT_EQ(b.DrawOptions().Contains(xp::doSunkenDisabled), R::ButtonSunkenDisabled());
      EXPECT_EQ(b.Font().Color(), R::ButtonTextColor() == vcl::clDefault ? ownFont : R::ButtonTextColor());
      EXPECT_NE(b.CustomImage(), nullptr);
    });
  }
}

TEST_F(ControlHandlersTest, AnExtendedPanelTakesTheBorderColourOnlyOverItsDefaults) {
  struct Case {
    vcl::TColor own;
    bool replaced;
  } cases[] = {{vcl::cl3DDkShadow, true}, {vcl::clBtnShadow, true}, {vcl::clRed, false}};
  // The two shadow colours count as defaults and give way to the theme's colour; any other, like
  // red here, is taken as a choice for that panel and kept.
  for (const auto& c : cases) {
    xp::TXPExtPanel panel;
    panel.SetBorderColor(c.own);
    ThemeTwice<xp::TXPExtPanel>(panel, [&](xp::TXPExtPanel& p) {
      EXPECT_EQ(p.BorderColor(), c.replaced ? R::BorderColor() : c.own) << c.own;
    });
  }
}

TEST_F(ControlHandlersTest, SplitterNotchesScaleWithTheResources) {
  for (int ppi : {96, 192}) {
    // The resolution has to change before the reset, because the resources read after it are made
    // for the scale in force at that time.
    SetScreenPpi(ppi);
    TUIElementResources::ResetForTesting();
    xp::TXPSplitter splitter;
    ThemeTwice<xp::TXPSplitter>(splitter, [&](xp::TXPSplitter& s) {
      EXPECT_EQ(s.NotchCount(), 3);
      // The gap is 3 pixels at 96 ppi and 6 at 192, while the number of notches stays 3.
      EXPECT_EQ(s.NotchGap(), 3 * ppi / 96);
    });
  }
}

// The bar's padding and both images' corners come from the theme, whatever the bar held before, and
// follow the resources' scale.
TEST_F(ControlHandlersTest, AProgressBarTakesItsPaddingPartsAndTheirCorners) {
  for (int ppi : {96, 192}) {
    SetScreenPpi(ppi);
    TUIElementResources::ResetForTesting();
    xp::TXPProgressBar bar;
    // One value in all three fields, unrelated to the theme, shows that they are replaced and not
    // added to.
    bar.BarPadding = bar.BarImageCornerSize = bar.BackImageCornerSize = 7;
    ThemeTwice<xp::TXPProgressBar>(bar, [&](xp::TXPProgressBar& b) {
      ASSERT_NE(R::ProgressBarParts(), nullptr);
      ASSERT_NE(R::ProgressBodyParts(), nullptr);
      EXPECT_EQ(b.LookAndFeel(), xp::xlfCustom);
      EXPECT_TRUE(b.Smooth());
      EXPECT_EQ(b.BarPadding, R::ProgressPadding());
      // The corners come from the strips themselves, one for the bar and one for the body, so the
      // two may differ.
      EXPECT_EQ(b.BarImageCornerSize, R::ProgressBarParts()->NoResSize());
      EXPECT_EQ(b.BackImageCornerSize, R::ProgressBodyParts()->NoResSize());
      EXPECT_EQ(b.BarImage().Height(), R::ProgressBarParts()->Parts().Height());
      EXPECT_EQ(b.BackImage().Height(), R::ProgressBodyParts()->Parts().Height());
      // The theme also fixes the bar's height, not just its images.
      EXPECT_EQ(b.Height(), R::ProgressSize());
    });
  }
}

// A bare descendant with no handler registered for it here, so the theme has to reach it through
// its base class.
class TTestCxPane : public vcl::TcxControl {};

TEST_F(ControlHandlersTest, TheGridPacksNewerControlsDrawWithTheThemesPainter) {
  // The manager is shared by the whole test program and may already hold the painter from a
  // start-up in another test, so it is added only when missing.
  if (!vcl::cxLookAndFeelPaintersManager().GetPainter("Quenor"))
    vcl::cxLookAndFeelPaintersManager().Register(std::make_unique<TQuenorLookAndFeelPainter>());
  TTestCxPane pane;
  // Native style is turned on so that the handler has to turn it off; the painter found before
  // theming is the library's UltraFlat.
  pane.LookAndFeel().SetNativeStyle(true);
  EXPECT_EQ(pane.LookAndFeel().Painter().LookAndFeelName(), "UltraFlat");
  ThemeTwice<TTestCxPane>(pane, [](TTestCxPane& p) {
    EXPECT_FALSE(p.LookAndFeel().NativeStyle());
    EXPECT_EQ(p.LookAndFeel().SkinName(), "Quenor");
    // The skin name alone could be set without effect; this checks that it leads to the registered
    // painter.
    EXPECT_NE(dynamic_cast<TQuenorLookAndFeelPainter*>(&p.LookAndFeel().Painter()), nullptr);
  });
}

TEST_F(ControlHandlersTest, ADropDownCombosListIsThemedOnce) {
  xp::TXPDXCombobox combo;
  ThemeTwice<xp::TXPDXCombobox>(combo, [](xp::TXPDXCombobox& c) {
    // The theme is applied to the combo alone, and its list must be themed along with it.
    xp::TXPDXPopupListBox& list = c.PopupListBox();
    EXPECT_EQ(list.GetLookAndFeel(), xp::xlfCustom);
    EXPECT_EQ(list.Style(), xp::lbOwnerDrawFixed);
    EXPECT_EQ(list.Color(), R::EditColor());
    EXPECT_NE(list.OnDrawItem, nullptr);
  });
}

// Undoes what InitializeTheming hooked in, for the tests that follow.
void ResetStartUpHooks() {
  // Goes back to the headless dialog instead of null, so later tests that show a message still
  // have a routine to call.
  rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
  rt::ActiveWindowRoutine = nullptr;
  vcl::SetdxTreeListStyle(nullptr);
  vcl::dxScrollBarFactory = nullptr;
  xp::EditPopupMenuHook = nullptr;
  xp::TreeListConfirmHook = nullptr;
  // These hooks are factories, so they are put back to ones that make the class library's own
  // windows. The painter added to the look and feel manager is not removed here and stays for
  // later tests.
  vcl::Application().SetHintWindowClass([] { return std::make_unique<vcl::THintWindow>(); });
  vcl::EasyEditorGutterClass() = [] { return std::make_unique<vcl::TEasyEditorGutter>(); };
  vcl::EasyPopupWindowClass() = [] { return std::make_unique<vcl::TEasyPopup>(); };
  vcl::EasyHintClass() = [] { return std::make_unique<vcl::TEasyHint>(); };
  rt::OpenHyperlinkRoutine = nullptr;
  rt::ProcessHyperlinkRoutine = nullptr;
}

TEST_F(ControlHandlersTest, WithoutAHostNoHandlerRunsButTheStartUpWiresItsHooks) {
  xp::TXPEdit edit;
  // With no theme to apply, the edit keeps its native look although its handler is registered.
  ApplyUITheme(edit, nullptr, true);
  EXPECT_EQ(edit.LookAndFeel(), xp::xlfNative);

  InitializeTheming();
  EXPECT_NE(dynamic_cast<TQuenorTreeListStyle*>(&vcl::dxTreeListStyle()), nullptr);
  EXPECT_NE(vcl::cxLookAndFeelPaintersManager().GetPainter("Quenor"), nullptr);
  EXPECT_NE(vcl::dxScrollBarFactory, nullptr);
  EXPECT_NE(xp::EditPopupMenuHook, nullptr);
  EXPECT_NE(xp::TreeListConfirmHook, nullptr);
  EXPECT_NE(rt::ActiveWindowRoutine, nullptr);
  // The first call returns the factory and the second makes a window with it, whose real class is
  // then checked. The editor's three factories below are tried in the same way.
  auto hint = vcl::Application().HintWindowClass()();
  EXPECT_NE(dynamic_cast<TQuenorThemedHintWindow*>(hint.get()), nullptr);
  EXPECT_NE(dynamic_cast<TQuenorEditorGutter*>(vcl::EasyEditorGutterClass()().get()), nullptr);
  EXPECT_NE(dynamic_cast<TQuenorEasyPopupWindow*>(vcl::EasyPopupWindowClass()().get()), nullptr);
  EXPECT_NE(dynamic_cast<TQuenorEasyHint*>(vcl::EasyHintClass()().get()), nullptr);
  EXPECT_NE(rt::OpenHyperlinkRoutine, nullptr);
  EXPECT_NE(rt::ProcessHyperlinkRoutine, nullptr);
  // Without a host theme the box comes from the class library's dialog.
  int plainShown = 0;
  // Answers OK without showing a window and counts the call.
  PlainMessageDialogProc = [&](const rt::TMessageDialogRequest&) { return ++plainShown, win::mrOk; };
  rt::ShowInformation("Done.");
  EXPECT_EQ(plainShown, 1);
  // A second start-up registers the painter once.
  InitializeTheming();

  // The routine refers to the local counter, so it is cleared before the test ends. The checks
  // above are expectations and not assertions, so a failed one still gets to this cleanup.
  PlainMessageDialogProc = nullptr;
  ResetStartUpHooks();
}

// An in-place editor of the test's own, with a handler that counts its runs.
class TCountedInplaceEdit : public vcl::TdxInplaceEdit {
  // The macro gives the class its own runtime type, so a handler can be registered for it alone.
  VCL_CLASS(TCountedInplaceEdit, vcl::TdxInplaceEdit)
};
VCL_DEFINE_CLASS(TCountedInplaceEdit) {}

TEST_F(ControlHandlersTest, TreeListsInPlaceEditorsAreThemedAsTheyAreSetUp) {
  int themed = 0;
  RegisterComponentHandler(TCountedInplaceEdit::StaticClass(), [&](vcl::TComponent&, rt::IUITheme&) { ++themed; });
  TCountedInplaceEdit editor;
  // The start-up is what connects the set-up of in-place editors to the theme, so this call must
  // not add to the count.
  vcl::InitializeInplaceEditor(editor);  // before the start-up: nothing
  BindHost();
  InitializeTheming();
  InitializeTheming();  // one handler for the editors all the same
  vcl::InitializeInplaceEditor(editor);
  // The count covers both calls: zero from the one before the start-up and one from the call after
  // it, although the start-up ran twice.
  EXPECT_EQ(themed, 1);
  ResetStartUpHooks();
}

}  // namespace
}  // namespace theming::test
