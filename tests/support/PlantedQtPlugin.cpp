// A platform-theme plugin of the key the offscreen platform asks for, as another program would plant it beside
// a program: its loading leaves a mark in the file QUENOR_PLANTED_MARK names.
#include <QObject>
#include <cstdio>
#include <cstdlib>

class PlantedTheme : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE "PlantedQtPlugin.json")
};

__attribute__((constructor)) static void Loaded() {
  if (const char* name = std::getenv("QUENOR_PLANTED_MARK"))
    if (std::FILE* mark = std::fopen(name, "a")) std::fputs("planted theme loaded\n", mark), std::fclose(mark);
}

#include "PlantedQtPlugin.moc"
