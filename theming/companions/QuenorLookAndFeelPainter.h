/*
 * Replaces the colours, sizes and drawing of the ultra-flat painter with themed ones, while
 * anything not overridden keeps the inherited behaviour. The class declares no fields, so a theme
 * change needs no reset here. Size queries and drawing methods belong together: a size that no
 * longer matches the part drawn would leave glyphs cut off or misplaced. Group-by box, filter
 * panel, header content and customization mark still call the inherited method for some or all of
 * their work.
 */
#pragma once
// The grid pack's look-and-feel painter "Quenor": every frame, button, header, glyph and scroll bar from
// the theme's part strips and colours, read at the time of each call.
#include "platform/vcl/packs/cxLookAndFeelPainters.h"

namespace theming {

using vcl::TcxArrowDirection;
using vcl::TcxArrowPlace;
using vcl::TcxBorders;
using vcl::TcxButtonState;
using vcl::TcxCanvas;
using vcl::TcxCheckBoxState;
using vcl::TcxEditBtnKind;
using vcl::TcxEditBtnPosition;
using vcl::TcxIndicatorKind;
using vcl::TcxNeighbors;
using vcl::TcxScrollBarPart;
using vcl::TColor;
using vcl::TRect;
using vcl::TSize;

// The overrides keep the inherited signatures, so several parameters go unused: colours handed to
// DrawButton or DrawExpandButton, for example, give way to the theme's.
class TQuenorLookAndFeelPainter : public vcl::TcxUltraFlatLookAndFeelPainter {
 public:
  std::string LookAndFeelName() const override { return "Quenor"; }
  // Reports a skin although the base class is the ultra-flat painter, so callers that branch on
  // the style do not take it for a flat one.
  vcl::TcxLookAndFeelStyle LookAndFeelStyle() const override { return vcl::lfsSkin; }
  TColor DefaultContentColor() const override;
  TColor DefaultContentTextColor() const override;
  TColor DefaultEditorBackgroundColorEx(vcl::TcxEditStyleKind) const override;
  TColor DefaultEditorTextColorEx(vcl::TcxEditStyleKind) const override;
  TColor DefaultFilterBoxColor() const override;
  TColor DefaultFilterBoxTextColor() const override;
  TColor DefaultGridLineColor() const override;
  TColor DefaultGroupByBoxColor() const override;
  TColor DefaultGroupByBoxTextColor() const override;
  TColor DefaultGroupColor() const override;
  TColor DefaultGroupTextColor() const override;
  TColor DefaultHeaderColor() const override;
  TColor DefaultHeaderTextColor() const override;
  TColor DefaultInactiveColor() const override;
  TColor DefaultInactiveTextColor() const override;
  TColor DefaultSizeGripAreaColor() const override;
  TColor DefaultSelectionColor() const override;
  TColor DefaultSelectionTextColor() const override;
  void DrawScrollBarArrow(TcxCanvas& canvas, const TRect& r, TcxButtonState state, TcxArrowDirection direction) override;
  void DrawDragAndDropArrow(TcxCanvas& canvas, const TRect& bounds, TcxArrowPlace place) override;
  TSize DragAndDropArrowSize() const override;
  TColor DragAndDropImageBackColor() const override;
  int BorderSize() const override { return 1; }
  void DrawBorder(TcxCanvas& canvas, const TRect& r) override;
  void DrawButton(TcxCanvas& canvas, const TRect& r, std::string_view caption, TcxButtonState state, bool drawBorder,
                  TColor color, TColor textColor, bool wordWrap, bool isToolButton) override;
  void DrawExpandButton(TcxCanvas& canvas, const TRect& r, bool expanded, TColor color) override;
  bool IsScrollBarHotTrack() const override;
  // The neighbors argument has no influence; borders affects only the ends of the highlight line.
  void DrawHeaderBorder(TcxCanvas& canvas, const TRect& r, TcxNeighbors neighbors, TcxBorders borders) override;
  void DrawSortingMark(TcxCanvas& canvas, const TRect& r, bool ascendingSorting) override;
  // Used as the frame's thickness, as the highlight line's width and offset, and as the extra top
  // inset in HeaderContentBounds. Keeping all of them on this one value lets them change together.
  int HeaderBorderSize() const override { return 1; }
  TRect HeaderContentBounds(const TRect& bounds, TcxBorders borders) const override;
  TSize SortingMarkSize() const override;
  void DrawGroupByBox(TcxCanvas& canvas, const TRect& rect, bool transparent, TColor backgroundColor,
                      vcl::TBitmap* backgroundBitmap) override;
  void DrawFilterCloseButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state) override;
  void DrawFilterDropDownButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state, bool isFilterActive) override;
  void DrawFilterPanel(TcxCanvas& canvas, const TRect& rect, bool transparent, TColor backgroundColor,
                       vcl::TBitmap* backgroundBitmap) override;
  void DrawFilterSmartTag(TcxCanvas& canvas, const TRect& r, TcxButtonState state, bool isFilterActive) override;
  // Follows the check box strip, so it changes with the theme and is (0, 0) without that strip.
  TSize FilterActivateButtonSize() const override { return CheckButtonSize(); }
  // A fixed size that does not follow the theme's close glyph. DrawFilterCloseButton centres the
  // glyph unscaled, so one larger than 31 by 22 would reach past a button of this size.
  TSize FilterCloseButtonSize() const override { return {31, 22}; }
  TSize FilterSmartTagSize() const override;
  // The rectangle is a non-const reference, but this override only frames it and hands it back
  // unchanged.
  void DrawEditPopupWindowBorder(TcxCanvas& canvas, TRect& r, vcl::TcxEditPopupBorderStyle borderStyle,
                                 bool clientEdge) override;
  void DrawIndicatorCustomizationMark(TcxCanvas& canvas, const TRect& r, TColor color) override;
  void DrawIndicatorImage(TcxCanvas& canvas, const TRect& r, TcxIndicatorKind kind) override;
  // Width and height are both the theme's small scroll bar size, so the same value serves either
  // orientation.
  TSize ScrollBarSize() const override;
  void DrawScrollBarTransparent(TcxCanvas& canvas, const TRect& r, bool horizontal) override;
  void DrawScrollBarBackground(TcxCanvas& canvas, const TRect& r, bool horizontal, TcxButtonState state) override;
  void DrawScrollBarPart(TcxCanvas& canvas, bool horizontal, const TRect& r, TcxScrollBarPart part,
                         TcxButtonState state) override;
  void DrawEditorButton(TcxCanvas& canvas, const TRect& rect, TcxEditBtnKind buttonKind, TcxButtonState state,
                        TcxEditBtnPosition position) override;
  TSize CheckButtonSize() const override;
  void DrawCheckButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state, TcxCheckBoxState checkState) override;

 private:
  // Shared by DrawButton, DrawFilterCloseButton and DrawFilterDropDownButton, which put their
  // caption or glyph on top afterwards. Editor buttons do not use it; they have a strip of their
  // own.
  void DrawButtonFace(TcxCanvas& canvas, const TRect& r, TcxButtonState state);
};

// The state index of a button state: cxbsDefault 0, else the state's ordinal minus one.
int ButtonStateIndex(TcxButtonState state);

}  // namespace theming
