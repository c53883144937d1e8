// QuenorInstaller: the installer program. Everything happens in the wizard's entry routine.
#include "platform/app/EventLoop.h"
#include "wizard/entry/ProgramEntry.h"

int main(int argc, char** argv) {
  const int code = quenor::wizard::InstallerMain(argc, argv);
  // Qt's application goes while the program still runs: at exit the window system's connection is gone.
  app::EventLoop::Destroy();
  return code;
}
