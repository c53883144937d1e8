#include "wizard/download/ProxyLoginSetup.h"

#include <atomic>
#include <string>
#include <string_view>

#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/text/UrlHelpers.h"
#include "webservices/http/InternetRequest.h"
#include "webservices/http/ProxyLogin.h"
#include "wizard/download/Downloader_Preferences.h"
#include "wizard/forms/Form_ProxyLogin.h"

namespace quenor::wizard {

namespace {

// The stored credentials are offered once per process; after that only the user answers.
std::atomic<bool> storedOffered{false};

bool OfferStoredLogin(std::string& UserName, std::string& Password) {
  try {
    auto preferences = TDownloaderPreferences::GetPreferences();
    bool authentication = false;
    std::string userName;
    std::string password;
    SafeCallCheck(preferences->GetProxyAuthentification(authentication));
    SafeCallCheck(preferences->GetProxyServerUsername(userName));
    SafeCallCheck(preferences->GetProxyServerPassword(password));
    if (!authentication || userName.empty()) return false;
    UserName = std::move(userName);
    Password = std::move(password);
    return true;
  } catch (const std::exception& e) {
    rt::LogFmt("Proxy login: the stored credentials cannot be read: %s", {e.what()}, rt::kLogLevelError);
    return false;
  }
}

void StoreLogin(const std::string& UserName, const std::string& Password) {
  try {
    auto preferences = TDownloaderPreferences::GetPreferences();
    SafeCallCheck(preferences->SetProxyServerUsername(UserName));
    SafeCallCheck(preferences->SetProxyServerPassword(Password));
    SafeCallCheck(preferences->SetProxyAuthentification(true));
    SafeCallCheck(preferences->Save());
  } catch (const std::exception& e) {
    // Kept for this run all the same; the next run asks again.
    rt::LogFmt("Proxy login: the credentials cannot be stored: %s", {e.what()}, rt::kLogLevelError);
  }
}

// A run whose main window is never shown (-UI:None) has nobody to ask.
bool SomeoneToAsk() { return app::EventLoop::Exists() && vcl::Application().ShowMainForm(); }

// The prompt stands over the window that asked: the innermost dialog (sign-in), else the main window.
vcl::TCustomForm* DimmedForm() {
  if (vcl::TCustomForm* modal = vcl::TopModalForm()) return modal;
  vcl::TCustomForm* main = vcl::Application().MainForm();
  return main && main->Visible() ? main : nullptr;
}

ws::TProxyLoginAnswer AskProxyLogin(std::string_view Proxy, std::string_view ProxyAuthenticate, bool Refused,
                                   std::string& UserName, std::string& Password) {
  // A proxy list may carry credentials of its own: they are neither shown nor logged.
  const std::string proxy = rt::MaskProxyCredentials(Proxy);
  if (!storedOffered.exchange(true) && OfferStoredLogin(UserName, Password)) {
    rt::LogFmt("Proxy %s: offering the stored credentials", {proxy});
    return ws::TProxyLoginAnswer::Given;
  }
  if (!SomeoneToAsk()) {
    rt::LogFmt("Proxy %s asks for a user name and password; nobody can be asked in a run without a window",
               {proxy}, rt::kLogLevelError);
    return ws::TProxyLoginAnswer::NobodyToAsk;
  }
  bool answered = false;
  app::EventLoop::Synchronize([&] {
    answered = ShowProxyLogin(DimmedForm(), proxy, ProxyAuthenticate, Refused, UserName, Password);
  });
  if (!answered) return ws::TProxyLoginAnswer::Cancelled;
  StoreLogin(UserName, Password);
  return ws::TProxyLoginAnswer::Given;
}

}  // namespace

void InstallProxyLogin() {
  storedOffered = false;
  ws::SetUseSystemProxy(true);
  ws::ProxyLoginDialogProc = &AskProxyLogin;
}

void RemoveProxyLogin() {
  ws::SetUseSystemProxy(false);
  ws::ProxyLoginDialogProc = nullptr;
  ws::ClearProxyCredentials();
}

}  // namespace quenor::wizard
