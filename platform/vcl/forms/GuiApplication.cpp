#include "platform/vcl/forms/GuiApplication.h"

#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDevice>
#include <QLibraryInfo>
#include <QPointingDevice>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/Accessibility.h"
#include "platform/app/QtApplication.h"
#include "platform/vcl/forms/AppActivation.h"
#include "platform/vcl/forms/ScreenSync.h"
#include "platform/vcl/forms/WindowLoss.h"

// The qt.conf compiled in (platform/vcl/CMakeLists.txt), registered before Qt looks for one.
static void RegisterQtConf() { Q_INIT_RESOURCE(quenor_qt_conf); }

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

// The arguments Qt is made with, which it keeps for the application's life.
struct QtArguments {
  std::vector<std::string> texts;
  std::vector<char*> pointers;
  int count = 0;
};

// Qt loads code only from the host Qt's own plugin folder, never from a folder the machine holds: the qt.conf
// compiled in (qt.conf.in), which Qt reads before one beside the running program, names the host Qt's places,
// and the library paths are that plugin folder alone, so that neither a qt.conf nor platforms\,
// platformthemes\ or imageformats\ beside the program (the installed product's folder, the removal's copy in
// Temp), nor QT_PLUGIN_PATH, leads the loader there. The platform plugin's own folder, which
// QT_QPA_PLATFORM_PLUGIN_PATH would name, is given as an argument, which Qt takes over the environment. The
// platform's name (QT_QPA_PLATFORM) stays the caller's to choose, and the environment stays as it was for the
// programs started from here.
class PinnedQtPlugins {
 public:
  static QString HostPluginFolder() {
    RegisterQtConf();
    return QLibraryInfo::path(QLibraryInfo::PluginsPath);
  }

  // Before the application is made.
  PinnedQtPlugins() : plugins_(HostPluginFolder()) {
    // The application adds the program's own folder to the paths set beforehand while it is made, and loads the
    // platform and its theme meanwhile; it leaves out a folder only when the paths it had found before named
    // it. So that folder is what QT_PLUGIN_PATH names while the paths are first found and the application made:
    // named by a descriptor of it (/proc/self/fd/N, which Qt resolves to the folder), never by its own path,
    // which Qt would split at each ':' it holds. The folder is Qt's own choice: the running image's, or where
    // that has no folder (a program started from a sealed copy in memory), the working folder.
    userPluginPath_ = qEnvironmentVariableIsSet(kPluginPath) ? std::optional(qgetenv(kPluginPath)) : std::nullopt;
    const QString folder =
        QDir(QFileInfo(QFileInfo(kRunningImage).canonicalFilePath()).absolutePath()).canonicalPath();
    folder_ = ::open(folder.toLocal8Bit().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    qputenv(kPluginPath, folder_ >= 0 ? QByteArray("/proc/self/fd/") + QByteArray::number(folder_) : QByteArray());
    QCoreApplication::setLibraryPaths({plugins_});
  }
  // Once it is made.
  void Made() {
    if (userPluginPath_) qputenv(kPluginPath, *userPluginPath_);
    else qunsetenv(kPluginPath);
    QCoreApplication::setLibraryPaths({plugins_});
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
  }
  QString PlatformFolder() const { return plugins_ + "/platforms"; }

 private:
  static constexpr const char* kPluginPath = "QT_PLUGIN_PATH";
  static constexpr const char* kRunningImage = "/proc/self/exe";
  QString plugins_;
  int folder_ = -1;
  std::optional<QByteArray> userPluginPath_;
};

std::unique_ptr<QCoreApplication> MakeGuiApplication(int& argc, char** argv) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  EnsureRuntimeFolder();
  static QtArguments arguments;
  arguments.texts.assign(argv, argv + argc);
  // Without a display the windows are drawn offscreen. The choice goes to Qt as an argument, never into
  // the environment, so programs started from here choose for themselves.
  if (Unset("QT_QPA_PLATFORM") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY"))
    arguments.texts.insert(arguments.texts.end(), {"-platform", "offscreen"});
  PinnedQtPlugins pinned;
  arguments.texts.insert(arguments.texts.end(), {"-platformpluginpath", pinned.PlatformFolder().toStdString()});
  arguments.pointers.clear();
  for (std::string& text : arguments.texts) arguments.pointers.push_back(text.data());
  arguments.pointers.push_back(nullptr);
  arguments.count = static_cast<int>(arguments.texts.size());
  auto application = std::make_unique<QGuiApplication>(arguments.count, arguments.pointers.data());
  pinned.Made();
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
