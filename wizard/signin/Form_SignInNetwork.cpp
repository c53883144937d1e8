// The sign-in dialog's talk with the portal, the identity service and the wait service, and the thread that
// waits for a browser sign-in. Passwords, tokens and session identifiers never reach a log line or a message.
#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/installation/GUIConnector.h"
#include "platform/app/EventLoop.h"
#include "platform/core/process/ShellExecute.h"
#include "platform/core/text/Guid.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/ModalResult.h"
#include "portal/QuenorPortalServiceSoapIntf.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"
#include "webservices/http/HttpExceptions.h"
#include "webservices/http/HttpFactory.h"
#include "webservices/http/ProxyLogin.h"
#include "webservices/proxies/IdentityManagerServiceSoapIntf.h"
#include "wizard/signin/Form_SignIn.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard {

namespace {

constexpr int ServiceTimeout = 30000;
// How long a browser sign-in is waited for, and the pause between attempts to reach the wait service.
constexpr int SignInWaitTime = 120000;
constexpr int RetryPause = 1000;
constexpr int ShortestPoll = 2000;

template <class Client>
void SetServiceTimeouts(Client& client) {
  client.ConnectTimeout = ServiceTimeout;
  client.SendTimeout = ServiceTimeout;
  client.ReceiveTimeout = ServiceTimeout;
}

// The browser is started by a program that may run elevated: only an absolute https address goes to it.
bool IsHttpsAddress(std::string_view URL) {
  return URL.size() > 8 && win::StartsText("https://", URL) && URL[8] != '/' &&
         URL.find_first_of(" \t\r\n\"") == std::string_view::npos;
}

void ReplaceFirst(std::string& text, std::string_view marker, std::string_view value) {
  const auto at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
}

// The member "actionResult" of a reply that is a JSON object, when it is a string.
std::string ReadActionResult(const std::string& Reply) {
  const auto json = nlohmann::json::parse(Reply, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return {};
  const auto member = json.find("actionResult");
  if (member == json.end() || !member->is_string()) return {};
  return member->get<std::string>();
}

}  // namespace

std::string NewSignInToken() {
  const auto guid = win::CreateGUID();
  if (!guid) throw rt::Exception("Cannot create a sign-in token");
  return win::AsciiLowerCase(win::GUIDToStringWithoutBraces(*guid));
}

std::unique_ptr<portal::TQuenorPortalServiceSoapIntf> TSignInForm::CreatePortalClient() {
  if (FPortalServiceURL.empty()) throw rt::Exception("PortalServiceURL is empty");
  auto client = std::make_unique<portal::TQuenorPortalServiceSoapIntf>(rt::TAllowedNetworkArea::anaQuenorPortal);
  client->APIVersion = "2.0";
  SetServiceTimeouts(*client);
  client->CompressResponse = true;
  // The address's own scheme: the probe's password goes nowhere else.
  client->URL = rt::Format("%s/?cls=soap", {FPortalServiceURL});
  return client;
}

std::string TSignInForm::GetServiceURL(std::string_view Name) {
  auto client = CreatePortalClient();
  // Held where Cancel finds it, so that a call made by the waiting thread ends at once too.
  {
    std::lock_guard lock(FHTTPLock);
    if (FHTTPCanceled) client->Cancel();
    FTaskPortal = client.get();
  }
  struct TRelease {
    TSignInForm& Form;
    ~TRelease() {
      std::lock_guard lock(Form.FHTTPLock);
      Form.FTaskPortal = nullptr;
    }
  } release{*this};
  std::string message;
  std::string url;
  client->GetPRT_GlobalServiceUrl("", Name, "Secure", message, url);
  if (!message.empty()) throw rt::Exception(rt::Format("Get ServiceURL from Portal error: %s", {message}));
  return url;
}

bool TSignInForm::PortalRequiresSSO(std::string& Message) {
  Message.clear();
  if (!HasPortal()) return false;
  try {
    auto client = CreatePortalClient();
    std::string message;
    rt::ComPtr<portal::IResult_Login> result;
    client->Login(UserName(), Password(), message, result);
    if (!result || result->GetSuccess()) return false;
    if (!win::SameText(result->GetFaultCode(), "Client.IDS.UserSSOLoginRequired")) return false;
    Message = result->GetMessage();
    return true;
  } catch (const ws::EProxyLoginCancelled&) {
    throw;
  } catch (const std::exception&) {
    // A wrong password or an unreachable portal is the engine's to report.
    Message.clear();
    return false;
  }
}

bool TSignInForm::CheckSSOSettings(std::string_view Email, std::string& SettingsGUID, bool& Failed) {
  SettingsGUID.clear();
  Failed = false;
  try {
    const std::string address = GetServiceURL("IdentityServiceURL");
    if (address.empty()) throw rt::Exception("IDS address cannot be empty");
    ws::identity::TIdentityManagerServiceSoapIntf client;
    client.APIVersion = "2.0";
    SetServiceTimeouts(client);
    client.URL = address;
    const auto settings = client.QueryUserSAMLSettings(Email);
    if (!settings || settings->GetStatus() != ws::identity::TIDS_SSOStatusResult::Exists ||
        settings->GetSettingsGUID().empty())
      return false;
    SettingsGUID = settings->GetSettingsGUID();
    return true;
  } catch (const std::exception& error) {
    Failed = true;
    ReportError(rt::Format("Check SSO settings error: %s", {error.what()}));
    return false;
  }
}

void TSignInForm::StartBrowserSignIn(std::string_view NetworkName, std::string_view ServiceName,
                                     std::string_view SettingsGUID) {
  const bool fromSSO = IsSSOMode();
  ShowWaiting(NetworkName);
  try {
    std::string url = GetServiceURL(ServiceName);
    if (url.empty()) throw rt::Exception(rt::Format("Server does not support login via %s.", {NetworkName}));
    const std::string token = NewSignInToken();
    if (fromSSO) {
      ReplaceFirst(url, "{0}", SettingsGUID);
      ReplaceFirst(url, "{1}", token);
    } else {
      url += token;
    }
    if (!IsHttpsAddress(url))
      throw rt::Exception(rt::Format("The sign-in address for %s is not an https address.", {NetworkName}));
    win::ShellOpenDocument(url);
    RequestSessionID(token);
  } catch (const std::exception& error) {
    ShowMainPanel();
    ReportError(error.what());
  }
}

void TSignInForm::RequestSessionID(const std::string& Token) {
  {
    std::lock_guard lock(FHTTPLock);
    FHTTPCanceled = false;
  }
  FSNLoginTask = std::jthread([this, Token](std::stop_token stop) {
    std::exception_ptr error;
    std::string sessionID;
    try {
      sessionID = WaitForSessionID(stop, Token);
    } catch (...) {
      error = std::current_exception();
    }
    // Dropped when the dialog is gone before the main thread gets to it.
    app::EventLoop::Queue([this, error, sessionID] { TaskEnded(error, sessionID); }, this);
  });
}

std::string TSignInForm::WaitForSessionID(std::stop_token Stop, const std::string& Token) {
  if (Stop.stop_requested()) return {};
  const std::string url = GetServiceURL("ActionWaitServiceURL");
  if (url.empty()) throw rt::Exception("ActionWaitServiceURLis not defined");
  TWizardTiming& timing = WizardTiming();
  int timeout = SignInWaitTime;
  const auto start = timing.TickCount();
  for (;;) {
    if (Stop.stop_requested()) return {};
    bool connectionFailed = false;
    bool serverWaitOver = false;
    std::string sessionID;
    PollActionWait(url, Token, connectionFailed, serverWaitOver, sessionID, timeout);
    if (!sessionID.empty()) return sessionID;
    if (!connectionFailed && !serverWaitOver) return {};
    timeout = SignInWaitTime - static_cast<int>(timing.TickCount() - start) - RetryPause;
    if (timeout < ShortestPoll) return {};
    if (!timing.Pause(RetryPause, Stop)) return {};
  }
}

void TSignInForm::PollActionWait(std::string_view URL, std::string_view Token, bool& ConnectionFailed,
                                 bool& ServerWaitOver, std::string& SessionID, int Timeout) {
  SessionID.clear();
  ConnectionFailed = false;
  ServerWaitOver = false;
  auto http = CreateHTTP(Timeout);
  if (!http) return;
  struct TFree {
    TSignInForm& Form;
    ~TFree() { Form.FreeHTTP(); }
  } free{*this};
  std::istringstream body(nlohmann::json{{"token", Token}}.dump());
  std::ostringstream reply;
  try {
    http->Post(URL, &body, &reply);
  } catch (const ws::ERequestTimeout&) {
    return;
  } catch (const ws::ECannotConnect&) {
    ConnectionFailed = true;
    return;
  } catch (const ws::ENameNotResolved&) {
    ConnectionFailed = true;
    return;
  } catch (const ws::EException&) {
    // The service's own wait limit: nothing yet, asked again while time is left.
    if (http->ResponseCode() != 408) throw;
    ServerWaitOver = true;
    return;
  }
  if (http->ResponseCode() != 200) throw rt::Exception(rt::Format("Http.ResponseCode = %d", {http->ResponseCode()}));
  SessionID = ReadActionResult(reply.str());
}

std::unique_ptr<ws::TAbstractHttp> TSignInForm::CreateHTTP(int Timeout) {
  std::lock_guard lock(FHTTPLock);
  if (FHTTPCanceled) return nullptr;
  auto http = ws::THttpFactory::CreateHttp();
  http->ConnectTimeout = Timeout;
  http->SendTimeout = Timeout;
  http->ReadTimeout = Timeout;
  http->Request().ContentType = "text/json; charset=utf-8";
  FHTTP = http.get();
  return http;
}

void TSignInForm::FreeHTTP() {
  std::lock_guard lock(FHTTPLock);
  FHTTP = nullptr;
}

void TSignInForm::DisconnectHTTP() {
  // Cancelling is what another thread may do to a request in flight; the waiting thread disconnects
  // and frees its own client when the cancelled call returns.
  std::lock_guard lock(FHTTPLock);
  FHTTPCanceled = true;
  if (FHTTP) FHTTP->DoCancel();
  if (FTaskPortal) FTaskPortal->Cancel();
}

void TSignInForm::TaskEnded(std::exception_ptr Error, const std::string& SessionID) {
  if (FSNLoginTask.get_stop_token().stop_requested()) return;
  if (FSNLoginTask.joinable()) FSNLoginTask.join();
  ShowMainPanel();
  if (Error) {
    std::string text = "Login via social network error";
    try {
      std::rethrow_exception(Error);
    } catch (const std::exception& error) {
      text += ": " + std::string(error.what());
    } catch (...) {
    }
    ReportError(text);
    return;
  }
  FSessionId = SessionID;
  if (FSessionId.empty()) {
    ReportError("Did not get login information in the allotted time");
    return;
  }
  CloseWithResult(vcl::mrOk);
  BringApplicationToFront();
}

}  // namespace quenor::wizard
