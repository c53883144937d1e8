#pragma once
// The grid pack's newer controls draw frames, buttons, headers, glyphs and scroll bars through a
// look-and-feel painter chosen by name. Only what the theme's painter replaces is here: the ultra-flat
// painter's virtual operations with plain classic drawing, its canvas, and the manager of the painters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/graphics/Colors.h"

namespace vcl {

class TBitmap;
class TCanvas;

VCL_ENUM(TcxButtonState, cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled)
VCL_ENUM(TcxCheckBoxState, cbsUnchecked, cbsChecked, cbsGrayed)
VCL_ENUM(TcxEditBtnKind, cxbkCloseBtn, cxbkComboBtn, cxbkEditorBtn, cxbkEllipsisBtn, cxbkSpinUpBtn, cxbkSpinDownBtn,
         cxbkSpinLeftBtn, cxbkSpinRightBtn)
VCL_ENUM(TcxEditBtnPosition, cxbpLeft, cxbpRight)
VCL_ENUM(TcxArrowDirection, adUp, adDown, adLeft, adRight)
VCL_ENUM(TcxArrowPlace, apLeft, apTop, apRight, apBottom)
VCL_ENUM(TcxScrollBarPart, sbpNone, sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown)
VCL_ENUM(TcxIndicatorKind, ikNone, ikArrow, ikEdit, ikInsert, ikMultiDot, ikMultiArrow, ikFilter)
VCL_ENUM(TcxBorder, bLeft, bTop, bRight, bBottom)
using TcxBorders = TSet<TcxBorder>;
inline const TcxBorders cxBordersAll{bLeft, bTop, bRight, bBottom};
VCL_ENUM(TcxNeighbor, nLeft, nTop, nRight, nBottom)
using TcxNeighbors = TSet<TcxNeighbor>;
VCL_ENUM(TcxLookAndFeelStyle, lfsFlat, lfsStandard, lfsUltraFlat, lfsNative, lfsOffice11, lfsSkin)
VCL_ENUM(TcxEditPopupBorderStyle, epbsDefault, epbsSingle, epbsFrame3D, epbsFlat)
VCL_ENUM(TcxEditStyleKind, esckNormal, esckReadOnly, esckDisabled, esckInactive)

// The pack's canvas: a class-library canvas with the frame and text helpers the painters use.
class TcxCanvas {
 public:
  explicit TcxCanvas(TCanvas& canvas) : canvas_(canvas) {}
  TCanvas& Canvas() const { return canvas_; }
  // Lines of the width in the colour along the borders asked for, inside the rectangle.
  void FrameRect(const TRect& rect, TColor color, int lineWidth = 1, const TcxBorders& borders = cxBordersAll);
  void FillRect(const TRect& rect, TColor color);
  // Text with the pack's flags ($4 centred, $20 vertically centred, $200 prefix shown, $400 word break,
  // $40 single line); disabled text is drawn embossed.
  void DrawText(std::string_view text, const TRect& rect, unsigned flags, bool enabled = true);

 private:
  TCanvas& canvas_;
};

// The ultra-flat painter: flat frames in the button shadow colour, flat button faces, glyphs drawn as
// simple shapes. A descendant overrides what it draws its own way.
class TcxUltraFlatLookAndFeelPainter {
 public:
  virtual ~TcxUltraFlatLookAndFeelPainter() = default;

  virtual std::string LookAndFeelName() const { return "UltraFlat"; }
  virtual TcxLookAndFeelStyle LookAndFeelStyle() const { return lfsUltraFlat; }
  virtual TColor DefaultContentColor() const { return clWindow; }
  virtual TColor DefaultContentTextColor() const { return clWindowText; }
  virtual TColor DefaultEditorBackgroundColorEx(TcxEditStyleKind) const { return clWindow; }
  virtual TColor DefaultEditorTextColorEx(TcxEditStyleKind) const { return clWindowText; }
  virtual TColor DefaultFilterBoxColor() const { return clBtnShadow; }
  virtual TColor DefaultFilterBoxTextColor() const { return clBtnHighlight; }
  virtual TColor DefaultGridLineColor() const { return clBtnShadow; }
  virtual TColor DefaultGroupByBoxColor() const { return clBtnShadow; }
  virtual TColor DefaultGroupByBoxTextColor() const { return clBtnFace; }
  virtual TColor DefaultGroupColor() const { return clBtnFace; }
  virtual TColor DefaultGroupTextColor() const { return clBtnText; }
  virtual TColor DefaultHeaderColor() const { return clBtnFace; }
  virtual TColor DefaultHeaderTextColor() const { return clBtnText; }
  virtual TColor DefaultInactiveColor() const { return clBtnFace; }
  virtual TColor DefaultInactiveTextColor() const { return clBtnText; }
  virtual TColor DefaultSizeGripAreaColor() const { return clBtnFace; }
  virtual TColor DefaultSelectionColor() const { return clHighlight; }
  virtual TColor DefaultSelectionTextColor() const { return clHighlightText; }
  virtual void DrawScrollBarArrow(TcxCanvas& canvas, const TRect& r, TcxButtonState state, TcxArrowDirection direction);
  virtual void DrawDragAndDropArrow(TcxCanvas& canvas, const TRect& bounds, TcxArrowPlace place);
  virtual TSize DragAndDropArrowSize() const { return {9, 9}; }
  virtual TColor DragAndDropImageBackColor() const { return clBtnFace; }
  virtual int BorderSize() const { return 1; }
  virtual void DrawBorder(TcxCanvas& canvas, const TRect& r);
  virtual void DrawButton(TcxCanvas& canvas, const TRect& r, std::string_view caption, TcxButtonState state,
                          bool drawBorder = true, TColor color = clDefault, TColor textColor = clDefault,
                          bool wordWrap = false, bool isToolButton = false);
  virtual void DrawExpandButton(TcxCanvas& canvas, const TRect& r, bool expanded, TColor color = clDefault);
  virtual bool IsScrollBarHotTrack() const { return false; }
  virtual void DrawHeaderBorder(TcxCanvas& canvas, const TRect& r, TcxNeighbors neighbors, TcxBorders borders);
  virtual void DrawSortingMark(TcxCanvas& canvas, const TRect& r, bool ascendingSorting);
  virtual int HeaderBorderSize() const { return 1; }
  virtual TRect HeaderContentBounds(const TRect& bounds, TcxBorders borders) const;
  virtual TSize SortingMarkSize() const { return {8, 7}; }
  virtual void DrawGroupByBox(TcxCanvas& canvas, const TRect& rect, bool transparent, TColor backgroundColor,
                              TBitmap* backgroundBitmap);
  virtual void DrawFilterCloseButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state);
  virtual void DrawFilterDropDownButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state, bool isFilterActive);
  virtual void DrawFilterPanel(TcxCanvas& canvas, const TRect& rect, bool transparent, TColor backgroundColor,
                               TBitmap* backgroundBitmap);
  virtual void DrawFilterSmartTag(TcxCanvas& canvas, const TRect& r, TcxButtonState state, bool isFilterActive);
  virtual TSize FilterActivateButtonSize() const { return {13, 13}; }
  virtual TSize FilterCloseButtonSize() const { return {16, 14}; }
  virtual TSize FilterSmartTagSize() const { return {12, 12}; }
  virtual void DrawEditPopupWindowBorder(TcxCanvas& canvas, TRect& r, TcxEditPopupBorderStyle borderStyle,
                                         bool clientEdge);
  virtual void DrawIndicatorCustomizationMark(TcxCanvas& canvas, const TRect& r, TColor color);
  virtual void DrawIndicatorImage(TcxCanvas& canvas, const TRect& r, TcxIndicatorKind kind);
  virtual TSize ScrollBarSize() const { return {17, 17}; }
  virtual void DrawScrollBarTransparent(TcxCanvas& canvas, const TRect& r, bool horizontal);
  virtual void DrawScrollBarBackground(TcxCanvas& canvas, const TRect& r, bool horizontal, TcxButtonState state);
  virtual void DrawScrollBarPart(TcxCanvas& canvas, bool horizontal, const TRect& r, TcxScrollBarPart part,
                                 TcxButtonState state);
  virtual void DrawEditorButton(TcxCanvas& canvas, const TRect& rect, TcxEditBtnKind buttonKind,
                                TcxButtonState state, TcxEditBtnPosition position = cxbpRight);
  virtual TSize CheckButtonSize() const { return {13, 13}; }
  virtual void DrawCheckButton(TcxCanvas& canvas, const TRect& r, TcxButtonState state, TcxCheckBoxState checkState);

  // The colour of a button's glyphs and texts in a state; `defaultColor` when the painter has none.
  virtual TColor ButtonSymbolColor(TcxButtonState state, TColor defaultColor = clDefault) const;
  // How far a pressed button's content moves.
  virtual int ButtonTextShift() const { return 1; }
  TcxArrowDirection GetArrowDirection(bool horizontal, TcxScrollBarPart part) const;
};

// Painters by name; the manager owns them.
class TcxLookAndFeelPaintersManager {
 public:
  void Register(std::unique_ptr<TcxUltraFlatLookAndFeelPainter> painter);
  // Null when no painter has the name (compared without regard to case).
  TcxUltraFlatLookAndFeelPainter* GetPainter(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<TcxUltraFlatLookAndFeelPainter>> painters_;
};

TcxLookAndFeelPaintersManager& cxLookAndFeelPaintersManager();

}  // namespace vcl
