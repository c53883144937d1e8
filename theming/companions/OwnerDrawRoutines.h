#pragma once
// The drawing events the theme handlers give to themed controls: each draws with the theme's strips and
// colours, read when it draws.
#include <functional>
#include <memory>

#include "controls/basic/lists/XPLists.h"
#include "controls/basic/simple/XPUpDown.h"
#include "controls/basic/tabs/XPPageControl.h"
#include "platform/vcl/controls/standard/TCustomTreeView.h"

namespace vcl {
class TBevel;
class TCanvas;
struct TMessage;
}  // namespace vcl

namespace xp {
class TXPCustomPageControl;
class TXPPopupImageListBox;
class TXPRichListBox;
class TXPTrackBar;
class TXpNiceTabSet;
}  // namespace xp

namespace theming {

// A themed list box's item: selection colours by focus and HideSelection, the check box part of the item's
// check state and the item's state, then the text.
void DrawListBoxItem(xp::TCustomXPListBox& list, int index, const vcl::TRect& rect, xp::TOwnerDrawState state);
// An image combo's drop-down item: the themed background, then the list's own item drawing over it.
void DrawImageComboItem(xp::TCustomXPListBox& list, const xp::TDrawItemEvent& original, int index,
                        const vcl::TRect& rect, xp::TOwnerDrawState state);
// A spin edit's up-down button: the control's colour (the disabled edit colour when disabled) and the spin
// arrow centred.
void DrawSpinButton(xp::TXPUpDown& upDown, const vcl::TRect& rect, bool isUpOrLeft);
// A themed tab control's background: the page colour framed in the page border colour.
void DrawTabControlBackground(vcl::TCanvas& dc, const vcl::TRect& rect);
// A themed tab control's tab: part `state` of the tab strip for its side; a tab other than the current
// one has its caption moved away from the strip's outer edge by the active tab delta.
void DrawTabControlTab(xp::TWinXPCustomTabControl& tabs, vcl::TCanvas& dc, vcl::TRect& rect, int state);
// A themed speed button's face: part `index` of the button strip.
void PaintSpeedButton(vcl::TCanvas& canvas, const vcl::TRect& rect, int index);
// A track bar's track: part 0 of the track strip.
void PaintTrackBarTrack(vcl::TCanvas& canvas, const vcl::TRect& rect);
// An image combo's drop-down item: the selection colour or the list's colour behind the list's own
// drawing of image and text (the drawing saved before theming), when it has one.
void DrawImageComboItem(xp::TXPPopupImageListBox& list, vcl::TWinControl* control, int index, const vcl::TRect& rect,
                        xp::TOwnerDrawState state);
// A page control's tab: the top or bottom tab strip by the tabs' position, part TabPart(active, hot).
void DrawPageControlTab(xp::TXPCustomPageControl& pageControl, vcl::TCanvas& canvas, bool active, bool hot,
                        const vcl::TRect& rect);
// A tab control's tab; state is 2 for the current tab, 1 for the tab under the mouse, 0 otherwise. Other
// tabs' caption rectangles give up ActiveTabDelta on the side away from the tab row's edge.
void DrawTabControlTab(vcl::TCanvas& dc, vcl::TRect& rect, int state, bool tabsAtTop);
// A nice tab set's tab: the tab strip, part TabPart(active, highlighted); inactive tabs' rectangles lose
// ActiveTabDelta at the bottom.
void DrawNiceTabSetTab(xp::TXpNiceTabSet& tabSet, int tabIndex, vcl::TRect& rect, bool isActive);
// A tab control's or tab set's scroll button: the page colour, the joined button part of the state and the
// arrow glyph of the scroll button font.
void DrawTabScrollButton(xp::TXPUpDown& upDown, const vcl::TRect& rect, xp::TCustomDrawState state, bool isUpOrLeft);
// A tree view's item: selected and hot items in the selection colour (hot alone half-way to the grid
// colour) with the text in the selection text colour; any other item is left to the tree view.
void DrawTreeViewItem(vcl::TCustomTreeView& treeView, vcl::TTreeNode& node, vcl::TCustomDrawState state,
                      bool& defaultDraw);
// The themed list of an editor's completion popup, in the editor's colours and the host's current theme.
std::unique_ptr<xp::TXPRichListBox> CreateEditorPopupListBox(vcl::TColor color, vcl::TColor fontColor,
                                                             vcl::TColor selBackColor, vcl::TColor selColor);
// A track bar's thumb: the strip for the bar's direction, part 1 while pressed, unscaled at the top-left.
void PaintTrackBarThumb(xp::TXPTrackBar& trackBar, vcl::TCanvas& canvas, const vcl::TRect& rect);
// A flat bevel in the theme's border colour; the bevel's style is not used.
void PaintThemedBevel(vcl::TBevel& bevel);
// The bevel's window procedure under a theme: WM_PAINT with a device context paints the flat bevel (not
// while the bevel is being destroyed), WM_PAINT without one nothing, every other message goes to previous.
void ThemedBevelWindowProc(vcl::TBevel& bevel, vcl::TMessage& message,
                           const std::function<void(vcl::TMessage&)>& previous);
// Puts ThemedBevelWindowProc in front of the bevel's window procedure.
void InstallThemedBevelWindowProc(vcl::TBevel& bevel);
// Whether the bevel's window procedure is the one InstallThemedBevelWindowProc puts on.
bool IsThemedBevel(const vcl::TBevel& bevel);

// 2 for the active tab, 1 for the hot one, 0 otherwise.
int TabPart(bool active, bool hot);
// 0 when disabled, else 2 pressed, 1 hot, 0.
int TabScrollButtonPart(xp::TCustomDrawState state);
// The check part of a list item: 6 x check state + 3 disabled, + 1 hot, + 0 otherwise.
int ListCheckPart(xp::TCheckBoxState checkState, xp::TOwnerDrawState state);

}  // namespace theming
