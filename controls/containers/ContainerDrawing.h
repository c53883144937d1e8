#pragma once
// What the containers share: their background, transparent or in their colour, and the refusal of a child
// they do not hold.
namespace vcl {
class TCanvas;
class TControl;
}  // namespace vcl

namespace xp {

// The parent's background when transparent, else the control's colour, over the client area.
void PaintContainerBackground(vcl::TControl& control, vcl::TCanvas& canvas, bool transparent);
// Raises "<child's class> can't be inserted into <container's class>.".
[[noreturn]] void RefuseInsert(const vcl::TControl& child, const vcl::TControl& container);

}  // namespace xp
