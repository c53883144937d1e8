#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/process/Process.h"
#include "platform/vcl/forms/GuiApplication.h"

namespace vcl::test {
namespace {

namespace fs = std::filesystem;

// Qt loads nothing a folder of the machine names: its places are the host Qt's, from the qt.conf compiled in
// (read before any beside the program), and its library paths that plugin folder alone, never the program's own
// folder, where a qt.conf or a platformthemes\ folder may be planted beside the installed program.
TEST(QtPluginsTest, QtLoadsItsPluginsFromTheHostQtsFolderAlone) {
  EnsureGuiApplication();
  EXPECT_TRUE(QFile::exists(":/qt/etc/qt.conf"));
  const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
  EXPECT_TRUE(QFile::exists(plugins + "/platforms")) << plugins.toStdString();
  EXPECT_FALSE(plugins.startsWith(QCoreApplication::applicationDirPath())) << plugins.toStdString();
  EXPECT_EQ(QCoreApplication::libraryPaths(), QStringList{plugins});
}

// The same from outside, while the application is made, whatever characters the program's folder holds: a
// program run from a folder with a platform-theme plugin planted beside it, whose path holds ':' (where Qt
// splits a list of plugin folders) or not, never loads it; a plain Qt program there does, so the plant lands.
TEST(QtPluginsTest, AProgramLoadsNoThemePlantedBesideItWhateverItsFolderIsNamed) {
  char made[] = "/tmp/quenor-qt-pin.XXXXXX";
  ASSERT_NE(::mkdtemp(made), nullptr);
  const fs::path root = made;
  const fs::path mark = root / "mark";
  for (const char* name : {"with:colon", "plain", "two:colons:"}) {
    const fs::path folder = root / name / "bin";
    fs::create_directories(folder / "platformthemes");
    fs::copy_file(QUENOR_QT_PIN_PROBE, folder / "probe");
    fs::copy_file(QUENOR_PLANTED_QT_PLUGIN, folder / "platformthemes" / "libplanted.so");
    for (const bool pinned : {true, false}) {
      fs::remove(mark);
      win::ProcessOptions options;
      options.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                             {"QUENOR_PLANTED_MARK", mark.string()},
                             {"ASAN_OPTIONS", "detect_leaks=0"}};
      std::vector<std::string> arguments{(folder / "probe").string()};
      if (!pinned) arguments.push_back("--unpinned");
      auto probe = win::Process::Start(arguments, options);
      ASSERT_NE(probe, nullptr) << name << ": " << win::GetLastError();
      probe->Wait();
      EXPECT_EQ(probe->ExitCode(), 0u) << name;
      std::ifstream in(mark);
      const std::string loaded{std::istreambuf_iterator<char>(in), {}};
      if (pinned) EXPECT_EQ(loaded, "") << name;
      else EXPECT_EQ(loaded, "planted theme loaded\n") << name << ": the plant never landed";
    }
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace vcl::test
