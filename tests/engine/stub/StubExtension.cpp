// A stand-in for the product's installer extension: records each call as one line (the method name
// first) in the file named by QUENOR_STUB_EXTENSION_LOG and answers False for the method named by
// QUENOR_STUB_EXTENSION_FAIL. SetVariables finds the build among the registered ones, as the real one does.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/shared/InstallerExtension.h"
#include "engine/shared/QuenorInstallation.h"

namespace {

using namespace quenor::engine;

// An unset variable and an empty one both come back as "", so callers test only for empty. The
// null check matters because a std::string must not be built from a null pointer.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

class TStubExtension : public rt::TInterfacedObject<IInstallerExtension, IInstallerExtension2> {
 public:
  explicit TStubExtension(IInstaller* installer) : FInstaller(installer) {}

  // A registered build is logged as the unique ID, the main program and the programs folder. An
  // unregistered one is logged and refused before Answer is reached, so the variable that forces
  // failures plays no part there.
  bool SetVariables(win::BSTR UniqueID, win::BSTR MainExe) override {
    const std::string uniqueID = win::BstrToUtf8(UniqueID);
    auto found = FindInstallationByUniqueID(uniqueID);
    std::string line = "SetVariables " + uniqueID + " " + win::BstrToUtf8(MainExe);
    if (found) line += " " + found->ProgramsInstallPath;
    if (!found) {
      Record(line + " not registered");
      Show("Installation not registered.");
      return false;
    }
    return Answer("SetVariables", line);
  }
  bool BeforeInstall() override { return Answer("BeforeInstall", "BeforeInstall"); }
  bool AfterInstall() override { return Answer("AfterInstall", "AfterInstall"); }
  bool BeforeUninstall() override { return Answer("BeforeUninstall", "BeforeUninstall"); }
  bool AfterUninstall() override { return Answer("AfterUninstall", "AfterUninstall"); }
  bool RemovePreferences(bool Uninstall) override {
    return Answer("RemovePreferences", Uninstall ? "RemovePreferences true" : "RemovePreferences false");
  }
  // Goes through Record and not Answer: with no result to return, this call cannot be made to
  // fail.
  void GetGlobalServiceURL(win::BSTR* URL) override {
    Record("GetGlobalServiceURL");
    *URL = win::SysAllocStringUtf8(Env("QUENOR_STUB_EXTENSION_URL"));
  }
  bool CheckPrerequisites() override { return Answer("CheckPrerequisites", "CheckPrerequisites"); }

 private:
  // Records before it decides, so a call told to fail still leaves its line. The variable is
  // compared with the method name alone: "RemovePreferences" fails both the true and the false
  // form.
  bool Answer(const std::string& method, const std::string& line) {
    Record(line);
    if (Env("QUENOR_STUB_EXTENSION_FAIL") != method) return true;
    Show(method + " failed in the stub");
    return false;
  }
  void Record(const std::string& line) {
    const std::string file = Env("QUENOR_STUB_EXTENSION_LOG");
    if (file.empty()) return;
    // Opened for appending and closed again on each call, so earlier lines stay and each line is
    // on disk when the call returns.
    std::ofstream out(file, std::ios::app);
    out << line << "\n";
  }
  void Show(const std::string& text) {
    win::TWideString message(text);
    FInstaller->ShowError(message.Get());
  }

  rt::ComPtr<IInstaller> FInstaller;
};

rt::ComPtr<TStubExtension> Extension;

}  // namespace

extern "C" __attribute__((visibility("default"))) void GetInstallerExtension(IInstaller* Installer,
                                                                             IInstallerExtension** Extension_) {
  // Made on the first call only. Later calls hand out the same object, still tied to the first
  // Installer.
  if (!Extension) Extension = rt::CreateInterfaced<TStubExtension>(Installer);
  IInstallerExtension* result = Extension.get();
  // This reference is the caller's, apart from the one Extension holds. Without it the caller's
  // Release would use up the global's own reference.
  result->AddRef();
  *Extension_ = result;
}
