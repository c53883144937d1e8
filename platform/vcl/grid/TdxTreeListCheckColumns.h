#pragma once
// The tree list's check and hyperlink columns: a check glyph for a cell's Boolean text, and a text drawn
// as a link.
#include <memory>

#include "platform/vcl/grid/TdxTreeListColumn.h"

namespace vcl {

class TBitmap;

// The cell text "True" or "1" is checked. The glyph holds GlyphCount parts side by side, unchecked first
// and checked second; without one a plain box is drawn.
class TdxTreeListCheckColumn : public TdxTreeListColumn {
  VCL_CLASS(TdxTreeListCheckColumn, TdxTreeListColumn)

  explicit TdxTreeListCheckColumn(TCustomdxTreeListControl& owner);
  ~TdxTreeListCheckColumn() override;

  TBitmap& Glyph() { return *glyph_; }
  void SetGlyph(const TBitmap& glyph);
  int GlyphCount() const { return glyphCount_; }
  void SetGlyphCount(int value);
  static bool IsChecked(const std::string& text) { return text == "True" || text == "1"; }

  bool DrawCellContent(TCanvas& canvas, const TRect& rect, const std::string& text, TFont& font,
                       bool selected) override;

 private:
  std::unique_ptr<TBitmap> glyph_;
  int glyphCount_ = 0;
};

// The data-aware tree list's check column; here it differs from the other only by its class.
class TdxDBTreeListCheckColumn : public TdxTreeListCheckColumn {
  VCL_CLASS(TdxDBTreeListCheckColumn, TdxTreeListCheckColumn)

  using TdxTreeListCheckColumn::TdxTreeListCheckColumn;
};

// Its texts are links: underlined, in EditFontColor except on a selected row.
class TdxTreeListHyperLinkColumn : public TdxTreeListColumn {
  VCL_CLASS(TdxTreeListHyperLinkColumn, TdxTreeListColumn)

  using TdxTreeListColumn::TdxTreeListColumn;

  TColor EditFontColor() const { return editFontColor_; }
  void SetEditFontColor(TColor value);

  bool DrawCellContent(TCanvas& canvas, const TRect& rect, const std::string& text, TFont& font,
                       bool selected) override;

 private:
  TColor editFontColor_ = clBlue;
};

}  // namespace vcl
