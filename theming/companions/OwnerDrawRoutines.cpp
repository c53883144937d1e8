/*
 * Paints list rows, tabs, spin and scroll buttons, track bars, tree nodes and bevels in the theme,
 * reading colours and part images from the theme resources as it draws. Small index functions turn
 * a control's state into the number of a part image; the drawing functions then lay down a
 * background where one is needed and put the part, text or original handler's output over it.
 * Bevels take another path: a replacement window procedure paints them on WM_PAINT and hands other
 * messages to the procedure it replaced.
 */
#include "theming/companions/OwnerDrawRoutines.h"

#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/containers/lists/RichListBox.h"
#include "controls/containers/lists/XPExtCombo.h"
#include "controls/containers/tabs/XPNiceTabs.h"
#include "controls/containers/tabs/XPTabs.h"
#include "controls/containers/track/XPTrack.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/HostInterfaces.h"
#include "runtime/text/ColorMix.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/companions/PartDrawing.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;
using vcl::TColor;
using vcl::TRect;

// Active outranks hot, so an active tab under the mouse still gives 2.
int TabPart(bool active, bool hot) { return active ? 2 : hot ? 1 : 0; }

// Disabled outranks selected, and selected outranks hot. Disabled and idle buttons share part 0;
// DrawTabScrollButton tells them apart by the colour of the arrow.
int TabScrollButtonPart(xp::TCustomDrawState state) {
  if (state.Contains(xp::cdsDisabled)) return 0;
  return state.Contains(xp::cdsSelected) ? 2 : state.Contains(xp::cdsHot) ? 1 : 0;
}

// Each check state owns a run of six parts, with the visual state as the offset inside it. A check
// state of value 1 gives 7 when hot (6 * 1 + 1) and 9 when disabled, which outranks hot.
int ListCheckPart(xp::TCheckBoxState checkState, xp::TOwnerDrawState state) {
  int visual = state.Contains(xp::odDisabled) ? 3 : state.Contains(xp::odHotLight) ? 1 : 0;
  return 6 * static_cast<int>(checkState) + visual;
}

void DrawListBoxItem(xp::TCustomXPListBox& list, int index, const TRect& itemRect, xp::TOwnerDrawState state) {
  auto& canvas = list.Canvas();
  bool selected = state.Contains(xp::odSelected);
  // A list that does not hide its selection keeps the active colours even without the focus.
  bool active = list.Focused() || !list.HideSelection();
  TColor back = list.Color();
  // A disabled row stays in the list's own colour even when selected; the choice of text colour
  // below follows the same precedence, so text and background stay matched.
  if (selected && !state.Contains(xp::odDisabled)) back = active ? R::SelectionColor() : R::SelectionInactiveColor();
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(back);
  canvas.FillRect(itemRect);
  TRect rect = itemRect;
  if (list.UseCheckBoxes()) {
    if (auto* parts = R::CheckBoxParts()) {
      int p = parts->PartSize();
      // The margin that centres the box vertically is used on the left too, so the box sits in the
      // middle of a square as wide as the row is high. A 20 pixel row with a 16 pixel part gives a
      // margin of 2.
      int d = (rect.Height() - p) / 2;
      auto* item = list.Items().Item(index);
      xp::TCheckBoxState check = item ? item->State() : xp::cbUnchecked;
      // The part number times the part size is the offset into the image: part 7 at 16 pixels
      // starts at 112. A missing item counts as unchecked.
      parts->DrawPartBit(canvas, rect.Left + d, rect.Top + d, 0, ListCheckPart(check, state) * p);
    }
    // The square is reserved even when the theme has no check box parts, so the text keeps its
    // column.
    rect.Left += rect.Height();
  }
  rect.Left += 2 * rt::GetResourceScale();
  TColor text = list.Font().Color();
  if (state.Contains(xp::odDisabled)) text = R::DisabledTextColor();
  else if (selected) text = active ? R::SelectionTextColor() : R::SelectionInactiveTextColor();
  xp::DrawControlText(canvas, rect, list.Items()[index], list.Font(), text, vcl::taLeftJustify, vcl::tlCenter,
                      xp::TXPDrawCaptionFlags{xp::dcfNoPrefix}, vcl::epNone, 100);
}

// The selection colour, or the list's own, behind an image combo item.
static void FillImageComboItem(xp::TCustomXPListBox& list, const TRect& rect, xp::TOwnerDrawState state) {
  auto& canvas = list.Canvas();
  // Unlike in DrawListBoxItem, the focus plays no role here: a selected, enabled item gets the one
  // selection colour.
  const bool selected = state.Contains(xp::odSelected) && !state.Contains(xp::odDisabled);
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(selected ? R::SelectionColor() : list.Color());
  canvas.FillRect(rect);
}

void DrawImageComboItem(xp::TCustomXPListBox& list, const xp::TDrawItemEvent& original, int index,
                        const TRect& rect, xp::TOwnerDrawState state) {
  FillImageComboItem(list, rect, state);
  // The original handler draws over the fill, so it has to run second; without a handler the row
  // stays a plain fill.
  if (original) original(&list, index, rect, state);
}

void DrawSpinButton(xp::TXPUpDown& upDown, const TRect& rect, bool isUpOrLeft) {
  auto& canvas = upDown.Canvas();
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(upDown.Enabled() ? upDown.Color() : R::EditDisabledColor());
  canvas.FillRect(rect);
  // Part 0 is the arrow for up or left, part 1 the one for down or right.
  DrawPartCentered(canvas, R::SpinArrowParts(), rect, 0, isUpOrLeft ? 0 : 1);
}

void DrawTabControlBackground(vcl::TCanvas& dc, const TRect& rect) {
  FramedRectangle(dc, rect, R::PageBorderColor(), R::PageColor());
}

void DrawTabControlTab(xp::TWinXPCustomTabControl& tabs, vcl::TCanvas& dc, TRect& rect, int state) {
  DrawTabControlTab(dc, rect, state, tabs.TabPosition() == xp::tpTop);
}

void PaintSpeedButton(vcl::TCanvas& canvas, const TRect& rect, int index) {
  DrawPartAlong(canvas, R::ButtonParts(), rect, index);
}

void PaintTrackBarTrack(vcl::TCanvas& canvas, const TRect& rect) { DrawPartAlong(canvas, R::TrackBarTrackParts(), rect, 0); }

void DrawImageComboItem(xp::TXPPopupImageListBox& list, vcl::TWinControl* control, int index, const TRect& rect,
                        xp::TOwnerDrawState state) {
  FillImageComboItem(list, rect, state);
  // The handler receives the control passed in as its sender, not the list whose canvas was just
  // filled.
  if (list.FOnDrawItem_Original) list.FOnDrawItem_Original(control, index, rect, state);
}

void DrawPageControlTab(xp::TXPCustomPageControl& pageControl, vcl::TCanvas& canvas, bool active, bool hot,
                        const TRect& rect) {
  TUIElementParts* parts = pageControl.TabPosition() == xp::tpTop ? R::PageTopTabParts() : R::PageBottomTabParts();
  DrawPartAlong(canvas, parts, rect, TabPart(active, hot));
}

// The state doubles as the part number, where 2 is the active tab as in TabPart. The rectangle is
// changed for the caller: the part is drawn at full size first, then an inactive tab loses the
// delta at its outer edge. With a delta of 2, a top tab from 0 to 20 comes back as 2 to 20, a
// bottom tab as 0 to 18.
void DrawTabControlTab(vcl::TCanvas& dc, TRect& rect, int state, bool tabsAtTop) {
  DrawPartAlong(dc, tabsAtTop ? R::PageTopTabParts() : R::PageBottomTabParts(), rect, state, true);
  int delta = R::ActiveTabDelta();
  if (delta <= 0 || state == 2) return;
  if (tabsAtTop) rect.Top += delta;
  else rect.Bottom -= delta;
}

void DrawNiceTabSetTab(xp::TXpNiceTabSet& tabSet, int tabIndex, TRect& rect, bool isActive) {
  DrawPartAlong(tabSet.Canvas(), R::TabParts(), rect, TabPart(isActive, tabIndex == tabSet.HighlightedIndex()), true);
  int delta = R::ActiveTabDelta();
  // Shrinks the caller's rectangle only after the part has been drawn in full, and at the bottom
  // edge whatever the tab set's position.
  if (delta > 0 && !isActive) rect.Bottom -= delta;
}

void DrawTabScrollButton(xp::TXPUpDown& upDown, const TRect& rect, xp::TCustomDrawState state, bool isUpOrLeft) {
  auto& canvas = upDown.Canvas();
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(R::PageColor());
  canvas.FillRect(rect);
  // The left and right buttons pass different sides to the part drawing; the page colour filled
  // above lies behind whatever the part leaves uncovered.
  DrawPartAlong(canvas, R::ButtonParts(), rect, TabScrollButtonPart(state), true, isUpOrLeft ? ppLeft : ppRight);
  // Marlett's "3" and "4" are the arrows to the left and right.
  static const std::string kLeftArrow = "3", kRightArrow = "4";
  TColor color = state.Contains(xp::cdsDisabled) ? R::TabDisabledTextColor() : R::ButtonTextColor();
  xp::DrawControlText(canvas, rect, isUpOrLeft ? kLeftArrow : kRightArrow, R::ScrollButtonFont(), color,
                      vcl::taCenter, vcl::tlCenter, xp::TXPDrawCaptionFlags{}, vcl::epNone, 100);
}

void DrawTreeViewItem(vcl::TCustomTreeView& treeView, vcl::TTreeNode& node, vcl::TCustomDrawState state,
                      bool& defaultDraw) {
  const bool selected = state.Contains(vcl::cdsSelected);
  // Returning with defaultDraw unchanged leaves a plain node to the tree view's own drawing.
  if (!selected && !state.Contains(vcl::cdsHot)) return;
  auto& canvas = treeView.Canvas();
  TColor back = R::SelectionColor();
  // A node that is only hot gets an even mix of the selection and grid colours. ColorToRGB comes
  // first because a system colour constant holds no channels that could be mixed.
  if (!selected)
    back = static_cast<TColor>(
        rt::MixColorChannels(vcl::ColorToRGB(R::SelectionColor()), vcl::ColorToRGB(R::GridColor()), 0.5));
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(back);
  // DisplayRect(false) spans the node's whole row, while DisplayRect(true) below covers the text
  // alone.
  canvas.FillRect(node.DisplayRect(false));
  TRect text = node.DisplayRect(true);
  canvas.Font().SetColor(R::SelectionTextColor());
  // Both edges move, so the text shifts by 2 pixels and its rectangle keeps its width.
  text.Left += 2;
  text.Right += 2;
  xp::DrawControlText(canvas, text, node.Text(), canvas.Font(), vcl::clDefault, vcl::taLeftJustify, vcl::tlCenter,
                      xp::TXPDrawCaptionFlags{xp::dcfNoPrefix}, vcl::epNone, 100);
  // Keeps the tree view from drawing its own version over this one.
  defaultDraw = false;
}

// The passed colours go in before the theme is applied, so anything the theme sets replaces them;
// without a theme manager or a current theme they stand. The caller owns the list.
std::unique_ptr<xp::TXPRichListBox> CreateEditorPopupListBox(TColor color, TColor fontColor, TColor selBackColor,
                                                             TColor selColor) {
  auto list = std::make_unique<xp::TXPRichListBox>();
  list->SetColor(color);
  list->Font().SetColor(fontColor);
  list->SetHighlightColor(selBackColor);
  list->SetHighlightTextColor(selColor);
  if (auto manager = rt::GetUIThemeManager()) {
    rt::ComPtr<rt::IUITheme> theme;
    rt::OleCheck(manager->GetCurrentTheme(theme));
    if (theme) ApplyUITheme(*list, theme.get(), false);
  }
  // Scales the height the list has after theming from 96 ppi to the screen's density: 16 becomes
  // 24 at 144 ppi. The list is new here, so the scaling happens once.
  list->SetItemHeight(vcl::MulDiv(list->ItemHeight(), vcl::Screen().PixelsPerInch(), 96));
  return list;
}

void PaintTrackBarThumb(xp::TXPTrackBar& trackBar, vcl::TCanvas& canvas, const TRect& rect) {
  TUIElementParts* parts = trackBar.Orientation() == xp::trHorizontal ? R::TrackBarThumbParts() : R::TrackBarVertThumbParts();
  if (!parts) return;
  // The thumb is drawn at the rectangle's top left corner; the pressed picture lies one part size
  // further along the image.
  parts->DrawPartBit(canvas, rect.Left, rect.Top, trackBar.ThumbPressed() ? parts->PartSize() : 0, 0);
}

void PaintThemedBevel(vcl::TBevel& bevel) {
  auto& canvas = bevel.Canvas();
  canvas.Pen().SetStyle(vcl::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(R::BorderColor());
  int w = bevel.Width(), h = bevel.Height();
  auto line = [&canvas](int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  switch (bevel.Shape()) {
    case vcl::bsBox:
    case vcl::bsFrame:
      // LineTo leaves out its end point, so each side stops where the next begins and the outline
      // closes without drawing a corner twice. At a width of 10 the top side covers 0 to 8 and the
      // right side starts at 9. The single lines below run to the full width or height for the
      // same reason.
      line(0, 0, w - 1, 0);
      line(w - 1, 0, w - 1, h - 1);
      line(w - 1, h - 1, 0, h - 1);
      line(0, h - 1, 0, 0);
      break;
    case vcl::bsTopLine: line(0, 0, w, 0); break;
    case vcl::bsBottomLine: line(0, h - 1, w, h - 1); break;
    case vcl::bsLeftLine: line(0, 0, 0, h); break;
    case vcl::bsRightLine: line(w - 1, 0, w - 1, h); break;
    case vcl::bsSpacer: break;
  }
}

void ThemedBevelWindowProc(vcl::TBevel& bevel, vcl::TMessage& message,
                           const std::function<void(vcl::TMessage&)>& previous) {
  if (message.Msg == vcl::WM_PAINT) {
    auto* dc = reinterpret_cast<vcl::TCanvas*>(message.WParam);
    // The message carries a canvas in WParam. Without one, or while the bevel is being destroyed,
    // the paint ends here and does not reach the previous procedure.
    if (!dc || bevel.ComponentState().Contains(vcl::csDestroying)) return;
    // PaintThemedBevel draws on the bevel's own canvas, so the lease has to tie that canvas to the
    // message's one and stay in scope until the painting is done.
    vcl::TDeviceLease lease(bevel.Canvas(), dc);
    PaintThemedBevel(bevel);
    return;
  }
  if (previous) previous(message);
}

namespace {

// A named type so that a themed bevel can be told from one with any other procedure.
struct TThemedBevelWindowProc {
  // Not owned: it points to the bevel whose WindowProc holds this object.
  vcl::TBevel* bevel;
  std::function<void(vcl::TMessage&)> previous;

  void operator()(vcl::TMessage& message) const { ThemedBevelWindowProc(*bevel, message, previous); }
};

}  // namespace

void InstallThemedBevelWindowProc(vcl::TBevel& bevel) {
  // The current procedure is copied into the new object before the assignment replaces it. A
  // second install would wrap the first.
  bevel.WindowProc = TThemedBevelWindowProc{&bevel, bevel.WindowProc};
}

// target answers null unless the stored callable is exactly this type, so a bevel whose themed
// procedure was later wrapped in another one no longer counts as themed.
bool IsThemedBevel(const vcl::TBevel& bevel) { return bevel.WindowProc.target<TThemedBevelWindowProc>() != nullptr; }

}  // namespace theming
