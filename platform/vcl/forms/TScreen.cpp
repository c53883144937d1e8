/*
 * Keeps the process's description of its desktop and answers geometric questions about it. The
 * constructor installs a default monitor through SetMonitors, which refuses an empty list, so the
 * lookups may use the first monitor without checking. MonitorFromRect falls back on
 * MonitorFromPoint when nothing overlaps. Forms are held as plain pointers that AddForm and
 * RemoveForm keep in step with the forms that exist.
 */
#include "platform/vcl/forms/TScreen.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/ScreenCursor.h"
#include "platform/vcl/graphics/TFont.h"

namespace vcl {

namespace {

// The squared distance from a point to a rectangle (0 inside).
long long DistanceSquared(const TRect& rect, TPoint point) {
  // Right and Bottom lie just outside the rectangle, hence the + 1: for 0 to 1920, X = 1919 gives
  // 0, 1920 gives 1 and -5 gives 5.
  long long dx = point.X < rect.Left ? rect.Left - point.X : point.X >= rect.Right ? point.X - rect.Right + 1 : 0;
  long long dy = point.Y < rect.Top ? rect.Top - point.Y : point.Y >= rect.Bottom ? point.Y - rect.Bottom + 1 : 0;
  return dx * dx + dy * dy;
}

}  // namespace

VCL_DEFINE_CLASS(TScreen) {}

TScreen::TScreen() {
  TRect desktop = Bounds(0, 0, 1920, 1080);
  SetMonitors({TMonitor{0, true, desktop, desktop, 96}});
}

// Takes the mutable member by reference so that a const getter can fill it; later calls return the
// same font, with any changes callers made to it.
TFont& TScreen::MetricFont(std::unique_ptr<TFont>& font, bool bold) const {
  if (!font) {
    font = std::make_unique<TFont>();
    font->SetName("Segoe UI");
    font->SetSize(9);
    if (bold) font->SetStyle(TFontStyles{fsBold});
  }
  return *font;
}

// Defined here because the header only declares TFont, and unique_ptr needs the complete type to
// delete it.
TScreen::~TScreen() = default;

void TScreen::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  detail::ShowScreenCursor();
}

const TMonitor& TScreen::Monitors(int index) const {
  if (index < 0 || index >= MonitorCount())
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return monitors_[index];
}

const TMonitor& TScreen::PrimaryMonitor() const {
  for (const auto& monitor : monitors_)
    if (monitor.Primary) return monitor;
  return monitors_.front();
}

// Works on its own copy, so a refused list leaves the old monitors in place. References handed out
// earlier by the lookups must not be used after a successful call.
void TScreen::SetMonitors(std::vector<TMonitor> monitors) {
  if (monitors.empty()) throw std::invalid_argument("A desktop has at least one monitor");
  bool primarySeen = false;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    // Overwrites the caller's number, so MonitorNum equals the index that Monitors takes.
    monitors[i].MonitorNum = static_cast<int>(i);
    if (monitors[i].Primary && primarySeen) monitors[i].Primary = false;
    primarySeen = primarySeen || monitors[i].Primary;
  }
  if (!primarySeen) monitors.front().Primary = true;
  monitors_ = std::move(monitors);
}

const TMonitor& TScreen::MonitorFromPoint(TPoint point) const {
  const TMonitor* nearest = &monitors_.front();
  long long best = LLONG_MAX;
  for (const auto& monitor : monitors_) {
    // The strict comparison below lets the earlier monitor win a tie.
    long long distance = DistanceSquared(monitor.BoundsRect, point);
    if (distance < best) {
      best = distance;
      nearest = &monitor;
    }
  }
  return *nearest;
}

const TMonitor& TScreen::MonitorFromRect(const TRect& rect) const {
  const TMonitor* largest = nullptr;
  long long bestArea = 0;
  for (const auto& monitor : monitors_) {
    TRect common = IntersectRect(monitor.BoundsRect, rect);
    long long area = static_cast<long long>(common.Width()) * common.Height();
    if (area > bestArea) {
      bestArea = area;
      largest = &monitor;
    }
  }
  if (largest) return *largest;
  // No monitor shares any area with the rectangle, so its centre decides: 2000 to 2200 across is
  // measured from X = 2100.
  return MonitorFromPoint({rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2});
}

TRect TScreen::DesktopRect() const {
  TRect desktop = monitors_.front().BoundsRect;
  for (const auto& monitor : monitors_) {
    desktop.Left = std::min(desktop.Left, monitor.BoundsRect.Left);
    desktop.Top = std::min(desktop.Top, monitor.BoundsRect.Top);
    desktop.Right = std::max(desktop.Right, monitor.BoundsRect.Right);
    desktop.Bottom = std::max(desktop.Bottom, monitor.BoundsRect.Bottom);
  }
  return desktop;
}

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount())
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return forms_[index];
}

void TScreen::AddForm(TCustomForm& form) { forms_.push_back(&form); }

// Does not delete the form; a form must be taken out before it is destroyed, or Forms would return
// a dangling pointer.
void TScreen::RemoveForm(TCustomForm& form) { std::erase(forms_, &form); }

TScreen& Screen() {
  static const std::unique_ptr<TScreen> screen = std::make_unique<TScreen>();
  return *screen;
}

}  // namespace vcl
