#pragma once
// The base of every product extension: the contract's interfaces over virtual steps, the installer's
// services in the library's own strings, and the one guard that keeps every failure on this side.
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/shared/InstallerExtension.h"
#include "engine/shared/QuenorInstallation.h"
#include "runtime/text/Format.h"

namespace quenor::extension {

class TInstallerExtension : public rt::TInterfacedObject<engine::IInstallerExtension2, engine::IInstallerExtension> {
 public:
  // Raises "Installer object cannot be empty" without an installer. Installs the log callback.
  explicit TInstallerExtension(engine::IInstaller* Installer);
  // Clears the log callback (a line logged after this would reach a freed object) and the library's
  // object, so that the export makes a new one afterwards.
  ~TInstallerExtension() override;

  // The contract. Nothing raised below any of these reaches the installer.
  bool SetVariables(win::BSTR UniqueID, win::BSTR MainExe) final;
  bool BeforeInstall() final;
  bool AfterInstall() final;
  bool BeforeUninstall() final;
  bool AfterUninstall() final;
  bool RemovePreferences(bool Uninstall) final;
  void GetGlobalServiceURL(win::BSTR* URL) final;
  bool CheckPrerequisites() final;

  // The installer's services.
  void ShowInfo(std::string_view message);
  void ShowError(std::string_view message);
  void ShowWarning(std::string_view message);
  bool QueryYesNo(std::string_view message);
  void UpdateStatus(std::string_view status, std::string_view subStatus = {});
  void ShowMessage(std::string_view message);
  void HideMessage();
  bool NeedReboot();
  void SetNeedReboot(bool value);

  void LogMsg(std::string_view text);
  // "<stage>|<text>"
  void LogMsg(std::string_view stage, std::string_view text);
  void LogFmt(std::string_view format, std::initializer_list<rt::FormatArg> args);
  // "<stage>|<class>|<clRed><message><endcolor>"
  void LogExceptionError(std::string_view stage, const std::exception_ptr& error);
  void LogLastExceptionError(std::string_view stage);

  // The message, two line breaks and "Do you want to retry?".
  bool QueryRetry(std::string_view message);
  bool QueryIgnoreError();
  // True to retry or, once IgnoreAll is set, to go on without the step; false to give up. Without MayRetry only
  // ignoring is offered: a failure that trying again cannot mend.
  bool QueryRetryOrIgnore(bool& IgnoreAll, std::string_view message, bool MayRetry = true);

  // The library's one object, or null.
  static TInstallerExtension* Instance();
  static void SetInstance(TInstallerExtension* extension);

 protected:
  virtual bool DoBeforeInstall() { return true; }
  virtual bool DoAfterInstall() { return true; }
  virtual bool DoBeforeUninstall() { return true; }
  virtual bool DoAfterUninstall() { return true; }
  virtual bool DoRemovePreferences(bool) { return true; }
  virtual std::string DoGetGlobalServiceURL() { return {}; }
  virtual bool DoCheckPrerequisites() { return true; }

  // A step's error pattern: a failure is logged under the stage, shown, and answers false.
  bool RunStep(std::string_view stage, const std::function<bool()>& body);

  std::unique_ptr<engine::TQuenorProductInstallation> FInstall;
  std::string FMainExe;

 private:
  // Whatever escapes is logged (when the installer can still be told) and answers false.
  bool Guard(std::string_view method, const std::function<bool()>& body) noexcept;

  rt::ComPtr<engine::IInstaller> FInstaller;
};

}  // namespace quenor::extension
