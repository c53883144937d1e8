/*
 * Puts the theme's colours into the inspector's editor borders and the grid's filter list; the
 * list sets up fixed-height, owner-drawn rows and leaves the drawing of each row to its base
 * class.
 */
#include "theming/companions/GridEditStyles.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/ResourceScale.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;

VCL_DEFINE_CLASS(TQuenorDBGridFilterPopupListBox) {}

vcl::TColor TdxInspectorEditStyle_Themed::DefaultBorderColor() { return R::BorderColor(); }

TQuenorDBGridFilterPopupListBox::TQuenorDBGridFilterPopupListBox() {
  SetStyle(vcl::lbOwnerDrawFixed);
  SetItemHeight(16 * rt::GetResourceScale());
  RealItemHeight = ItemHeight();
}

void TQuenorDBGridFilterPopupListBox::DrawItem(int index, const vcl::TRect& rect, vcl::TOwnerDrawState state) {
  // Changes the brush and font ahead of the base call; rows that are unselected or have a negative
  // index reach it with the canvas untouched.
  if (index >= 0 && state.Contains(vcl::odSelected)) {
    Canvas().Brush().SetColor(R::SelectionColor());
    Canvas().Font().SetColor(R::SelectionTextColor());
  }
  TdxDBGridFilterPopupListBox::DrawItem(index, rect, state);
}

}  // namespace theming
