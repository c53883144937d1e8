#pragma once
// The enumerations, option sets and event types of the grid pack's tree list and in-place editors.
#include <functional>
#include <string>

#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/graphics/Colors.h"

namespace vcl {

class TObject;
class TCanvas;
class TFont;
class TdxTreeListNode;
class TdxTreeListColumn;

VCL_ENUM(TdxLookAndFeel, lfStandard, lfFlat, lfUltraFlat, lfCustom)
VCL_ENUM(TdxTreeLineStyle, tlDot, tlSolid)

// Only what the tree list acts on changes its behaviour; the other flags are kept for whoever reads them.
VCL_ENUM(TdxTreeListOption, aoColumnSizing, aoColumnMoving, aoEditing, aoTabThrough, aoImmediateEditor,
         aoMultiSelect, aoExtMultiSelect, aoAutoWidth, aoRowSelect, aoAutoSort, aoAnsiSort, aoCaseInsensitive,
         aoKeepColumnWidth, aoPreview, aoEnterShowEditor, aoEnterThrough)
using TdxTreeListOptions = TSet<TdxTreeListOption>;

VCL_ENUM(TdxTreeListOptionEx, aoUseBitmap, aoBandHeaderWidth, aoAutoCalcPreviewLines, aoBandSizing, aoBandMoving,
         aoDragScroll, aoDragExpand, aoShowHourGlass, aoMultiSort, aoAutoSortRefresh, aoAutoSearch,
         aoMouseWheelScroll, aoHideFocusRect, aoDrawEndEllipsis, aoKeepFocusedNodeVisible)
using TdxTreeListOptionsEx = TSet<TdxTreeListOptionEx>;

// What lies under a point of the tree list.
VCL_ENUM(TdxTreeListHitTest, htNowhere, htOutside, htIndicator, htColumn, htColumnEdge, htButton, htIndent,
         htIcon, htStateIcon, htLabel, htNewRowItem, htSummaryNodeFooter, htPreview, htRight)

VCL_ENUM(TdxEditButtonKind, bkGlyph, bkDown, bkEllipsis)
VCL_ENUM(TdxHeaderButtonStyle, hbNormal, hbLeft, hbRight, hbLeftRight)
VCL_ENUM(TdxHeaderDrawButtonStateItem, hdbNormal, hdbSelected, hdbPushed, hdbActive)
using TdxHeaderDrawButtonState = TSet<TdxHeaderDrawButtonStateItem>;
VCL_ENUM(TdxEditBorderStyle, xbsNone, xbsSingle, xbsThick, xbsFlat, xbs3D)
VCL_ENUM(TdxEditButtonStyle, btsDefault, btsFlat, btsSimple, btsHotFlat, bts3D)
VCL_ENUM(TdxSortedState, csNone, csUp, csDown)

// The editors a column offers for its cells.
VCL_ENUM(TdxColumnEditorKind, ekText, ekButton, ekSpin, ekDropDown, ekPick)

// Asks for the colour the in-place editor takes.
using TdxGetEditColorEvent = std::function<void(TObject* Sender, TColor& Color)>;
using TdxTreeListNodeEvent = std::function<void(TObject* Sender, TdxTreeListNode* Node)>;
using TdxChangeNodeEvent = std::function<void(TObject* Sender, TdxTreeListNode* OldNode, TdxTreeListNode* Node)>;
using TdxChangeColumnEvent = std::function<void(TObject* Sender, TdxTreeListNode* Node, int Column)>;
using TdxEditingEvent = std::function<void(TObject* Sender, TdxTreeListNode* Node, bool& Allow)>;
using TdxCompareEvent =
    std::function<void(TObject* Sender, TdxTreeListNode* Node1, TdxTreeListNode* Node2, int& Compare)>;
using TdxColumnCustomDrawEvent =
    std::function<void(TObject* Sender, TCanvas& ACanvas, const TRect& ARect, TdxTreeListNode* ANode,
                       TdxTreeListColumn* AColumn, const std::string& AText, TFont& AFont, TColor& AColor,
                       bool ASelected, bool AFocused, bool& ADone)>;

// The scroll codes of WM_HSCROLL and WM_VSCROLL.
inline constexpr int SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
                     SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5,
                     SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8;

}  // namespace vcl
