#include "theming/companions/OwnerDrawRoutines.h"

#include "controls/basic/drawing/CaptionDrawing.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/ResourceScale.h"
#include "theming/companions/PartDrawing.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;
using vcl::TColor;
using vcl::TRect;

int ListCheckPart(xp::TCheckBoxState checkState, xp::TOwnerDrawState state) {
  int visual = state.Contains(xp::odDisabled) ? 3 : state.Contains(xp::odHotLight) ? 1 : 0;
  return 6 * static_cast<int>(checkState) + visual;
}

void DrawListBoxItem(xp::TCustomXPListBox& list, int index, const TRect& itemRect, xp::TOwnerDrawState state) {
  auto& canvas = list.Canvas();
  bool selected = state.Contains(xp::odSelected);
  bool active = list.Focused() || !list.HideSelection();
  TColor back = list.Color();
  if (selected && !state.Contains(xp::odDisabled)) back = active ? R::SelectionColor() : R::SelectionInactiveColor();
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(back);
  canvas.FillRect(itemRect);
  TRect rect = itemRect;
  if (list.UseCheckBoxes()) {
    if (auto* parts = R::CheckBoxParts()) {
      int p = parts->PartSize();
      int d = (rect.Height() - p) / 2;
      auto* item = list.Items().Item(index);
      xp::TCheckBoxState check = item ? item->State() : xp::cbUnchecked;
      parts->DrawPartBit(canvas, rect.Left + d, rect.Top + d, 0, ListCheckPart(check, state) * p);
    }
    rect.Left += rect.Height();
  }
  rect.Left += 2 * rt::GetResourceScale();
  TColor text = list.Font().Color();
  if (state.Contains(xp::odDisabled)) text = R::DisabledTextColor();
  else if (selected) text = active ? R::SelectionTextColor() : R::SelectionInactiveTextColor();
  xp::DrawControlText(canvas, rect, list.Items()[index], list.Font(), text, vcl::taLeftJustify, vcl::tlCenter,
                      xp::TXPDrawCaptionFlags{xp::dcfNoPrefix}, vcl::epNone, 100);
}

void DrawImageComboItem(xp::TCustomXPListBox& list, const xp::TDrawItemEvent& original, int index,
                        const TRect& rect, xp::TOwnerDrawState state) {
  auto& canvas = list.Canvas();
  const bool selected = state.Contains(xp::odSelected) && !state.Contains(xp::odDisabled);
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(selected ? R::SelectionColor() : list.Color());
  canvas.FillRect(rect);
  if (original) original(&list, index, rect, state);
}

void DrawSpinButton(xp::TXPUpDown& upDown, const TRect& rect, bool isUpOrLeft) {
  auto& canvas = upDown.Canvas();
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(upDown.Enabled() ? upDown.Color() : R::EditDisabledColor());
  canvas.FillRect(rect);
  DrawPartCentered(canvas, R::SpinArrowParts(), rect, 0, isUpOrLeft ? 0 : 1);
}

void DrawTabControlBackground(vcl::TCanvas& dc, const TRect& rect) {
  FramedRectangle(dc, rect, R::PageBorderColor(), R::PageColor());
}

void DrawTabControlTab(xp::TWinXPPageControl& tabs, vcl::TCanvas& dc, TRect& rect, int state) {
  const bool top = tabs.TabPosition() == xp::tpTop;
  if (TUIElementParts* parts = top ? R::PageTopTabParts() : R::PageBottomTabParts())
    parts->DrawPart(dc, rect, state * parts->PartSize(), 0, ppWhole, true);
  if (R::ActiveTabDelta() > 0 && state != 2) (top ? rect.Top : rect.Bottom) += top ? R::ActiveTabDelta() : -R::ActiveTabDelta();
}

void PaintSpeedButton(vcl::TCanvas& canvas, const TRect& rect, int index) {
  DrawPartAlong(canvas, R::ButtonParts(), rect, index);
}

void PaintTrackBarTrack(vcl::TCanvas& canvas, const TRect& rect) { DrawPartAlong(canvas, R::TrackBarTrackParts(), rect, 0); }

}  // namespace theming
