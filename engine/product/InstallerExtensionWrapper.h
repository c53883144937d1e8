#pragma once
// Binds the product's installer extension library and makes every call into it with a log line around
// it. Whatever escapes a call is logged and answers False, so a faulty library cannot break a sequence
// by raising.
#include <memory>
#include <string>
#include <string_view>

#include "engine/shared/InstallerExtension.h"
#include "platform/core/system/DynamicLibrary.h"

namespace quenor::engine {

class TInstallerExtensionWrapper {
 public:
  // Raises "Cannot load extension library <name>" or "Cannot get installer extension interface from
  // <name>"; a library that was loaded is unloaded again.
  TInstallerExtensionWrapper(std::string_view FileName, rt::ComPtr<IInstaller> Installer);
  // Releases the extension before the library goes.
  ~TInstallerExtensionWrapper() = default;
  TInstallerExtensionWrapper(const TInstallerExtensionWrapper&) = delete;
  TInstallerExtensionWrapper& operator=(const TInstallerExtensionWrapper&) = delete;

  bool SetVariables(std::string_view UniqueID, std::string_view MainExe);
  // True when the extension does not offer IInstallerExtension2.
  bool CheckPrerequisites();
  bool BeforeInstall();
  bool AfterInstall();
  bool BeforeUninstall();
  bool AfterUninstall();
  bool RemovePreferences(bool Uninstall);
  // Empty when the extension has none or failed.
  std::string GetGlobalServiceURL();

  const std::string& FileName() const { return FFileName; }

 private:
  bool Call(std::string_view Method, bool (IInstallerExtension::*Step)());

  std::string FFileName;
  // Declared before the interface, so the interface is released first.
  std::unique_ptr<win::DynamicLibrary> FLibHandle;
  rt::ComPtr<IInstallerExtension> FInstallerExtension;
};

}  // namespace quenor::engine
