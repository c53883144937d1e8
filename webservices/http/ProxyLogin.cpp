#include "webservices/http/ProxyLogin.h"

#include <mutex>
#include <optional>

#include "runtime/diagnostics/Logger.h"
#include "runtime/text/Format.h"
#include "runtime/text/UrlHelpers.h"
#include "webservices/http/InternetRequest.h"

namespace ws {

TProxyLoginDialog ProxyLoginDialogProc;

namespace {

struct TKeptLogin {
  std::mutex Lock;
  TProxyCredentials Credentials;
  // The proxy's Proxy-Authenticate challenge, once it has asked in this process.
  std::string Challenge;
  std::uint64_t QuestionsCancelled = 0;
};

TKeptLogin& Kept() {
  static TKeptLogin kept;
  return kept;
}

// One question at a time: a request that waited for another's answer takes that answer.
std::mutex& QuestionLock() {
  static std::mutex lock;
  return lock;
}

std::optional<std::string> ChallengeOf(const InternetRequest& request) {
  if (request.ProxyUsed().empty()) return std::nullopt;
  const int status = request.StatusCode();
  if (status == 407) return request.Header("Proxy-Authenticate");
  if (status != 401 || request.SentProxyCredentials().Empty()) return std::nullopt;
  const auto challenge = request.Header("WWW-Authenticate");
  std::lock_guard lock(Kept().Lock);
  if (challenge && !Kept().Challenge.empty() && *challenge == Kept().Challenge) return challenge;
  return std::nullopt;
}

// Kept credentials that this request did not send: another request's answer, or the stored ones.
bool KeptDiffersFrom(const TProxyCredentials& sent) {
  std::lock_guard lock(Kept().Lock);
  return !Kept().Credentials.Empty() && Kept().Credentials != sent;
}

void Keep(TProxyCredentials credentials) {
  std::lock_guard lock(Kept().Lock);
  Kept().Credentials = std::move(credentials);
}

void LogRefusal(const InternetRequest& request, std::string_view reason) {
  rt::LogFmt("Proxy %s refused the request: %d %s; %s",
             {rt::MaskProxyCredentials(request.ProxyUsed()), request.StatusCode(), request.StatusText(),
              std::string(reason)},
             rt::kLogLevelError);
}

// What a person reads: the proxy, not the server behind it, and why it turned the request down. The
// person who cancelled knows why; the proxy's status is for the log.
std::string RefusalText(const InternetRequest& request, TProxyLoginAnswer answer) {
  const std::string proxy = rt::MaskProxyCredentials(request.ProxyUsed());
  if (answer == TProxyLoginAnswer::Cancelled) return rt::Format("The sign-in to the proxy server %s was cancelled.", {proxy});
  const char* format = request.SentProxyCredentials().Empty()
                           ? "The proxy server %s asks for a user name and password, and none were given"
                           : "The proxy server %s refused the user name or password";
  return rt::Format(format, {proxy}) + rt::Format(" (%d %s)", {request.StatusCode(), request.StatusText()});
}

template <class TFailure>
bool Holds(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TFailure&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void ClearProxyCredentials() {
  std::lock_guard lock(Kept().Lock);
  Kept().Credentials = {};
  Kept().Challenge.clear();
}

bool IsProxyRefusal(const InternetRequest& request) { return ChallengeOf(request).has_value(); }

std::uint64_t ProxyQuestionsCancelled() {
  std::lock_guard lock(Kept().Lock);
  return Kept().QuestionsCancelled;
}

TProxyCredentials ProxyCredentialsToSend() {
  std::lock_guard lock(Kept().Lock);
  return Kept().Challenge.empty() ? TProxyCredentials{} : Kept().Credentials;
}

bool ProxyLoginCancelled(const std::exception_ptr& failure) { return Holds<EProxyLoginCancelled>(failure); }

bool ProxyLoginEnded(const std::exception_ptr& failure) { return Holds<EProxyLoginEnded>(failure); }

bool ProxyCredentialsRenewed(InternetRequest& request) {
  // Credentials the caller set itself are its own to renew.
  if (request.HasOwnProxyCredentials()) return false;
  const std::optional<std::string> challenge = ChallengeOf(request);
  if (!challenge) return false;
  const TProxyCredentials& sent = request.SentProxyCredentials();
  {
    std::lock_guard lock(Kept().Lock);
    Kept().Challenge = *challenge;
  }
  if (KeptDiffersFrom(sent)) return true;
  std::lock_guard question(QuestionLock());
  if (KeptDiffersFrom(sent)) return true;
  // The person cancelled a question after this request went out: one Cancel ends every request that
  // waited for that answer, not only the one that asked.
  if (ProxyQuestionsCancelled() != request.ProxyQuestionsCancelledAtSend()) {
    LogRefusal(request, "the proxy login it waited for was cancelled");
    throw EProxyLoginCancelled(RefusalText(request, TProxyLoginAnswer::Cancelled));
  }
  TProxyCredentials answer;
  {
    std::lock_guard lock(Kept().Lock);
    answer.UserName = Kept().Credentials.UserName.empty() ? sent.UserName : Kept().Credentials.UserName;
  }
  // Credentials written into the Internet options' proxy list are neither shown nor logged.
  const std::string proxy = rt::MaskProxyCredentials(request.ProxyUsed());
  const TProxyLoginAnswer given =
      ProxyLoginDialogProc ? ProxyLoginDialogProc(proxy, *challenge, !sent.Empty(), answer.UserName, answer.Password)
                           : TProxyLoginAnswer::NobodyToAsk;
  if (given == TProxyLoginAnswer::Cancelled) {
    {
      std::lock_guard lock(Kept().Lock);
      ++Kept().QuestionsCancelled;
    }
    LogRefusal(request, "the proxy login was cancelled");
    throw EProxyLoginCancelled(RefusalText(request, given));
  }
  if (given != TProxyLoginAnswer::Given) {
    LogRefusal(request, "no user name and password to answer it");
    request.SetProxyRefusal(RefusalText(request, given));
    return false;
  }
  rt::LogFmt("Proxy %s: credentials given for user \"%s\"", {proxy, answer.UserName});
  Keep(std::move(answer));
  return true;
}

}  // namespace ws
