#pragma once
// How the engine reaches the wizard: the wizard page shown last implements IGUIConnector and hands
// itself to the engine. Every method is entered on the main thread; workers reach it only through calls
// queued to, or synchronised with, that thread.
#include <cstdint>
#include <string_view>

#include "runtime/host/Interfaces.h"

namespace quenor::engine {

// What the wizard may offer beside a retry question.
enum class TExtraOption { xoNone, xoForgottenPassword, xoOfflineInstaller };

class IGUIConnector : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{5AA45C42-9D14-49CB-8E67-C2E4B9357F29}");

  virtual void UpdateInstallStatus(std::string_view Status, std::string_view SubStatus) = 0;
  // Progress runs from 0 to the engine's InstallationProgressMax.
  virtual void UpdateInstallProgress(std::string_view Status, std::string_view SubStatus, std::int64_t Progress) = 0;
  virtual void UpdateDownloadStatus(std::string_view Status, std::string_view SubStatus) = 0;
  // Bytes received since the previous report.
  virtual void UpdateDownloadProgress(std::int64_t Delta) = 0;
  virtual void ShowError(std::string_view AMessage) = 0;
  virtual void ConfirmRetry(std::string_view AMessage, bool& Retry, TExtraOption AExtraOption) = 0;
  // As ConfirmRetry; when nobody can answer, retries by itself while RetryCount lasts, decrementing it.
  virtual void ConfirmRetryUnattended(std::string_view AMessage, bool& Retry, TExtraOption AExtraOption,
                                      std::int32_t& RetryCount) = 0;
  virtual void ShowMessage(std::string_view MessageStr) = 0;
  virtual void HideMessage() = 0;

 protected:
  ~IGUIConnector() = default;
};

}  // namespace quenor::engine
