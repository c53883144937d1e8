#pragma once
// For the platform layer only: how the event loop makes its Qt application object. The drawing half of the
// class library installs a factory that makes a GUI application before the loop is created.
#include <QCoreApplication>
#include <functional>
#include <memory>

namespace app {

using ApplicationFactory = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

// Takes effect for the next EventLoop::Create; without one the loop makes a plain QCoreApplication.
void SetApplicationFactory(ApplicationFactory factory);
// The application object of the loop (null before EventLoop::Create).
QCoreApplication* Application();

}  // namespace app
