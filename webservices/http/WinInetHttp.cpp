/*
 * Carries out an HTTP exchange in separate steps on top of InternetRequest. OpenSession, Connect,
 * OpenRequest, SetOption and AddHeader only gather settings in FSettings, in that order because
 * the earlier steps overwrite values; SendRequest then creates the request from them. A body
 * follows through WriteData and EndRequest, after which QueryInfo and ReadData serve the reply.
 * Internet errors raised while sending, writing or reading are translated into the exception
 * classes callers catch.
 */
#include "webservices/http/WinInetHttp.h"

#include "runtime/text/Format.h"
#include "webservices/http/HttpExceptions.h"
#include "webservices/http/InternetErrors.h"
#include "webservices/http/ProxyLogin.h"
#include "webservices/http/ServiceDomains.h"

namespace ws {
namespace {

constexpr std::string_view UserAgent = "Quenor Http Library";

// Raises the exception class that stands for the internet error.
[[noreturn]] void RaiseWinInetError(const EInternetError& error) {
  switch (error.Code) {
    case ERROR_INTERNET_TIMEOUT: throw ERequestTimeout(error.what());
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME: throw EUnknownProtocol(error.what());
    case ERROR_INTERNET_NAME_NOT_RESOLVED: throw ENameNotResolved(error.what());
    case ERROR_INTERNET_CANNOT_CONNECT: throw ECannotConnect(error.what());
    default: throw EException(error.what());
  }
}

// Only EInternetError is translated; other exceptions pass through unchanged. The catch branch
// needs no return value because RaiseWinInetError never returns.
template <class Call>
auto Guarded(Call call) {
  try {
    return call();
  } catch (const EInternetError& error) {
    RaiseWinInetError(error);
  }
}

}  // namespace

// The request's cancel query captures this object, so the request is destroyed while the other
// members still exist.
TWinInet::~TWinInet() { FHttpRequestHandle.reset(); }

void TWinInet::Disconnect() {
  FHttpRequestHandle.reset();
  TAbstractHttp::Disconnect();
}

// Steps that need a live request come through here, so calling them before SendRequest or after
// Disconnect raises EException instead of using a null pointer.
InternetRequest& TWinInet::Request() {
  if (!FHttpRequestHandle) throw EException(InternetErrorText(win::ERROR_INVALID_HANDLE));
  return *FHttpRequestHandle;
}

void TWinInet::OpenSession() {
  FHttpRequestHandle.reset();
  // Starting from fresh settings drops the headers, credentials and timeouts of an earlier
  // request.
  FSettings = InternetRequestSettings{};
  FSettings.UserAgent = UserAgent;
  FSettings.AllowCookies = AllowCookies;
  const auto& proxy = ProxyParams();
  // Unless both conditions hold, Proxy stays empty and the choice falls to the machine's settings
  // or a direct connection. A port of 0 is left out; port 8080 appends ":8080".
  if (proxy.BasicAuthentication && !proxy.ProxyServer.empty()) {
    FSettings.Proxy = proxy.ProxyServer + (proxy.ProxyPort != 0 ? ":" + std::to_string(proxy.ProxyPort) : "");
    FSettings.ProxyBypassLocal = true;
  }
}

void TWinInet::CrackUrl(std::string_view URL, ABSTRACT_URL_COMPONENTS& Components) {
  const std::string url = FHTTPOptions.Contains(TAbstractHTTPOption::hoForceEncoding) ? CanonicalizeInternetUrl(URL)
                                                                                       : std::string(URL);
  // The invalid-address code has no case of its own in RaiseWinInetError, so callers get a plain
  // EException.
  if (!CrackInternetUrl(url, Components)) RaiseWinInetError(EInternetError(ERROR_INTERNET_INVALID_URL));
}

// Contacts no server: it stores the address prefix and certificate policy for the later steps. The
// result says whether the host is a known service domain, not whether a connection succeeded.
bool TWinInet::Connect(const ABSTRACT_URL_COMPONENTS& Components) {
  std::string credentials;
  if (!Components.UserName.empty())
    credentials = Components.UserName + (Components.Password.empty() ? "" : ":" + Components.Password) + "@";
  FServer = Components.Scheme + "://" + credentials + Components.HostName + ":" + std::to_string(Components.Port);
  FRequiresExtraSecurity = IsKnownServiceDomain(Components.HostName);
  // The scheme is tested first because RelaxesCertificatesFor writes a log line, which a plain
  // http request must not cause.
  FRelaxedCertificates = Components.SchemeType == TInternetSchemes::isHttps && RelaxesCertificatesFor(Components.HostName);
  return FRequiresExtraSecurity;
}

DWORD TWinInet::GetRequestFlags(TInternetSchemes SchemeType) {
  DWORD flags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI |
                INTERNET_FLAG_PRAGMA_NOCACHE;
  if (FRelaxedCertificates) flags |= INTERNET_FLAG_IGNORE_CERT_CN_INVALID | INTERNET_FLAG_IGNORE_CERT_DATE_INVALID;
  if (!AllowCookies) flags |= INTERNET_FLAG_NO_COOKIES;
  if (SchemeType == TInternetSchemes::isHttps) flags |= INTERNET_FLAG_SECURE;
  return flags;
}

void TWinInet::OpenRequest(std::string_view Method, std::string_view ObjectName, DWORD Flags) {
  FSettings.Method = Method;
  // The object name is appended directly after the port, so it has to bring its own leading slash.
  FSettings.Url = FServer + std::string(ObjectName);
  // Testing one flag is enough for flags from GetRequestFlags, which sets the name and date flags
  // together.
  FSettings.VerifyCertificates = (Flags & INTERNET_FLAG_IGNORE_CERT_CN_INVALID) == 0;
  if (Flags & INTERNET_FLAG_PRAGMA_NOCACHE) FSettings.Headers.push_back("Pragma: no-cache");
}

void TWinInet::GetSecurityFlags(DWORD& Flags) {
  if (FRelaxedCertificates) Flags |= SECURITY_FLAGS_IGNORE_CERTIFICATE;
}

void TWinInet::SetOption(std::string_view Value, THttpOptionKind Kind) {
  if (Kind == soProxyUserName) FSettings.ProxyUserName = Value;
  if (Kind == soProxyPassword) FSettings.ProxyPassword = Value;
}

void TWinInet::SetOption(DWORD Value, THttpOptionKind Kind) {
  switch (Kind) {
    case soConnectTimeout: FSettings.ConnectTimeout = static_cast<int>(Value); break;
    case soSendTimeout: FSettings.SendTimeout = static_cast<int>(Value); break;
    case soReceiveTimeout: FSettings.ReceiveTimeout = static_cast<int>(Value); break;
    case soSecurityFlags:
      // This can only switch verification off. OpenRequest assigns the same field, so the option
      // has to be set after it to last.
      if (Value & SECURITY_FLAGS_IGNORE_CERTIFICATE) FSettings.VerifyCertificates = false;
      break;
    default: break;
  }
}

void TWinInet::AddHeader(std::string_view Name, std::string_view Value) {
  // A header with an empty value is left out, not sent blank.
  if (Name.empty() || Value.empty()) return;
  FSettings.Headers.push_back(std::string(Name) + ": " + std::string(Value));
}

void TWinInet::SendRequest(std::int64_t BodySize) {
  // A body is sent again by SendBody, after EndRequest.
  do {
    // The settings are copied into each request, so a repeat after a proxy refusal starts with the
    // same headers and options.
    FHttpRequestHandle = std::make_unique<InternetRequest>(FSettings, [this] { return CancelRequested(); });
    // Without a body the reply's head is here when Send returns, so the loop can judge a proxy
    // refusal. With a body there is no reply yet; the size test ends the loop and EndRequest makes
    // that check.
    Guarded([&] { FHttpRequestHandle->Send(BodySize); });
  } while (BodySize == 0 && ProxyCredentialsRenewed(*FHttpRequestHandle));
  RaiseIfProxyRefused();
}

void TWinInet::WriteData(const char* Buffer, std::size_t Count, std::size_t& Written) {
  Guarded([&] { Request().WriteBody(std::string_view(Buffer, Count)); });
  // Reached only when the whole block was accepted; a failure throws and leaves Written unchanged.
  Written = Count;
}

bool TWinInet::EndRequest(bool AllowRetry) {
  Guarded([&] { Request().EndRequest(); });
  // False tells the caller to repeat the exchange from SendRequest, body included. Without
  // AllowRetry no credentials are asked for, and a proxy's 407 stays an ordinary reply.
  if (AllowRetry && ProxyCredentialsRenewed(Request())) return false;
  RaiseIfProxyRefused();
  return true;
}

void TWinInet::RaiseIfProxyRefused() {
  // The proxy is named, not the server it kept the request from.
  if (!Request().ProxyRefusal().empty()) throw EProxyLoginUnanswered(Request().ProxyRefusal());
}

void TWinInet::QueryDataAvailable(std::size_t& Count) {
  Count = Guarded([&] { return Request().QueryDataAvailable(); });
}

void TWinInet::ReadData(char* Buffer, std::size_t Count, std::size_t& Read) {
  Read = Guarded([&] { return Request().Read(Buffer, Count); });
}

bool TWinInet::QueryInfo(std::string& Buffer, THttpQueryKind Kind) {
  InternetRequest& request = Request();
  std::optional<std::string> value;
  switch (Kind) {
    case qiLastModified: value = request.Header("Last-Modified"); break;
    case qiDate: value = request.Header("Date"); break;
    case qiContentLength: value = request.Header("Content-Length"); break;
    case qiRawHeaders: value = request.RawHeaders(); break;
    case qiStatusText: value = request.StatusText(); break;
    case qiStatusCode: value = std::to_string(request.StatusCode()); break;
    default: throw rt::Exception(rt::Format("Invalid GetHttpQueryInfo query flag %d", {static_cast<int>(Kind)}));
  }
  // Only the three header lookups can lack a value, and Buffer then keeps its old content; status
  // and raw headers give true even when their text is empty.
  if (!value) return false;
  Buffer = *value;
  return true;
}

}  // namespace ws
