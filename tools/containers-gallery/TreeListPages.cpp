// The tree list's pictures: a three-level feature tree with state images and a custom-drawn column, and
// a small sheet in each look and selection style.
#include <algorithm>

#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// Check marks for not selected, selected, partly selected and required, as the features page shows them.
TCustomImageList& StateImages(TCustomForm& form, const TScale& s) {
  // The strip's cells become the list's pictures in order, so a cell's position is the state
  // number that the feature table below refers to.
  auto& images = form.NewComponent<TCustomImageList>();
  int size = s(16);
  // Set before AddMasked, which cuts the strip into pictures of this size: 64 x 16 pixels give
  // four at 96 pixels per inch.
  images.SetSize(size, size);
  TBitmap strip;
  strip.SetPixelFormat(pf32bit);
  strip.SetSize(4 * size, size);
  TCanvas& c = strip.Canvas();
  // Fuchsia is the mask colour given to AddMasked below: what the boxes leave uncovered turns
  // transparent.
  c.Brush().SetColor(clFuchsia);
  c.FillRect(Rect(0, 0, 4 * size, size));
  int box = s(13);
  int line = std::max(1, s(1));
  for (int i = 0; i < 4; ++i) {
    // Centres the box in its cell. At 96 pixels per inch the margin is (16 - 13) / 2 = 1, so the
    // box of cell 2 starts at 2 * 16 + 1 = 33.
    TRect r = Bounds(i * size + (size - box) / 2, (size - box) / 2, box, box);
    c.Brush().SetColor(i == 3 ? clBtnFace : clWindow);
    c.FillRect(r);
    c.Brush().SetColor(clBtnShadow);
    for (int k = 0; k < line; ++k) c.FrameRect(Rect(r.Left + k, r.Top + k, r.Right - k, r.Bottom - k));
    TColor mark = i == 3 ? clGrayText : clWindowText;
    if (i == 2) {
      c.Brush().SetColor(mark);
      c.FillRect(Rect(r.Left + box / 4, r.Top + box / 4, r.Right - box / 4, r.Bottom - box / 4));
    } else if (i != 0) {
      // A tick: down from the left to a third of the way across, then up to the right.
      c.Pen().SetColor(mark);
      c.Pen().SetWidth(std::max(1, s(2)));
      // With integer division, cell 1 at 96 pixels per inch gets the points (20, 7), (22, 9) and
      // (27, 4).
      c.MoveTo(r.Left + box / 4, r.Top + box / 2);
      c.LineTo(r.Left + box * 5 / 12, r.Top + box * 3 / 4 - 1);
      c.LineTo(r.Right - box / 4, r.Top + box / 4);
    }
  }
  images.AddMasked(strip, clFuchsia);
  return images;
}

TXPTreeList& FeatureTree(TCustomForm& form, const TScale& s) {
  auto& tree = form.NewComponent<TXPTreeList>();
  tree.SetParent(&form);
  UseFont(tree, s);
  tree.SetBounds(s(8), s(8), s(264), s(184));
  // Keeps the selected row marked without the focus, which the unfocused picture depends on.
  tree.SetHideSelection(false);
  tree.SetShowGrid(false);
  tree.SetShowHeader(false);
  tree.SetShowLines(false);
  tree.SetShowRoot(true);
  tree.SetRectangularSelection(false);
  tree.SetSelectionDrawStyle(sdsDefault);
  tree.SetOptionsEx({aoUseBitmap, aoBandHeaderWidth, aoBandSizing, aoMouseWheelScroll, aoHideFocusRect});
  tree.SetStateImages(&StateImages(form, s));
  TdxTreeListColumn* column = tree.CreateColumn();
  column->SetReadOnly(true);
  column->SetDisableEditor(true);
  column->SetWidth(50);
  // The features the user changed are drawn in bold.
  column->OnCustomDraw = [](TObject*, TCanvas&, const TRect&, TdxTreeListNode* node, TdxTreeListColumn*,
                            const std::string&, TFont& font, TColor&, bool, bool, bool&) {
    // The data pointer serves as a flag: it is tested for null here, not followed.
    if (node->Data()) font.SetStyle(TFontStyles{fsBold});
  };
  struct Feature {
    int level;
    const char* name;
    int state;
    bool changed;
  };
  // A parent stands before its children, and a row may be at most one level deeper than the row
  // above it.
  const Feature features[] = {{0, "Design Tools", 2, false},       {1, "Schematic Editor", 3, false},
                              {1, "Board Layout", 1, false},        {2, "Autorouter", 1, true},
                              {2, "3D Viewer", 0, true},            {1, "Simulation", 0, false},
                              {0, "Libraries", 1, false},           {1, "Component Library", 1, false},
                              {1, "Legacy Symbols", 0, false},      {0, "Documentation", 0, false}};
  // Holds the latest node of each level; a row hangs under the entry one level up. Autorouter, at
  // level 2, goes under parents[1], which is Board Layout by then.
  TdxTreeListNode* parents[3] = {};
  // Static, because the nodes hold its address after this function has returned.
  static int marker = 1;
  for (const auto& f : features) {
    TdxTreeListNode* node = f.level == 0 ? tree.Add() : parents[f.level - 1]->AddChild();
    node->SetStrings(0, std::string(" ") + f.name);
    node->SetStateIndex(f.state);
    if (f.changed) node->SetData(&marker);
    parents[f.level] = node;
  }
  tree.FullExpand();
  // The path 0, 1, 0 leads through Design Tools and Board Layout to Autorouter, a bold row;
  // reordering the table moves the focus.
  tree.Items(2 - 2)->Items(1)->Items(0)->SetFocused(true);
  tree.SelectFocusedRow();
  return tree;
}

TXPTreeList& Sheet(TCustomForm& form, const TScale& s) {
  auto& sheet = form.NewComponent<TXPTreeList>();
  sheet.SetParent(&form);
  UseFont(sheet, s);
  // Assigned after UseFont, so that the header gets the page's font too.
  sheet.HeaderFont().Assign(sheet.Font());
  sheet.SetBounds(s(8), s(8), s(304), s(144));
  const char* captions[] = {"Part", "Value", "Package", "Count"};
  // Cells are addressed by column number, so the captions, the cells per row and the loop bound
  // below must all stay at four.
  for (const char* caption : captions) sheet.CreateColumn()->SetCaption(caption);
  const char* rows[][4] = {{"R1", "10k", "0603", "4"},  {"C3", "100n", "0402", "12"}, {"U2", "MCU", "QFN48", "1"},
                           {"D1", "LED", "0805", "2"},  {"L1", "4u7", "1210", "1"}};
  for (auto& r : rows) {
    TdxTreeListNode* node = sheet.Add();
    for (int j = 0; j < 4; ++j) node->SetStrings(j, r[j]);
  }
  sheet.SetFocusedNode(sheet.Items(1));
  sheet.SetFocusedColumn(1);
  sheet.ClearSelection();
  for (int i = 1; i <= 3; ++i) sheet.Items(i)->SetSelected(true);
  // The block covers Value and Package from C3 to D1; its rows match the nodes selected above.
  sheet.ColumnSelectionFirst = 1;
  sheet.ColumnSelectionLast = 2;
  sheet.RowSelectionFirst = 1;
  sheet.RowSelectionLast = 3;
  return sheet;
}

}  // namespace

// Builds no control itself: the builders run when a caller hands them a form. The sizes include a
// margin of 8 on each side, so the tree's 264 x 184 becomes 280 x 200 and the sheet's 304 x 144
// becomes 320 x 160.
std::vector<TShot> TreeListShots() {
  return {
      {"TXPTreeList", "features", 280, 200,
       [](TCustomForm& form, const TScale& s) {
         TXPTreeList& tree = FeatureTree(form, s);
         form.SetActiveControl(&tree);
       }},
      {"TXPTreeList", "features-unfocused", 280, 200, [](TCustomForm& form, const TScale& s) { FeatureTree(form, s); }},
      {"TXPTreeList", "disabled", 280, 200,
       [](TCustomForm& form, const TScale& s) { FeatureTree(form, s).SetEnabled(false); }},
      {"TXPTreeList", "flat-rowcolumn", 320, 160,
       [](TCustomForm& form, const TScale& s) { form.SetActiveControl(&Sheet(form, s)); }},
      {"TXPTreeList", "classic-cellsonly", 320, 160,
       [](TCustomForm& form, const TScale& s) {
         TXPTreeList& sheet = Sheet(form, s);
         sheet.SetBorderStyle(bsSingle);
         sheet.SetLookAndFeel(lfStandard);
         sheet.SetSelectionDrawStyle(sdsCellsOnly);
         form.SetActiveControl(&sheet);
       }},
      {"TXPTreeList", "custom-stream", 320, 160,
       [](TCustomForm& form, const TScale& s) {
         TXPTreeList& sheet = Sheet(form, s);
         sheet.SetBorderStyle(bsSingle);
         sheet.SetLookAndFeel(lfCustom);
         sheet.SetRectangularSelection(false);
         // Replaces the block set by Sheet with one given backwards, from column 3 to column 1.
         sheet.ColumnSelectionFirst = 3;
         sheet.ColumnSelectionLast = 1;
         form.SetActiveControl(&sheet);
       }},
      {"TXPTreeList", "ultraflat-spreadsheet", 320, 160,
       [](TCustomForm& form, const TScale& s) {
         TXPTreeList& sheet = Sheet(form, s);
         sheet.SetBorderStyle(bsSingle);
         sheet.SetLookAndFeel(lfUltraFlat);
         sheet.SetBorderColor(0x484848);
         sheet.SetSelectionDrawStyle(sdsSpreadsheet);
         sheet.SetShowOddRowColor(true);
         // A TColor keeps blue in its high byte, so this is red E0, green E8, blue F0: a pale
         // blue.
         sheet.SetOddRowColor(0xF0E8E0);
         form.SetActiveControl(&sheet);
       }},
  };
}

}  // namespace gallery
