#pragma once
// The drawing of the tree list's custom look (LookAndFeel lfCustom) and of its in-place editors' buttons:
// one process-wide object that a theme may replace. This default draws the classic look in system colours.
#include <memory>
#include <string_view>

#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/grid/dxGridTypes.h"

namespace vcl {

class TdxTreeListStyle {
 public:
  TdxTreeListStyle() = default;
  virtual ~TdxTreeListStyle() = default;
  TdxTreeListStyle(const TdxTreeListStyle&) = delete;
  TdxTreeListStyle& operator=(const TdxTreeListStyle&) = delete;

  virtual TColor GetHighlightColor();
  virtual TColor GetHighlightTextColor();
  virtual TColor GetButtonHighlightColor();
  virtual TColor GetButtonShadowColor();
  virtual TColor GetHeaderSeparatorColor();
  // The colour the border is framed with.
  virtual TColor GetBorderBrush();
  // A header button; ARect is left as the area for the caption.
  virtual void DrawBandButton(HDC DC, TRect& ARect, TColor ABrush, bool ADown, TdxHeaderButtonStyle AStyle);
  virtual void DrawFooter(TCanvas& ACanvas, TRect& ARect, TColor ABrush);
  // A node's expand button centred on YCenter.
  virtual void DrawButton(TCanvas& ACanvas, const TRect& ARect, int YCenter, bool IsPlus);
  virtual void DrawBorder(HDC DC, const TRect& ARect);
  virtual void DrawSortedShape(HDC DC, const TRect& ARect, bool IsUp);
  virtual void DrawFilterButton(HDC DC, const TRect& ARect, TdxHeaderDrawButtonState AState);
  virtual void DrawFilterPanel(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const TRect& ATextRect,
                               std::string_view AText, bool ABtnVisible, const TRect& ABtnRect, bool ABtnSelected,
                               bool ABtnPushed);
  virtual void DrawGroupPanel(TCanvas& ACanvas, const TRect& ARect, TColor AHeaderBrush, TColor APanelBrush);
  // An in-place editor's frame; ARect is left as the area inside it.
  virtual void DrawInplaceBorder(HDC DC, TRect& ARect, const TRect& AClientRect);
  virtual void DrawInplaceButton(HDC DC, const TRect& ARect, TdxEditButtonKind AKind, bool APushed, bool ASelected,
                                 bool ATransparent);
  virtual void DrawSpinButton(HDC DC, const TRect& ARect, TdxEditButtonStyle BS, TColor ABrush, bool APushed,
                              bool ASelected, bool ATransparent, bool ATransparence, bool AEnabled, bool AIsDown);
};

// The current style; made on first use.
TdxTreeListStyle& dxTreeListStyle();
// Replaces the current style (null restores the default); the old one is freed.
void SetdxTreeListStyle(std::unique_ptr<TdxTreeListStyle> style);

// Draws a small arrow (up or down) or an ellipsis centred in the rectangle, as the classic buttons show them.
void DrawGridGlyph(TCanvas& canvas, const TRect& rect, TdxEditButtonKind kind, bool up, TColor color);

}  // namespace vcl
