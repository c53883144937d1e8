#include "theming/handlers/BevelHandler.h"

#include <functional>

#include "theming/resources/UIElementResources.h"

namespace theming {

namespace {

// The bevel's window procedure while themed: paints itself, hands everything else to the one before.
struct TThemedBevelWindowProc {
  vcl::TBevel* bevel;
  std::function<void(vcl::TMessage&)> previous;

  void operator()(vcl::TMessage& message) const {
    if (message.Msg != vcl::WM_PAINT) {
      if (previous) previous(message);
      return;
    }
    auto* dc = reinterpret_cast<vcl::TCanvas*>(message.WParam);
    if (!dc || bevel->ComponentState().Contains(vcl::csDestroying)) return;
    vcl::TDeviceLease lease(bevel->Canvas(), dc);
    PaintThemedBevel(bevel->Canvas(), bevel->Shape(), bevel->Width(), bevel->Height(), TUIElementResources::BorderColor());
  }
};

}  // namespace

void PaintThemedBevel(vcl::TCanvas& canvas, vcl::TBevelShape shape, int width, int height, vcl::TColor color) {
  using namespace vcl;
  const int w = width, h = height;
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(psSolid);
  auto line = [&](int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  switch (shape) {
    case bsBox:
    case bsFrame:
      canvas.MoveTo(0, 0);
      canvas.LineTo(w - 1, 0);
      canvas.LineTo(w - 1, h - 1);
      canvas.LineTo(0, h - 1);
      canvas.LineTo(0, 0);
      break;
    case bsTopLine: line(0, 0, w, 0); break;
    case bsBottomLine: line(0, h - 1, w, h - 1); break;
    case bsLeftLine: line(0, 0, 0, h); break;
    case bsRightLine: line(w - 1, 0, w - 1, h); break;
    case bsSpacer: break;
  }
}

bool IsThemedBevel(const vcl::TBevel& bevel) { return bevel.WindowProc.target<TThemedBevelWindowProc>() != nullptr; }

void ThemeBevel(vcl::TBevel& bevel) {
  if (bevel.Tag() != 0 || IsThemedBevel(bevel)) return;
  bevel.WindowProc = TThemedBevelWindowProc{&bevel, bevel.WindowProc};
}

}  // namespace theming
