/*
 * Loads an extension library, obtains its extension object and runs the install and uninstall
 * steps on it. The constructor either ends with a usable extension or throws, so the other methods
 * use FInstallerExtension without a null check. Steps without arguments share Call, while the rest
 * repeat its pattern by hand: the result starts as false, so a step that raises and a step that
 * answers False end in the same "failed" log line.
 */
#include "engine/product/InstallerExtensionWrapper.h"

#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FileNames.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

namespace {

void LogCaught(std::string_view Method) {
  rt::LogException(std::string("TInstallerExtensionWrapper.") + std::string(Method));
}

}  // namespace

TInstallerExtensionWrapper::TInstallerExtensionWrapper(std::string_view FileName, rt::ComPtr<IInstaller> Installer)
    : FFileName(FileName) {
  FLibHandle = win::DynamicLibrary::Load(FFileName);
  if (!FLibHandle) throw rt::Exception("Cannot load extension library " + rt::ExtractFileName(FFileName));
  // The library was chosen because it has the export.
  auto* getExtension = FLibHandle->Get<TGetInstallerExtension>(kGetInstallerExtensionExport);
  IInstallerExtension* extension = nullptr;
  try {
    if (getExtension) getExtension(Installer.get(), &extension);
  } catch (...) {
    LogCaught("Create");
    // Drops whatever the library stored before it raised, so the check below throws instead of
    // keeping a half-made extension.
    extension = nullptr;
  }
  FInstallerExtension = rt::ComPtr<IInstallerExtension>::Attach(extension);
  // Also reached when the export is missing or left the pointer null. Throwing here destroys the
  // members already built, FLibHandle among them.
  if (!FInstallerExtension)
    throw rt::Exception("Cannot get installer extension interface from " + rt::ExtractFileName(FFileName));
}

// Step must be a bool method of IInstallerExtension without arguments; Method only names it in the
// log.
bool TInstallerExtensionWrapper::Call(std::string_view Method, bool (IInstallerExtension::*Step)()) {
  rt::Log("Installer extension: " + std::string(Method));
  bool result = false;
  try {
    result = (FInstallerExtension.get()->*Step)();
  } catch (...) {
    LogCaught(Method);
  }
  if (!result) rt::Log(std::string(Method) + " failed");
  return result;
}

bool TInstallerExtensionWrapper::SetVariables(std::string_view UniqueID, std::string_view MainExe) {
  rt::LogFmt("Installer extension: SetVariables (UniqueID: %s)", {UniqueID});
  bool result = false;
  try {
    // Named locals keep both strings alive until the library returns, and a conversion that raises
    // is caught here too.
    win::TWideString uniqueID(UniqueID), mainExe(MainExe);
    result = FInstallerExtension->SetVariables(uniqueID.Get(), mainExe.Get());
  } catch (...) {
    LogCaught("SetVariables");
  }
  if (!result) rt::Log("SetVariables failed");
  return result;
}

bool TInstallerExtensionWrapper::CheckPrerequisites() {
  rt::Log("Installer extension: CheckPrerequisites");
  bool result = false;
  try {
    auto extension2 = FInstallerExtension.As<IInstallerExtension2>();
    if (!extension2) {
      rt::Log("Extension does not support IInstallerExtension2");
      // Leaves before the "failed" line: an extension without this check does not hold up the run.
      return true;
    }
    result = extension2->CheckPrerequisites();
  } catch (...) {
    LogCaught("CheckPrerequisites");
  }
  if (!result) rt::Log("CheckPrerequisites failed");
  return result;
}

bool TInstallerExtensionWrapper::BeforeInstall() { return Call("BeforeInstall", &IInstallerExtension::BeforeInstall); }
bool TInstallerExtensionWrapper::AfterInstall() { return Call("AfterInstall", &IInstallerExtension::AfterInstall); }
bool TInstallerExtensionWrapper::BeforeUninstall() {
  return Call("BeforeUninstall", &IInstallerExtension::BeforeUninstall);
}
bool TInstallerExtensionWrapper::AfterUninstall() {
  return Call("AfterUninstall", &IInstallerExtension::AfterUninstall);
}

bool TInstallerExtensionWrapper::RemovePreferences(bool Uninstall) {
  rt::Log("Installer extension: RemovePreferences");
  bool result = false;
  try {
    result = FInstallerExtension->RemovePreferences(Uninstall);
  } catch (...) {
    LogCaught("RemovePreferences");
  }
  if (!result) rt::Log("RemovePreferences failed");
  return result;
}

std::string TInstallerExtensionWrapper::GetGlobalServiceURL() {
  rt::Log("Installer extension: GetGlobalServiceURL");
  try {
    win::TWideString url;
    FInstallerExtension->GetGlobalServiceURL(url.Out());
    return url.Utf8();
  } catch (...) {
    LogCaught("GetGlobalServiceURL");
    // An empty answer makes GlobalAppRegistryUrl fall back to kGlobalServiceURL.
    return {};
  }
}

}  // namespace quenor::engine
