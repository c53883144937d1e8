/*
 * Makes the program's Qt application a QGuiApplication and lets GUI code insist on having one. The
 * factory is installed during static initialisation, and again by EnsureGuiApplication just before
 * it creates the event loop.
 */
#include "platform/vcl/GuiApplication.h"

#include <QGuiApplication>
#include <cstdlib>
#include <stdexcept>

#include "platform/app/EventLoop.h"
#include "platform/app/QtApplication.h"

namespace vcl {

namespace {

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return !value || !*value;
}

std::unique_ptr<QCoreApplication> MakeGuiApplication(int& argc, char** argv) {
  // Qt reads these variables while the application is constructed, so they must be set before it.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // A platform or display named in the environment wins over offscreen.
  if (Unset("QT_QPA_PLATFORM") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(argc, argv);
}

[[maybe_unused]] const bool factoryInstalled = (app::SetApplicationFactory(MakeGuiApplication), true);

}  // namespace

void EnsureGuiApplication() {
  if (!app::EventLoop::Exists()) {
    app::SetApplicationFactory(MakeGuiApplication);
    app::EventLoop::Create();
  }
  if (!qobject_cast<QGuiApplication*>(app::Application()))
    throw std::logic_error("The event loop was created without a GUI application");
}

}  // namespace vcl
