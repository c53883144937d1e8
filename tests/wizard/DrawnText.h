#pragma once
// How a control's text reads as drawn: on a picture of its form, the face is the commonest colour in the
// control and the strokes' colour the commonest of those that stand out from it by 3:1, not the pale
// fringes where the strokes blend with the face. What a person sees, where a font colour may read on paper
// and not on the screen.
#include <cstdint>
#include <map>
#include <utility>

#include "controls/basic/drawing/TextContrast.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace quenor::wizard::test {

struct TDrawnText {
  vcl::TColor Face = vcl::clNone;
  // clNone when nothing stands out from the face.
  vcl::TColor Stroke = vcl::clNone;
  double Contrast() const { return Stroke == vcl::clNone ? 1.0 : xp::ContrastRatio(Stroke, Face); }
};

inline TDrawnText DrawnTextOf(vcl::TCustomForm& Form, const vcl::TControl& Control) {
  auto image = Form.GetFormImage();
  image->SetPixelFormat(vcl::pf32bit);
  const vcl::TPoint origin = Form.ScreenToClient(Control.ClientToScreen(vcl::TPoint{0, 0}));
  std::map<vcl::TColor, int> counts;
  for (int y = origin.Y; y < origin.Y + Control.Height(); ++y) {
    const auto* row = static_cast<const std::uint8_t*>(image->ScanLine(y));
    for (int x = origin.X; x < origin.X + Control.Width(); ++x)
      ++counts[vcl::TColor(row[4 * x + 2] | row[4 * x + 1] << 8 | row[4 * x] << 16)];
  }
  const auto commonest = [&counts](auto keep) {
    std::pair<int, vcl::TColor> best{0, vcl::clNone};
    for (const auto& [color, count] : counts)
      if (keep(color) && count > best.first) best = {count, color};
    return best.second;
  };
  TDrawnText drawn;
  drawn.Face = commonest([](vcl::TColor) { return true; });
  drawn.Stroke = commonest([face = drawn.Face](vcl::TColor c) { return xp::ContrastRatio(c, face) > 3; });
  return drawn;
}

}  // namespace quenor::wizard::test
