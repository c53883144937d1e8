#pragma once
// The inspector's in-place editors and the data-aware grid's filter list in the theme: flat editors framed
// in the border colour, and filter values selected in the selection colours.
#include "platform/vcl/grid/TdxDBGridFilterPopupListBox.h"
#include "platform/vcl/grid/TdxInspectorEditStyle.h"

namespace theming {

class TdxInspectorEditStyle_Themed : public vcl::TdxInspectorEditStyle {
 public:
  vcl::TColor DefaultBorderColor() override;
  vcl::TdxEditBorderStyle DefaultBorderStyle() override { return vcl::xbsNone; }
  vcl::TdxEditButtonStyle DefaultButtonStyle() override { return vcl::btsFlat; }
  vcl::TInplaceButtonTransparence DefaultButtonTransparence() override { return vcl::ebtNone; }
  vcl::TInplaceEdges DefaultEdges() override { return {}; }
  bool DefaultHotTrack() override { return false; }
  bool DefaultShadow() override { return false; }
};

class TQuenorDBGridFilterPopupListBox : public vcl::TdxDBGridFilterPopupListBox {
  VCL_CLASS(TQuenorDBGridFilterPopupListBox, vcl::TdxDBGridFilterPopupListBox)

  // Owner-drawn rows of 16 pixels times the resource scale.
  TQuenorDBGridFilterPopupListBox();

  void DrawItem(int index, const vcl::TRect& rect, vcl::TOwnerDrawState state) override;
};

}  // namespace theming
