// QuenorInstaller: the installer program. Everything happens in the wizard's entry routine.
#include "wizard/entry/ProgramEntry.h"

int main(int argc, char** argv) { return quenor::wizard::InstallerMain(argc, argv); }
