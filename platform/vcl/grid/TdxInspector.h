#pragma once
// The grid pack's inspector: rows of a caption and a value side by side, category rows across both, the
// focused row in the highlight colours with its value in the edit colour. Rows are components, so a theme
// finds their handlers by class. No row edits here; the in-place editor's set-up event is kept for whoever
// makes one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/grid/TdxInspectorEditStyle.h"

namespace vcl {

class TBitmap;
class TdxInspector;

VCL_ENUM(TdxInspectorPaintStyle, ipsStandard, ipsNET, ipsCustom)

class TdxInspectorRow : public TComponent {
  VCL_CLASS(TdxInspectorRow, TComponent)

  TdxInspectorRow() = default;

  std::string Caption;
  std::string Text;
  // A category row: a bold caption across the whole width.
  bool IsCategory = false;
  // Sets up the row's in-place editor before it shows.
  std::function<void(TObject* Sender, TControl& Editor)> OnInitEditProperties;

  // Draws the value over its cell's background.
  virtual void DrawValue(TCanvas& canvas, const TRect& rect, TFont& font);
};

// Its value "True" is checked: the glyph's parts side by side, unchecked first; without one a plain box.
class TdxInspectorCheckRow : public TdxInspectorRow {
  VCL_CLASS(TdxInspectorCheckRow, TdxInspectorRow)

  TdxInspectorCheckRow();
  ~TdxInspectorCheckRow() override;

  TBitmap& Glyph() { return *glyph_; }
  int GlyphCount = 0;

  void DrawValue(TCanvas& canvas, const TRect& rect, TFont& font) override;

 private:
  std::unique_ptr<TBitmap> glyph_;
};

using TdxInspectorGetEditColorEvent = std::function<void(TObject* Sender, TColor& Color)>;
using TdxInspectorRowCreatedEvent = std::function<void(TObject* Sender, TdxInspectorRow& Row)>;
using TdxInspectorCalcTextHeightEvent = std::function<void(TObject* Sender, int& Height)>;

class TdxInspector : public TCustomControl {
  VCL_CLASS(TdxInspector, TCustomControl)

  TdxInspector();
  ~TdxInspector() override;

  // A new row of the class, announced through OnRowCreated.
  template <class T = TdxInspectorRow>
  T& AddRow(std::string caption, std::string text = {}) {
    auto row = std::make_unique<T>();
    T& result = *row;
    result.Caption = std::move(caption);
    result.Text = std::move(text);
    rows_.push_back(std::move(row));
    RowCreated(result);
    return result;
  }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  TdxInspectorRow& Rows(int index) const { return *rows_.at(static_cast<std::size_t>(index)); }
  int FocusedIndex() const { return focused_; }
  void SetFocusedIndex(int value);

  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  TdxInspectorPaintStyle PaintStyle() const { return paintStyle_; }
  void SetPaintStyle(TdxInspectorPaintStyle value);
  TColor CategoryColor() const { return categoryColor_; }
  void SetCategoryColor(TColor value);
  TColor HighlightColor() const { return highlightColor_; }
  void SetHighlightColor(TColor value);
  TColor HighlightTextColor() const { return highlightTextColor_; }
  void SetHighlightTextColor(TColor value);
  // The width of the captions' column.
  int DividerPos() const { return dividerPos_; }
  void SetDividerPos(int value);
  // The class of the look the in-place editors start from.
  std::function<std::unique_ptr<TdxInspectorEditStyle>()> FEditStyleClass;
  std::unique_ptr<TdxInspectorEditStyle> CreateEditStyle() const;

  // The text's height, raised by OnCalcTextHeight; rows are that plus a margin above and below.
  int TextHeight();
  int RowHeight();
  // The colour an editor takes: clWindow, or what OnGetEditColor says.
  TColor GetEditColor();

  TdxInspectorGetEditColorEvent OnGetEditColor;
  TdxInspectorRowCreatedEvent OnRowCreated;
  TdxInspectorCalcTextHeightEvent OnCalcTextHeight;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void RowCreated(TdxInspectorRow& row);
  void SetColorField(TColor& field, TColor value);

  std::vector<std::unique_ptr<TdxInspectorRow>> rows_;
  int focused_ = -1;
  bool flat_ = false;
  TdxInspectorPaintStyle paintStyle_ = ipsStandard;
  TColor categoryColor_ = clBtnFace;
  TColor highlightColor_ = clHighlight;
  TColor highlightTextColor_ = clHighlightText;
  int dividerPos_ = 100;
};

}  // namespace vcl
