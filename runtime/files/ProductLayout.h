#pragma once
// Where the running program stands: inside an installed product tree (the parent of the executable's
// folder holds "System\PrefFolder.ini") or alone (the installer's case), and the product's "System"
// folder that follows from it. Folder results end with "\". The answers are kept for the run.
#include <string>
#include <string_view>

namespace rt {

// The folder of the running executable, its case kept (compare paths without regard to case).
std::string GetApplicationPath();
// The executable's full file name.
std::string GetModulePath();
// The executable's file name without its folder.
std::string GetApplicationFileName();
bool IsInstalledProductLayout();
// Whether the host's client-wrapper module "Kalvenor.dll" lies beside the executable.
bool IsClientWrapperPresent();
std::string GetSystemPath();

// Poses the program as the executable at modulePath (a Windows path) and forgets the kept answers;
// tests use it to stand in an installed product tree.
void SetModulePathForTesting(std::string_view modulePath);

}  // namespace rt
