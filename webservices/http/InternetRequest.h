#pragma once
// One HTTP request over libcurl, driven by the calling thread: the request is sent (its body streamed
// block by block), then the reply's head is read, then its body is pulled block by block, so a large
// reply never sits in memory as a whole. A cancel query, asked on the owning thread while it waits,
// stops the request (it may read another thread's flag); the handles are used and closed only by the
// thread that owns the request. Failures raise
// EInternetError with an internet error code.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "webservices/http/ProxyLogin.h"

namespace ws {

struct InternetRequestSettings {
  std::string Method = "GET";
  std::string Url;
  // "Name: value" lines, in order.
  std::vector<std::string> Headers;
  std::string UserAgent;
  // Milliseconds; 0 keeps the default of 60 seconds. Send and receive limit the time without progress.
  int ConnectTimeout = 0;
  int SendTimeout = 0;
  int ReceiveTimeout = 0;
  // Empty: the proxy of the machine's Internet options while UseSystemProxy is on, else none (never the
  // host's environment). Otherwise "host[:port]".
  std::string Proxy;
  // With Proxy: hosts without a dot go direct.
  bool ProxyBypassLocal = false;
  // Empty: the process's kept credentials (ProxyLogin.h).
  std::string ProxyUserName;
  std::string ProxyPassword;
  bool VerifyCertificates = true;
  bool AllowCookies = false;
};

class ServerConnectionSlot;

// Whether requests without a proxy of their own take the one of the machine's Internet options, read
// afresh for each request. The program turns it on at start-up; off (the default), they go direct.
void SetUseSystemProxy(bool use);

class InternetRequest {
 public:
  using CancelQuery = std::function<bool()>;

  InternetRequest(InternetRequestSettings settings, CancelQuery cancelled = {});
  ~InternetRequest();
  InternetRequest(const InternetRequest&) = delete;
  InternetRequest& operator=(const InternetRequest&) = delete;

  // Starts the request. Without a body it returns once the reply's head has arrived; with one the
  // body follows through WriteBody and EndRequest.
  void Send(std::int64_t bodySize = 0);
  void WriteBody(std::string_view data);
  // Ends the body and returns once the reply's head has arrived.
  void EndRequest();

  int StatusCode() const { return statusCode_; }
  // The reason phrase of the status line ("Not Found").
  const std::string& StatusText() const { return statusText_; }
  // The status line and the header lines, each ending with CR LF.
  const std::string& RawHeaders() const { return rawHeaders_; }
  // The first header of that name (any case), trimmed.
  std::optional<std::string> Header(std::string_view name) const;
  // The announced length of the body; -1 when the reply gave none.
  std::int64_t ContentLength() const;

  // The proxy the request went through ("host[:port]"), empty when it went direct.
  const std::string& ProxyUsed() const { return proxy_; }
  const TProxyCredentials& SentProxyCredentials() const { return sentProxyCredentials_; }
  // How many proxy questions had been cancelled when it was sent.
  std::uint64_t ProxyQuestionsCancelledAtSend() const { return proxyQuestionsCancelledAtSend_; }
  // The credentials came with the settings, not from the process's kept ones.
  bool HasOwnProxyCredentials() const { return !settings_.ProxyUserName.empty(); }
  // Why the proxy's demand went unanswered (ProxyLogin.h); empty otherwise.
  const std::string& ProxyRefusal() const { return proxyRefusal_; }
  void SetProxyRefusal(std::string text) { proxyRefusal_ = std::move(text); }

  // Waits for body bytes; the number ready, 0 at the end of the body. A body that ends short of
  // its announced length raises.
  std::size_t QueryDataAvailable();
  // Fills buffer with up to size bytes, fewer only at the end of the body.
  std::size_t Read(char* buffer, std::size_t size);

 private:
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnUpload(char* data, std::size_t size, std::size_t count, void* self);
  static int OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);

  void Configure(std::int64_t bodySize);
  // Runs the transfer until done() holds or the transfer ends; the inactivity limit applies.
  template <class Done>
  void DriveUntil(Done done, int inactivityLimit);
  void RaiseIfFailed() const;
  void Resume();

  InternetRequestSettings settings_;
  CancelQuery cancelled_;
  void* multi_ = nullptr;
  void* easy_ = nullptr;
  void* headerList_ = nullptr;
  std::unique_ptr<ServerConnectionSlot> slot_;
  std::string proxy_;
  TProxyCredentials sentProxyCredentials_;
  std::uint64_t proxyQuestionsCancelledAtSend_ = 0;
  std::string proxyRefusal_;
  bool started_ = false;
  bool finished_ = false;
  int result_ = 0;
  bool followsRedirects_ = false;
  std::chrono::steady_clock::time_point lastProgress_;

  int statusCode_ = 0;
  std::string statusText_;
  std::string rawHeaders_;
  bool headComplete_ = false;

  std::string received_;
  std::size_t receivedPos_ = 0;
  bool receivePaused_ = false;

  std::string toSend_;
  bool sendPaused_ = false;
  bool bodyEnded_ = false;
};

}  // namespace ws
