#include "platform/vcl/forms/GuiApplication.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QPointingDevice>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <stdexcept>

#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/Accessibility.h"
#include "platform/app/QtApplication.h"
#include "platform/vcl/forms/AppActivation.h"
#include "platform/vcl/forms/ScreenSync.h"
#include "platform/vcl/forms/WindowLoss.h"

namespace vcl {

namespace {

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return !value || !*value;
}

// Qt asks the desktop session for a private runtime folder and complains on standard error when there is
// none (a root shell, a service): it gets one of its own, made for this user only.
void EnsureRuntimeFolder() {
  if (!Unset("XDG_RUNTIME_DIR")) return;
  const uid_t uid = ::geteuid();
  const std::string folder = (std::filesystem::temp_directory_path() / ("runtime-" + std::to_string(uid))).string();
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  // Somebody else's folder, or a link planted in its place, is never taken.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid) return;
  if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
}

std::unique_ptr<QCoreApplication> MakeGuiApplication(int& argc, char** argv) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  EnsureRuntimeFolder();
  // Without a display the windows are drawn offscreen. The choice goes to Qt as an argument, never into
  // the environment, so programs started from here choose for themselves.
  static int platformArgc = 3;
  static char name[] = "quenor", option[] = "-platform", offscreen[] = "offscreen";
  static char* platformArgv[] = {name, option, offscreen, nullptr};
  const bool headless = Unset("QT_QPA_PLATFORM") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY");
  auto application = headless ? std::make_unique<QGuiApplication>(platformArgc, platformArgv)
                              : std::make_unique<QGuiApplication>(argc, argv);
  // Qt's list of input devices must outlive the application, which the event loop destroys at exit:
  // made now, before the loop's own exit-time state, it is destroyed after it.
  QPointingDevice::primaryPointingDevice();
  QInputDevice::primaryKeyboard();
  return application;
}

[[maybe_unused]] const bool factoryInstalled = (app::SetApplicationFactory(MakeGuiApplication), true);

}  // namespace

bool HasDisplay() {
  if (!qobject_cast<QGuiApplication*>(app::Application())) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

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
  static const bool screensFollowed =
      (detail::FollowScreens(), detail::FollowApplicationState(), detail::FollowWindowLoss(), true);
  (void)screensFollowed;
}

}  // namespace vcl
