#pragma once
// The proxy's user name and password, kept for the process as the internet layer's session keeps them.
// Nothing is sent to a proxy before it has asked: its first demand (407 with a Proxy-Authenticate
// challenge) goes to ProxyLoginDialogProc (which may answer with stored credentials); from then on every
// request of the process, SOAP call or download, sends the kept answer unasked. A refusal of sent
// credentials asks again. The password is never logged.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "webservices/http/HttpExceptions.h"

namespace ws {

class InternetRequest;

struct TProxyCredentials {
  std::string UserName;
  std::string Password;

  bool Empty() const { return UserName.empty() && Password.empty(); }
  bool operator==(const TProxyCredentials&) const = default;
};

enum class TProxyLoginAnswer {
  Given,
  Cancelled,
  // Nobody can be asked in this run (no window); stored credentials, when there are any, are Given.
  NobodyToAsk,
};

// Asks for the user name and password of the proxy ("host[:port]") that sent the challenge. refused: the
// proxy turned down the user name and password sent. userName comes filled with the last one given. The
// user interface sets it; without one a demand ends the request.
using TProxyLoginDialog =
    std::function<TProxyLoginAnswer(std::string_view proxy, std::string_view proxyAuthenticate, bool refused,
                                    std::string& userName, std::string& password)>;
extern TProxyLoginDialog ProxyLoginDialogProc;

// Forgets the kept credentials and the proxy's challenge (program end, tests).
void ClearProxyCredentials();

// What a request sends unasked: the kept credentials once a proxy has asked in this process.
TProxyCredentials ProxyCredentialsToSend();

// How many of the proxy's questions were cancelled in this process; a request notes it when it is sent.
std::uint64_t ProxyQuestionsCancelled();

// Whether the reply is the proxy's refusal for want of (right) credentials: a 407 with a
// Proxy-Authenticate challenge, or, to a request that sent credentials, a 401 whose challenge repeats the
// proxy's own (how some proxies refuse a wrong password).
bool IsProxyRefusal(const InternetRequest& request);

// The proxy's demand for a user name and password ended what the request was part of: another attempt
// would only meet it again.
class EProxyLoginEnded : public EException {
 public:
  using EException::EException;
};

// The person cancelled the proxy's question: what the request was part of ends with this text ("The
// sign-in to the proxy server <proxy> was cancelled."), without asking again or offering a retry; whoever
// shows it adds what happens next.
class EProxyLoginCancelled : public EProxyLoginEnded {
 public:
  using EProxyLoginEnded::EProxyLoginEnded;
};

// A download or upload the proxy refused with nobody to answer its demand (a run without a window): the
// text names the proxy and why.
class EProxyLoginUnanswered : public EProxyLoginEnded {
 public:
  using EProxyLoginEnded::EProxyLoginEnded;
};

bool ProxyLoginCancelled(const std::exception_ptr& failure);
bool ProxyLoginEnded(const std::exception_ptr& failure);

// After a proxy's refusal: true when the caller is to send the request again, with the kept credentials
// it did not send yet or those the user gave. A refusal nobody can answer is logged, gives false and
// leaves the request's ProxyRefusal, the text that names the proxy and why it turned the request down; the
// request fails with that text. A cancelled question is logged and raises EProxyLoginCancelled with that
// text, and so does any request sent before that cancel that meets the refusal later: it does not ask
// again. False for any other reply.
bool ProxyCredentialsRenewed(InternetRequest& request);

}  // namespace ws
