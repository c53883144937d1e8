/*
 * Draws two kinds of tree list cells in place of their plain text: a check glyph chosen from the
 * cell's text, and the text itself underlined as a link. Both answer true from DrawCellContent, so
 * the plain text is not drawn as well. The setters store a value and invalidate the tree list, so
 * a new look shows at the next paint.
 */
#include "platform/vcl/grid/TdxTreeListCheckColumns.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/grid/GridCheckGlyph.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace vcl {

VCL_DEFINE_CLASS(TdxTreeListCheckColumn) {}
VCL_DEFINE_CLASS(TdxDBTreeListCheckColumn) {}
VCL_DEFINE_CLASS(TdxTreeListHyperLinkColumn) {}

TdxTreeListCheckColumn::TdxTreeListCheckColumn(TCustomdxTreeListControl& owner)
    : TdxTreeListColumn(owner), glyph_(std::make_unique<TBitmap>()) {
  SetAlignment(taCenter);
}

TdxTreeListCheckColumn::~TdxTreeListCheckColumn() = default;

void TdxTreeListCheckColumn::SetGlyph(const TBitmap& glyph) {
  // Copies into the bitmap the column already owns, so a reference taken from Glyph() stays valid.
  glyph_->Assign(glyph);
  TreeList().Invalidate();
}

void TdxTreeListCheckColumn::SetGlyphCount(int value) {
  glyphCount_ = value;
  TreeList().Invalidate();
}

bool TdxTreeListCheckColumn::DrawCellContent(TCanvas& canvas, const TRect& rect, const std::string& text, TFont& font,
                                             bool) {
  // The match is exact: "True" and "1" are checked, "true" and an empty text are not.
  DrawGridCheckGlyph(canvas, rect, *glyph_, glyphCount_, IsChecked(text), font.Color());
  return true;
}

void TdxTreeListHyperLinkColumn::SetEditFontColor(TColor value) {
  editFontColor_ = value;
  TreeList().Invalidate();
}

bool TdxTreeListHyperLinkColumn::DrawCellContent(TCanvas& canvas, const TRect& rect, const std::string& text,
                                                 TFont& font, bool selected) {
  // Works on a copy, so the underline and link colour do not reach the caller's font.
  TFont link;
  link.Assign(font);
  if (!selected) link.SetColor(editFontColor_);
  link.SetStyle(link.Style() + TFontStyles{fsUnderline});
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().Assign(link);
  TRect inner = Rect(rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom);
  canvas.DrawText(text, inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  return true;
}

}  // namespace vcl
