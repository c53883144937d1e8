#pragma once
// The contract between the installer and the product's installer extension, a library of the payload.
// Only these interfaces, bool and BSTR cross between the two: no std::string, object or exception, and
// neither side lets an exception escape into the other. The order of the methods is part of the contract.
// Strings passed in stay the caller's; a string handed out through a BSTR* is the receiver's to free.
#include "platform/core/text/WideString.h"
#include "runtime/host/Interfaces.h"

namespace quenor::engine {

// The application-registry address that both the installer and the extension fall back on.
inline constexpr const char* kGlobalServiceURL = "https://appregistry.quenor.com/AppRegistryWebService.asmx";

// Offered by the installer to the extension.
class IInstaller : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{D4103C7C-0E1D-453C-A756-C8E2B56C6531}");

  virtual void ShowInfo(win::BSTR MessageStr) = 0;
  virtual void ShowError(win::BSTR MessageStr) = 0;
  virtual void ShowWarning(win::BSTR MessageStr) = 0;
  // True for Yes.
  virtual bool QueryYesNo(win::BSTR MessageStr) = 0;
  virtual void UpdateStatus(win::BSTR Status, win::BSTR SubStatus) = 0;
  virtual void LogMsg(win::BSTR Msg) = 0;
  virtual bool GetNeedReboot() = 0;
  virtual void SetNeedReboot(bool Value) = 0;
  // A non-modal message while the extension works, until HideMessage.
  virtual void ShowMessage(win::BSTR MessageStr) = 0;
  virtual void HideMessage() = 0;

 protected:
  ~IInstaller() = default;
};

// Offered by the extension; each step answers False after telling the user why.
class IInstallerExtension : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{D5574677-54E3-40D7-AAA4-FA324E9CE55D}");

  // UniqueID is the build's in braces; MainExe the main executable's file name.
  virtual bool SetVariables(win::BSTR UniqueID, win::BSTR MainExe) = 0;
  virtual bool BeforeInstall() = 0;
  virtual bool AfterInstall() = 0;
  virtual bool BeforeUninstall() = 0;
  virtual bool AfterUninstall() = 0;
  virtual bool RemovePreferences(bool Uninstall) = 0;
  // Stores a new BSTR in *URL, which the caller frees.
  virtual void GetGlobalServiceURL(win::BSTR* URL) = 0;

 protected:
  ~IInstallerExtension() = default;
};

// Optionally offered by the same object.
class IInstallerExtension2 : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{0A568576-D9D2-46C3-88AF-783F8A9BE3F8}");

  virtual bool CheckPrerequisites() = 0;

 protected:
  ~IInstallerExtension2() = default;
};

// The library's one export: hands back in *Extension a counted reference the caller releases, or null.
inline constexpr const char* kGetInstallerExtensionExport = "GetInstallerExtension";
using TGetInstallerExtension = void(IInstaller* Installer, IInstallerExtension** Extension);

}  // namespace quenor::engine

// Declared here so that the extension's definition is checked against the contract.
extern "C" void GetInstallerExtension(quenor::engine::IInstaller* Installer,
                                      quenor::engine::IInstallerExtension** Extension);
