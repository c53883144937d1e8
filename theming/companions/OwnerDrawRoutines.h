#pragma once
// The drawing events the theme handlers give to themed controls: each draws with the theme's strips and
// colours, read when it draws.
#include "controls/basic/lists/XPLists.h"
#include "controls/basic/simple/XPUpDown.h"
#include "controls/basic/tabs/XPPageControl.h"

namespace vcl {
class TCanvas;
}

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
void DrawTabControlTab(xp::TWinXPPageControl& tabs, vcl::TCanvas& dc, vcl::TRect& rect, int state);
// A themed speed button's face: part `index` of the button strip.
void PaintSpeedButton(vcl::TCanvas& canvas, const vcl::TRect& rect, int index);
// A track bar's track: part 0 of the track strip.
void PaintTrackBarTrack(vcl::TCanvas& canvas, const vcl::TRect& rect);
// The check part of a list item: 6 x check state + 3 disabled, + 1 hot, + 0 otherwise.
int ListCheckPart(xp::TCheckBoxState checkState, xp::TOwnerDrawState state);

}  // namespace theming
