#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <gtest/gtest.h>

#include "platform/vcl/forms/GuiApplication.h"

namespace vcl::test {
namespace {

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

}  // namespace
}  // namespace vcl::test
