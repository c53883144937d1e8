// How controls are painted: invalidation of their part of the form's window, the WM_ERASEBKGND, WM_PAINT
// and WM_PRINT defaults of windowed controls and the painting of children into their parent's device
// context.
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/forms/WindowRegions.h"

namespace vcl {

namespace detail {

// Null when the topmost ancestor is not a form, as for a control without a parent yet. For a form
// placed inside another the outer one is returned.
TCustomForm* ParentForm(const TControl& control) {
  const TControl* top = &control;
  while (top->Parent()) top = top->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

// Lets the form shrink its own outer rectangle: if (0, 0) becomes (4, 23), the client area starts
// there.
TPoint ClientOffset(const TCustomForm& form) {
  TRect client = Rect(0, 0, form.Width(), form.Height());
  const_cast<TCustomForm&>(form).Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&client));
  return client.TopLeft();
}

// A control at (10, 20) in a panel at (5, 30) with a frame of 2, on a form whose client area
// starts at (0, 20), lies at (17, 72).
TRect WindowRect(const TControl& control) {
  // A control on the desktop is a window of its own.
  if (!control.Parent() || IsDesktopWindow(control)) return Rect(0, 0, control.Width(), control.Height());
  TPoint origin{control.Left(), control.Top()};
  const TControl* parent = control.Parent();
  // Stops before adding the position of the window itself, which is not an offset within it.
  for (; parent->Parent() && !IsDesktopWindow(*parent); parent = parent->Parent()) {
    TPoint frame = ChildFrameOffset(*parent);
    origin.X += parent->Left() + frame.X;
    origin.Y += parent->Top() + frame.Y;
  }
  if (const auto* form = dynamic_cast<const TCustomForm*>(parent)) {
    TPoint offset = ClientOffset(*form);
    origin.X += offset.X;
    origin.Y += offset.Y;
  }
  return Bounds(origin.X, origin.Y, control.Width(), control.Height());
}

// A control counts as within itself.
bool IsWithin(const TControl& control, const TWinControl& root) {
  for (const TControl* c = &control; c; c = c->Parent())
    if (c == &root) return true;
  return false;
}

// Children are painted in index order, so later ones cover earlier ones. With windows false the
// windowed children are left out.
void PaintChildren(TWinControl& control, TCanvas& dc, bool windows) {
  TRect clip = dc.ClipRect();
  for (int i = 0; i < control.ControlCount(); ++i) {
    TControl& child = *control.Controls(i);
    if (!windows && dynamic_cast<TWinControl*>(&child)) continue;
    TRect bounds = child.BoundsRect();
    if (!child.Visible() || IntersectRect(bounds, clip).IsEmpty() || IsDesktopWindow(child)) continue;
    // Saved for each child, so that its clipping and origin don't reach the next sibling.
    int saved = dc.SaveDC();
    dc.IntersectClipRect(bounds);
    TPoint origin = dc.WindowOrg();
    if (const TRegion* region = WindowRegionOf(child)) {
      TRegion shape = *region;
      // The region is in the child's coordinates, while the clip region is in the device's. A
      // child at 30 with a window origin of -5 shifts it by 35.
      shape.Offset(bounds.Left - origin.X, bounds.Top - origin.Y);
      std::optional<TRegion> clip = dc.GetClipRgn();
      TRegion clipped = clip ? *clip * shape : shape;
      dc.SelectClipRgn(&clipped);
    }
    // Puts the child's (0, 0) at its top-left corner: with the origin at 0, a child at 30 needs
    // -30.
    dc.SetWindowOrg({origin.X - bounds.Left, origin.Y - bounds.Top});
    auto wparam = reinterpret_cast<WPARAM>(&dc);
    if (auto* windowed = dynamic_cast<TWinControl*>(&child)) {
      // A frame is painted around the client area, which its face may not paint over.
      TRect client = windowed->ClientRect();
      if (client.Width() != bounds.Width() || client.Height() != bounds.Height()) {
        windowed->Perform(WM_NCPAINT, wparam);
        TPoint frame = ChildFrameOffset(*windowed);
        dc.SetWindowOrg({origin.X - bounds.Left - frame.X, origin.Y - bounds.Top - frame.Y});
        // Comes after the origin has moved past the frame, because ClientRect is in client
        // coordinates.
        dc.IntersectClipRect(client);
      }
      child.Perform(WM_ERASEBKGND, wparam);
    }
    child.Perform(WM_PAINT, wparam);
    dc.RestoreDC(saved);
  }
}

}  // namespace detail

// Without a window there is nothing to mark. A control on a form marks only its own rectangle.
void TControl::Invalidate() {
  if (detail::InvalidateOnDesktop(*this)) return;
  TCustomForm* form = detail::ParentForm(*this);
  if (!form || !detail::HasWindow(*form)) return;
  if (form == this) {
    detail::FormChanged(*form);
    return;
  }
  detail::InvalidateWindowRect(*form, detail::WindowRect(*this));
}

void TControl::Update() {
  if (detail::UpdateOnDesktop(*this)) return;
  if (TCustomForm* form = detail::ParentForm(*this)) detail::UpdateWindow(*form);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::CMAppearanceChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

// Style is replaced, not added to, so an override must call this before setting its own bits.
void TWinControl::CreateParams(TCreateParams& params) {
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (TabStop()) params.Style |= WS_TABSTOP;
}

void TWinControl::PaintWindow(TCanvas&) {}

// WParam carries the canvas to paint on; without one nothing is painted. The canvas is restored
// before the children, so that PaintWindow's clipping doesn't cut them.
void TWinControl::WMPaint(TMessage& message) {
  auto* dc = reinterpret_cast<TCanvas*>(message.WParam);
  if (!dc) return;
  int saved = dc->SaveDC();
  PaintWindow(*dc);
  dc->RestoreDC(saved);
  detail::PaintChildren(*this, *dc, message.LParam != detail::kPaintOwnWindow);
}

void TWinControl::WMEraseBkgnd(TMessage& message) {
  auto* dc = reinterpret_cast<TCanvas*>(message.WParam);
  if (!dc) return;
  TColor color = dc->Brush().Color();
  TBrushStyle style = dc->Brush().Style();
  dc->Brush().SetColor(ColorToRGB(Color()));
  dc->FillRect(ClientRect());
  dc->Brush().SetColor(color);
  // The style goes back last, since setting a colour can turn a clear brush solid.
  dc->Brush().SetStyle(style);
  message.Result = 1;
}

void TWinControl::WMPrint(TMessage& message) {
  auto* dc = reinterpret_cast<TCanvas*>(message.WParam);
  LPARAM flags = message.LParam;
  if (!dc || ((flags & PRF_CHECKVISIBLE) && !Visible())) return;
  auto wparam = reinterpret_cast<WPARAM>(dc);
  // The frame is painted from the outer corner, so this precedes the move to the client area.
  if (flags & PRF_NONCLIENT) Perform(WM_NCPAINT, wparam);
  auto* form = dynamic_cast<TCustomForm*>(this);
  // Forms and child controls find their client corner in different ways.
  TPoint offset = form ? detail::ClientOffset(*form) : detail::ChildFrameOffset(*this);
  int saved = dc->SaveDC();
  TPoint origin = dc->WindowOrg();
  dc->SetWindowOrg({origin.X - offset.X, origin.Y - offset.Y});
  dc->IntersectClipRect(ClientRect());
  if (flags & PRF_ERASEBKGND) Perform(WM_ERASEBKGND, wparam);
  if (flags & PRF_CLIENT) Perform(WM_PAINT, wparam);  // the children come with it
  dc->RestoreDC(saved);
}

// Moves the origin so that the control's corner lands on (x, y), and clips to its size.
// PRF_CHECKVISIBLE is not passed, so WMPrint paints a hidden control too.
void TWinControl::PaintTo(TCanvas& canvas, int x, int y) {
  int saved = canvas.SaveDC();
  TPoint origin = canvas.WindowOrg();
  canvas.SetWindowOrg({origin.X - x, origin.Y - y});
  canvas.IntersectClipRect(Rect(0, 0, Width(), Height()));
  Perform(WM_PRINT, reinterpret_cast<WPARAM>(&canvas), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  canvas.RestoreDC(saved);
}

}  // namespace vcl
