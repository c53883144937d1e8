/*
 * Themes the tree lists, database grids, inspectors and grid controls of the grid pack.
 * ThemeTreeListControl is the common step: the tree list and database grid handlers run it first
 * and add their own colours, and it passes the theme on to the columns, which are components with
 * handlers of their own. In-place editors and inspector rows appear later, so callbacks theme them
 * or supply their colours when they are made or used. Check glyphs are filled in only where the
 * column or row has none.
 */
#include "theming/handlers/GridHandlers.h"

#include <algorithm>
#include <memory>

#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/grid/TCustomdxDBGrid.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "platform/vcl/grid/TdxInspector.h"
#include "platform/vcl/grid/TdxTreeListCheckColumns.h"
#include "platform/vcl/grid/cxGrid.h"
#include "theming/companions/GridEditStyles.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

namespace {

using R = TUIElementResources;

// The strip an empty glyph takes; none for a glyph of the column's or row's own, or a theme without one.
TUIElementParts* CheckStripFor(const vcl::TBitmap& glyph, TUIElementParts* strip) {
  // The part size must be above zero because both callers divide by it. Once a strip has been
  // assigned the glyph is no longer empty, so a second run leaves it alone.
  return glyph.Empty() && strip && strip->PartSize() > 0 ? strip : nullptr;
}

void ThemeCheckColumn(vcl::TdxTreeListCheckColumn& column) {
  if (TUIElementParts* strip = CheckStripFor(column.Glyph(), R::GridCheckParts())) {
    column.SetGlyph(strip->Parts());
    // The number of images follows from the width: a strip 78 wide with parts of 13 holds 6.
    column.SetGlyphCount(column.Glyph().Width() / strip->PartSize());
  }
}

void ThemeDBCheckColumn(vcl::TdxDBTreeListCheckColumn& column) { ThemeCheckColumn(column); }

// Only the pack's default blue gives way to the theme's link colour.
void ThemeHyperLinkColumn(vcl::TdxTreeListHyperLinkColumn& column) {
  if (column.EditFontColor() == vcl::clBlue) column.SetEditFontColor(R::LinkColor());
}

void ThemeXPTreeList(xp::TXPTreeList& tree, rt::IUITheme& theme) {
  // The common step comes first; the odd-row and secondary selection colours below exist only on
  // this class.
  ThemeTreeListControl(tree, theme);
  tree.SetBorderColor(R::GridLineColor());
  tree.SetOddRowColor(R::GridOddRowColor());
  tree.FHighlightSecondaryColor = R::SelectionSecondaryColor();
  tree.FHighlightSecondaryTextColor = R::SelectionSecondaryTextColor();
  tree.FHideSelectionSecondaryColor = R::SelectionInactiveSecondaryColor();
  tree.FHideSelectionSecondaryTextColor = R::SelectionInactiveSecondaryTextColor();
  tree.SetUseLocalColor(true);
}

void ThemeDBGrid(vcl::TCustomdxDBGrid& grid, rt::IUITheme& theme) {
  ThemeTreeListControl(grid, theme);
  grid.SetGroupPanelColor(R::GridHeaderColor());
  grid.SetGroupPanelFontColor(R::GridHeaderTextColor());
  // Stores a class, not an object: the grid gets the themed filter list's class for its filter
  // drop-down.
  grid.FPopupListBoxClass = &TQuenorDBGridFilterPopupListBox::StaticClass();
}

// The pack's own drawing gives way to the theme's painter.
void ThemeCxControl(vcl::TcxControl& control) {
  // Native style is turned off before the skin is named, so that the system's drawing does not
  // take the skin's place.
  control.LookAndFeel().SetNativeStyle(false);
  control.LookAndFeel().SetSkinName("Quenor");
}

void ThemeCxGrid(vcl::TcxCustomGrid& grid) {
  ThemeCxControl(grid);
  for (int i = 0; i < grid.ViewCount(); ++i) {
    // Only table controllers have the filter popup and editing controller used below; views with
    // another kind of controller are skipped.
    auto* controller = dynamic_cast<vcl::TcxCustomGridTableController*>(&grid.Views(i).Controller());
    if (!controller) continue;
    // The popup may be null, and then only its colours are skipped; the edit callback below is
    // still set.
    if (vcl::TcxGridFilterPopup* popup = controller->FilterPopup()) {
      popup->Color = R::EditColor();
      popup->FFrameColor = R::BorderColor();
    }
    controller->EditingController().OnInitEdit = &InitGridInplaceEdit;
  }
}

void ThemeInspector(vcl::TdxInspector& inspector) {
  inspector.SetFlat(true);
  inspector.SetPaintStyle(vcl::ipsCustom);
  // A factory rather than an object, so each call gives the inspector a new edit style that it
  // owns.
  inspector.FEditStyleClass = [] { return std::make_unique<TdxInspectorEditStyle_Themed>(); };
  inspector.SetCategoryColor(R::GridHeaderColor());
  inspector.SetColor(R::GridColor());
  inspector.SetHighlightColor(R::SelectionColor());
  inspector.SetHighlightTextColor(R::SelectionTextColor());
  inspector.OnGetEditColor = &InspectorGetEditColor;
  // Rows are themed as they are created, through InspectorRowCreated, because no loop here visits
  // the existing ones.
  inspector.OnRowCreated = &InspectorRowCreated;
  inspector.OnCalcTextHeight = &InspectorCalcTextHeight;
}

void ThemeInspectorRow(vcl::TdxInspectorRow& row) {
  // The row's editor is themed when its properties are set up, with the host's current theme at
  // that time rather than the one in force now.
  row.OnInitEditProperties = [](vcl::TObject*, vcl::TControl& editor) { ThemeInplaceEditor(editor); };
}

// Its own handler replaces the row's: a check row gets the full check strip and no editor theming.
void ThemeInspectorCheckRow(vcl::TdxInspectorCheckRow& row) {
  if (TUIElementParts* strip = CheckStripFor(row.Glyph(), R::GridCheckFullParts())) {
    row.Glyph().Assign(strip->Parts());
    // Counted as for the check columns, but from the full check strip: 52 wide with parts of 13
    // gives 4.
    row.GlyphCount = row.Glyph().Width() / strip->PartSize();
  }
}

}  // namespace

// Also the handler for plain tree lists. It needs the theme itself, not just the resources,
// because it hands it on to the columns.
void ThemeTreeListControl(vcl::TCustomdxTreeListControl& tree, rt::IUITheme& theme) {
  tree.SetLookAndFeel(vcl::lfCustom);
  tree.SetDrawTransparent(false);
  // Style 0 hides the lines, 1 shows them dotted and 2 shows them solid. Any other value leaves
  // the tree's own line settings alone.
  switch (R::GridLineStyle()) {
    case 0:
      tree.SetShowLines(false);
      tree.SetTreeLineStyle(vcl::tlDot);
      break;
    case 1:
      tree.SetShowLines(true);
      tree.SetTreeLineStyle(vcl::tlDot);
      break;
    case 2:
      tree.SetShowLines(true);
      tree.SetTreeLineStyle(vcl::tlSolid);
      break;
    default: break;
  }
  tree.SetColor(R::GridColor());
  tree.SetGridLineColor(R::GridLineColor());
  tree.SetTreeLineColor(R::GridTextColor());
  tree.Font().SetColor(R::GridTextColor());
  tree.SetHighlightColor(R::SelectionColor());
  tree.SetHighlightTextColor(R::SelectionTextColor());
  tree.SetBandColor(R::GridHeaderColor());
  tree.SetHeaderColor(R::GridHeaderColor());
  tree.BandFont().SetColor(R::GridHeaderTextColor());
  tree.HeaderFont().SetColor(R::GridHeaderTextColor());
  tree.SetHideSelectionColor(R::SelectionInactiveColor());
  tree.SetHideSelectionTextColor(R::SelectionInactiveTextColor());
  tree.SetGroupNodeColor(R::GridColor());
  tree.SetGroupNodeTextColor(R::GridTextColor());
  tree.FArrowsColor = R::SelectionColor();
  tree.OnGetEditColor = &TreeListGetEditColor;
  // Each column goes through the registry, so a check or link column gets its own handler and one
  // without a handler stays as it is. Only columns that exist now are reached.
  for (int i = 0; i < tree.ColumnCount(); ++i) ApplyUITheme(*tree.Columns(i), &theme);
}

void TreeListGetEditColor(vcl::TObject*, vcl::TColor& color) { color = R::InplaceEditColor(); }

void InspectorGetEditColor(vcl::TObject*, vcl::TColor& color) { color = R::InplaceEditColor(); }

// Our text edits show the shared edit menu by themselves, aimed at them each time it pops up; a fixed
// PopupMenu would keep it aimed at whichever edit last showed it. So nothing is set on the inner edit.
void InitGridInplaceEdit(vcl::TObject*, vcl::TObject*, vcl::TcxCustomEdit&) {}

// Uses the host's current theme, since the event carries none; without a theme the row stays as
// created.
void InspectorRowCreated(vcl::TObject*, vcl::TdxInspectorRow& row) { ApplyCurrentUITheme(row); }

void InspectorCalcTextHeight(vcl::TObject*, int& height) {
  // Only ever raises the height, so the check image fits: a text height of 11 with parts of 13
  // becomes 13, and 16 stays 16.
  if (TUIElementParts* checks = R::GridCheckParts()) height = std::max(height, checks->PartSize());
}

// The tree list and grid handlers that pass the theme on are registered through lambdas, because
// the template overload drops the theme argument. Their casts hold because the registry picks a
// handler only for its own class or a descendant.
void RegisterGridHandlers() {
  RegisterComponentHandler(vcl::TCustomdxTreeListControl::StaticClass(), [](vcl::TComponent& c, rt::IUITheme& theme) {
    ThemeTreeListControl(static_cast<vcl::TCustomdxTreeListControl&>(c), theme);
  });
  RegisterComponentHandler(&ThemeCheckColumn);
  RegisterComponentHandler(vcl::TCustomdxDBGrid::StaticClass(), [](vcl::TComponent& c, rt::IUITheme& theme) {
    ThemeDBGrid(static_cast<vcl::TCustomdxDBGrid&>(c), theme);
  });
  RegisterComponentHandler(&ThemeDBCheckColumn);
  RegisterComponentHandler(&ThemeHyperLinkColumn);
  RegisterComponentHandler(xp::TXPTreeList::StaticClass(), [](vcl::TComponent& c, rt::IUITheme& theme) {
    ThemeXPTreeList(static_cast<xp::TXPTreeList&>(c), theme);
  });
  RegisterComponentHandler(&ThemeCxControl);
  RegisterComponentHandler(&ThemeCxGrid);
  RegisterComponentHandler(&ThemeInspector);
  RegisterComponentHandler(&ThemeInspectorRow);
  RegisterComponentHandler(&ThemeInspectorCheckRow);
}

}  // namespace theming
