#include "platform/vcl/forms/ScreenSync.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <vector>

#include "platform/vcl/forms/TScreen.h"

namespace vcl::detail {

namespace {

TRect ToRect(const QRect& rect) { return Bounds(rect.x(), rect.y(), rect.width(), rect.height()); }

void Describe() {
  std::vector<TMonitor> monitors;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    TMonitor monitor;
    monitor.Primary = screen == primary;
    monitor.BoundsRect = ToRect(screen->geometry());
    monitor.WorkareaRect = ToRect(screen->availableGeometry());
    monitor.PixelsPerInch = static_cast<int>(std::lround(screen->logicalDotsPerInch()));
    monitors.push_back(monitor);
  }
  if (monitors.empty()) return;
  Screen().SetMonitors(std::move(monitors));
  // A moved panel or a resized screen keeps the density the program chose for its windows (a lower one
  // where they would not fit); only a new density of the screen itself replaces it.
  static int described = 0;
  if (const int ppi = Screen().PrimaryMonitor().PixelsPerInch; ppi != described) {
    described = ppi;
    Screen().SetPixelsPerInch(ppi);
  }
}

void Watch(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, qApp, Describe);
  QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, Describe);
  QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, qApp, Describe);
}

}  // namespace

void FollowScreens() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Without a display the screen keeps its own description of a desktop.
  if (!application || QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal")
    return;
  Describe();
  for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
  QObject::connect(application, &QGuiApplication::screenAdded, application, [](QScreen* screen) {
    Watch(screen);
    Describe();
  });
  QObject::connect(application, &QGuiApplication::screenRemoved, application, Describe);
  QObject::connect(application, &QGuiApplication::primaryScreenChanged, application, Describe);
}

}  // namespace vcl::detail
