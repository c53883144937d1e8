/*
 * Shows and hides forms by command, finds a form's visible neighbour in the stack, and takes
 * pictures of the screen. All but ShowWindow rest on StackingOrder, which runs from bottom to top.
 * Pictures are composed from the windows' back buffers, except that GetScreenArea grabs the
 * desktop when the platform has a real screen.
 */
#include "platform/vcl/forms/WindowStacking.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/Surface.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace vcl {

namespace {

bool Shown(const TCustomForm* form) {
  detail::FormWindow* window = detail::WindowOf(*form);
  return window && window->isVisible();
}

}  // namespace

bool ShowWindow(TCustomForm& form, int command) {
  // Read first, since the command below may change it.
  bool was = form.Visible();
  switch (command) {
    case SW_HIDE: form.Hide(); break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: detail::ShowFormWithoutActivation(form); break;
    default: form.Show(); break;
  }
  return was;
}

TCustomForm* GetWindow(const TCustomForm& form, unsigned command) {
  const auto& stacking = detail::StackingOrder();
  // With A, B, C from bottom to top, GW_HWNDPREV for B gives C and GW_HWNDNEXT gives A; hidden
  // windows are passed over.
  auto self = std::find(stacking.begin(), stacking.end(), &form);
  if (self == stacking.end()) return nullptr;
  if (command == GW_HWNDPREV) {
    auto above = std::find_if(self + 1, stacking.end(), Shown);
    return above == stacking.end() ? nullptr : *above;
  }
  if (command != GW_HWNDNEXT) return nullptr;
  // A reverse iterator made from self points at the element before it, so the search starts below
  // the form and never returns the form itself.
  for (auto it = std::make_reverse_iterator(self); it != stacking.rend(); ++it)
    if (Shown(*it)) return *it;
  return nullptr;
}

namespace {

// The picture's own pixels become the bitmap's: no second buffer filled and copied into.
std::unique_ptr<TBitmap> ToBitmap(QImage picture) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->Surface().image = std::move(picture).convertToFormat(QImage::Format_RGB32);
  return bitmap;
}

QImage ComposedArea(const QRect& area) {
  QImage picture(area.size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  // Lets the windows be drawn in screen coordinates: for an area starting at (100, 50), a form at
  // (120, 80) lands at (20, 30).
  painter.translate(-area.topLeft());
  for (TCustomForm* form : detail::StackingOrder()) {
    detail::FormWindow* window = detail::WindowOf(*form);
    if (!window || !window->isVisible()) continue;
    // Brings the back buffer up to date before it is copied.
    window->PaintInvalid();
    // Keeps one window's opacity and clip from reaching the next.
    painter.save();
    painter.setOpacity(window->opacity());
    QPoint at(form->Left(), form->Top());
    // The mask is in window coordinates and must move with the form. An empty one means no mask;
    // clipping to it would hide the window.
    if (!window->mask().isEmpty()) painter.setClipRegion(window->mask().translated(at));
    painter.drawImage(at, window->BackBuffer());
    painter.restore();
  }
  return picture;
}

bool HasRealScreen() {
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

}  // namespace

std::unique_ptr<TBitmap> GetScreenImage() {
  // Must come first: the screen and platform queries need the application object.
  EnsureGuiApplication();
  return ToBitmap(ComposedArea(QGuiApplication::primaryScreen()->geometry()));
}

std::unique_ptr<TBitmap> GetScreenArea(const TRect& area) {
  EnsureGuiApplication();
  const QRect wanted(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
  if (!HasRealScreen()) return ToBitmap(ComposedArea(wanted));
  QScreen* screen = QGuiApplication::primaryScreen();
  // The desktop draws what it has drawn so far; the windows' own pending paints go first.
  for (TCustomForm* form : detail::StackingOrder())
    if (detail::FormWindow* window = detail::WindowOf(*form); window && window->isVisible()) window->PaintInvalid();
  // Window id 0 stands for the whole screen.
  return ToBitmap(screen->grabWindow(0, wanted.x(), wanted.y(), wanted.width(), wanted.height()).toImage());
}

}  // namespace vcl
