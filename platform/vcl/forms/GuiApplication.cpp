#include "platform/vcl/forms/GuiApplication.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QPointingDevice>
#include <cstdlib>
#include <stdexcept>

#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/Accessibility.h"
#include "platform/app/QtApplication.h"
#include "platform/vcl/forms/AppActivation.h"
#include "platform/vcl/forms/ScreenSync.h"

namespace vcl {

namespace {

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return !value || !*value;
}

std::unique_ptr<QCoreApplication> MakeGuiApplication(int& argc, char** argv) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  if (Unset("QT_QPA_PLATFORM") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  auto application = std::make_unique<QGuiApplication>(argc, argv);
  // Qt's list of input devices must outlive the application, which the event loop destroys at exit:
  // made now, before the loop's own exit-time state, it is destroyed after it.
  QPointingDevice::primaryPointingDevice();
  QInputDevice::primaryKeyboard();
  return application;
}

[[maybe_unused]] const bool factoryInstalled = (app::SetApplicationFactory(MakeGuiApplication), true);

}  // namespace

void EnsureGuiApplication() {
  // Before the loop: Qt's accessibility lists must be made before the application, which goes at exit
  // after them otherwise and finds them gone.
  detail::InstallAccessibility();
  if (!app::EventLoop::Exists()) {
    app::SetApplicationFactory(MakeGuiApplication);
    app::EventLoop::Create();
  }
  if (!qobject_cast<QGuiApplication*>(app::Application()))
    throw std::logic_error("The event loop was created without a GUI application");
  static const bool screensFollowed = (detail::FollowScreens(), detail::FollowApplicationState(), true);
  (void)screensFollowed;
}

}  // namespace vcl
