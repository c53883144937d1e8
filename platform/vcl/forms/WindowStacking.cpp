#include "platform/vcl/forms/WindowStacking.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstring>

#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace vcl {

namespace {

bool Shown(const TCustomForm* form) {
  detail::FormWindow* window = detail::WindowOf(*form);
  return window && window->isVisible();
}

}  // namespace

bool ShowWindow(TCustomForm& form, int command) {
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
  auto self = std::find(stacking.begin(), stacking.end(), &form);
  if (self == stacking.end()) return nullptr;
  if (command == GW_HWNDPREV) {
    auto above = std::find_if(self + 1, stacking.end(), Shown);
    return above == stacking.end() ? nullptr : *above;
  }
  if (command != GW_HWNDNEXT) return nullptr;
  for (auto it = std::make_reverse_iterator(self); it != stacking.rend(); ++it)
    if (Shown(*it)) return *it;
  return nullptr;
}

std::unique_ptr<TBitmap> GetScreenImage() {
  EnsureGuiApplication();
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  QImage picture(screen.size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  {
    QPainter painter(&picture);
    painter.translate(-screen.topLeft());
    for (TCustomForm* form : detail::StackingOrder()) {
      detail::FormWindow* window = detail::WindowOf(*form);
      if (!window || !window->isVisible()) continue;
      window->PaintInvalid();
      painter.save();
      painter.setOpacity(window->opacity());
      QPoint at(form->Left(), form->Top());
      if (!window->mask().isEmpty()) painter.setClipRegion(window->mask().translated(at));
      painter.drawImage(at, window->BackBuffer());
      painter.restore();
    }
  }
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(bitmap->ScanLine(y), picture.constScanLine(y), static_cast<std::size_t>(picture.width()) * 4);
  return bitmap;
}

}  // namespace vcl
