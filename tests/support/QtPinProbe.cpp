// A program that makes the GUI application as the installer does (vcl's pinned plugin search) and ends; with
// --unpinned, a plain Qt application instead, which searches the program's own folder for plugins.
#include <QGuiApplication>

#include <cstring>

#include "platform/vcl/forms/GuiApplication.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--unpinned") == 0) {
    QGuiApplication application(argc, argv);
    return 0;
  }
  vcl::EnsureGuiApplication();
  return 0;
}
