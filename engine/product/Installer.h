#pragma once
#include <mutex>
#include <string>
// The installer's host object handed to the extension library. Nothing raises out of it into the
// library: a failure is logged and a question answers No.
#include <functional>
#include <string>
#include <string_view>

#include "engine/shared/InstallerExtension.h"

namespace quenor::engine {

using TOnUpdateStatus = std::function<void(std::string_view Status, std::string_view SubStatus)>;

class TInstaller : public rt::TInterfacedObject<IInstaller> {
 public:
  void ShowInfo(win::BSTR MessageStr) override;
  void ShowError(win::BSTR MessageStr) override;
  void ShowWarning(win::BSTR MessageStr) override;
  bool QueryYesNo(win::BSTR MessageStr) override;
  void UpdateStatus(win::BSTR Status, win::BSTR SubStatus) override;
  void LogMsg(win::BSTR Msg) override;
  bool GetNeedReboot() override { return FNeedReboot; }
  void SetNeedReboot(bool Value) override { FNeedReboot = Value; }
  void ShowMessage(win::BSTR MessageStr) override;
  void HideMessage() override;

  // The last error the extension showed: the reason of a step of its that failed, which a run without a
  // window tells on the console.
  std::string LastError() const;

  const TOnUpdateStatus& OnUpdateStatus() const { return FOnUpdateStatus; }
  void SetOnUpdateStatus(TOnUpdateStatus Value) { FOnUpdateStatus = std::move(Value); }

 private:
  TOnUpdateStatus FOnUpdateStatus;
  bool FNeedReboot = false;
  mutable std::mutex FLastErrorLock;
  std::string FLastError;
};

}  // namespace quenor::engine
