/*
 * Runs one HTTP request on libcurl's multi interface and makes it look like a blocking connection.
 * Send configures the handles and starts the transfer; a request with a body goes on with
 * WriteBody calls and then EndRequest, after which the headers and body can be read. The transfer
 * advances on the caller's thread, chiefly inside DriveUntil, where libcurl calls OnHeader, OnBody
 * and OnUpload. These share the buffers received_ and toSend_ with the reading and writing
 * methods, and pause the transfer when a buffer is full or empty. Failures are raised as
 * EInternetError.
 */
#include "webservices/http/InternetRequest.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "platform/core/settings/InternetOptions.h"
#include "platform/core/text/Text.h"
#include "webservices/http/CurlLibrary.h"
#include "webservices/http/InternetErrors.h"
#include "webservices/http/ServerConnections.h"

namespace ws {
namespace {

// Milliseconds, used wherever a time-out setting is 0 or less.
constexpr int DefaultTimeout = 60'000;
// Received bytes waiting to be read; past this the transfer pauses until the reader catches up.
constexpr std::size_t ReceiveBufferLimit = 256 * 1024;
// The longest wait in milliseconds between two looks at the cancel query while the connection is
// idle.
constexpr int PollStep = 50;

// Meant for failures only: CURLE_OK would fall into the default and come out as an internal error,
// so RaiseIfFailed rules it out first.
DWORD ErrorOfCurl(int code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_ABORTED_BY_CALLBACK: return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_TOO_MANY_REDIRECTS: return ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_PEER_FAILED_VERIFICATION: return ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CONNECT_ERROR: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default: return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

// Line ends are removed at the back only. The result points into the caller's text and must not
// outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

bool IsSecure(std::string_view url) { return win::StartsText("https:", url); }

bool IsFollowedRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct ServerOfUrl {
  std::string Scheme;
  std::string Host;
  std::string Port;
};

// Splits the address with libcurl's own parser, so the server named here is the one the transfer
// will contact.
ServerOfUrl ParseServer(const std::string& url) {
  CURLU* parsed = Curl().url();
  ServerOfUrl server;
  const auto code = Curl().url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  if (code == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    Curl().url_get(parsed, CURLUPART_HOST, &host, 0);
    // With this flag an address without a port yields its scheme's usual one: "443" for https.
    Curl().url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    // libcurl's parser also accepts schemes such as ftp, which this client refuses.
    const bool known = scheme && (win::SameText(scheme, "http") || win::SameText(scheme, "https"));
    if (known) server.Scheme = scheme;
    if (host) server.Host = host;
    if (port) server.Port = port;
    // Strings from url_get belong to the caller. They are released before the throw below, and
    // curl_free accepts the null of a part that was not found.
    Curl().free(scheme);
    Curl().free(host);
    Curl().free(port);
    Curl().url_cleanup(parsed);
    if (!known) throw EInternetError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    return server;
  }
  Curl().url_cleanup(parsed);
  throw EInternetError(code == CURLUE_UNSUPPORTED_SCHEME ? ERROR_INTERNET_UNRECOGNIZED_SCHEME
                                                         : ERROR_INTERNET_INVALID_URL);
}

// The colon must follow the name directly, so "Accept-Language: en" does not count as "Accept".
// The length test comes first because it keeps the index inside the line.
bool HasHeader(const std::vector<std::string>& headers, std::string_view name) {
  for (const auto& header : headers) {
    const std::string_view line = header;
    if (line.size() > name.size() && line[name.size()] == ':' && win::SameText(line.substr(0, name.size()), name))
      return true;
  }
  return false;
}

// Atomic because requests on several threads may read it while it is being set. A change affects
// the requests configured after it.
std::atomic<bool> useSystemProxy{false};

std::string ConfiguredProxy(std::string_view scheme) {
  if (!useSystemProxy) return {};
  std::string list;
  if (!win::InternetQueryProxyList(list)) return {};
  return win::InternetProxyForScheme(list, scheme);
}

}  // namespace

void SetUseSystemProxy(bool use) { useSystemProxy = use; }

InternetRequest::InternetRequest(InternetRequestSettings settings, CancelQuery cancelled)
    : settings_(std::move(settings)), cancelled_(std::move(cancelled)) {}

// Also cleans up after a Configure that stopped halfway, hence the null tests. The easy handle
// must leave the multi handle before either is destroyed, and the header list goes last because
// libcurl uses it without copying it.
InternetRequest::~InternetRequest() {
  if (easy_) {
    if (started_) Curl().multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    Curl().easy_cleanup(static_cast<CURL*>(easy_));
  }
  if (multi_) Curl().multi_cleanup(static_cast<CURLM*>(multi_));
  Curl().slist_free_all(static_cast<curl_slist*>(headerList_));
}

// Parses the address before creating handles, so a bad one is reported without any set-up.
// bodySize decides how the request is sent: above 0 the body is streamed through OnUpload,
// otherwise there is none and redirects are followed.
void InternetRequest::Configure(std::int64_t bodySize) {
  const auto& curl = Curl();
  const ServerOfUrl server = ParseServer(settings_.Url);
  CURL* easy = curl.easy_init();
  easy_ = easy;
  multi_ = curl.multi_init();
  // Both results are already stored in members, so if only one handle was created the destructor
  // still frees it.
  if (!easy || !multi_) throw EInternetError(ERROR_INTERNET_OUT_OF_HANDLES);

  curl.easy_setopt(easy, CURLOPT_URL, settings_.Url.c_str());
  // Keeps libcurl from using signals for its time-outs, which does not work well in a program with
  // several threads.
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &InternetRequest::OnHeader);
  curl.easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &InternetRequest::OnBody);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &InternetRequest::OnProgress);
  curl.easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  // libcurl calls the progress function only when this is 0. Without it a cancel would be noticed
  // only between the steps of DriveUntil.
  curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(settings_.ConnectTimeout > 0 ? settings_.ConnectTimeout : DefaultTimeout));
  if (!settings_.UserAgent.empty()) curl.easy_setopt(easy, CURLOPT_USERAGENT, settings_.UserAgent.c_str());

  if (settings_.Method == "GET" && bodySize == 0) {
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    // Replaces just the method's name in the request line; whether a body is sent depends on the
    // options that follow.
    curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, settings_.Method.c_str());
    // Other methods without a body say so with a length of 0, as servers expect of them.
    if (bodySize == 0 && settings_.Method != "HEAD") {
      curl.easy_setopt(easy, CURLOPT_POSTFIELDS, "");
      curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    }
  }
  if (bodySize > 0) {
    // Upload mode by itself would send a PUT; the custom method set above keeps a POST a POST. The
    // size given next becomes the Content-Length.
    curl.easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl.easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bodySize));
    curl.easy_setopt(easy, CURLOPT_READFUNCTION, &InternetRequest::OnUpload);
    curl.easy_setopt(easy, CURLOPT_READDATA, this);
  } else {
    // A streamed body cannot be sent again to a new address, so only requests without one follow.
    followsRedirects_ = true;
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // An eleventh redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS, which callers see as
    // ERROR_HTTP_REDIRECT_FAILED.
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // A secure transfer never goes on over plain HTTP.
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsSecure(settings_.Url) ? "https" : "http,https");
  }

  curl_slist* headers = nullptr;
  for (const auto& header : settings_.Headers) headers = curl.slist_append(headers, header.c_str());
  // The internet layer sends only the headers it is given: no Accept of its own, no 100-continue.
  if (!HasHeader(settings_.Headers, "Accept")) headers = curl.slist_append(headers, "Accept:");
  // A name with a colon and no value tells libcurl to leave out the header it would add itself.
  headers = curl.slist_append(headers, "Expect:");
  // libcurl keeps only the pointer, so the list has to live as long as the easy handle.
  headerList_ = headers;
  curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

  // An empty proxy goes direct, whatever the host's environment names.
  proxy_ = settings_.Proxy.empty() ? ConfiguredProxy(server.Scheme) : settings_.Proxy;
  curl.easy_setopt(easy, CURLOPT_PROXY, proxy_.c_str());
  const bool bypass = settings_.ProxyBypassLocal && server.Host.find('.') == std::string::npos;
  curl.easy_setopt(easy, CURLOPT_NOPROXY, bypass ? "*" : "");
  // An empty proxy_ records that the request goes direct, and skips the credentials below.
  if (bypass) proxy_.clear();
  if (!proxy_.empty()) {
    proxyQuestionsCancelledAtSend_ = ProxyQuestionsCancelled();
    // Credentials in the request's own settings take precedence over the shared ones. What was
    // chosen is kept in a member, so it remains known which credentials this request used.
    sentProxyCredentials_ = HasOwnProxyCredentials()
                                ? TProxyCredentials{settings_.ProxyUserName, settings_.ProxyPassword}
                                : ProxyCredentialsToSend();
    if (!sentProxyCredentials_.Empty()) {
      curl.easy_setopt(easy, CURLOPT_PROXYUSERNAME, sentProxyCredentials_.UserName.c_str());
      curl.easy_setopt(easy, CURLOPT_PROXYPASSWORD, sentProxyCredentials_.Password.c_str());
    }
  }
  const long verify = settings_.VerifyCertificates ? 1L : 0L;
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, verify);
  // 2 makes libcurl check that the certificate was issued for this host, which is a separate test
  // from the one of its issuer above.
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, settings_.VerifyCertificates ? 2L : 0L);
  if (settings_.AllowCookies) curl.easy_setopt(easy, CURLOPT_COOKIEFILE, "");

  // The key is host and port, so http and https on one host have different keys, ending in ":80"
  // and ":443". A redirect to another server does not change the slot.
  slot_ = std::make_unique<ServerConnectionSlot>(server.Host + ":" + server.Port, cancelled_);
}

// With a body this returns as soon as the transfer is registered; nothing moves until WriteBody or
// EndRequest drives it. Without one it blocks until the final reply's headers are in.
void InternetRequest::Send(std::int64_t bodySize) {
  Configure(bodySize);
  if (Curl().multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_)) != CURLM_OK)
    throw EInternetError(ERROR_INTERNET_INTERNAL_ERROR);
  started_ = true;
  // Set after Configure, so time spent there does not count as inactivity.
  lastProgress_ = std::chrono::steady_clock::now();
  if (bodySize > 0) return;
  bodyEnded_ = true;
  DriveUntil([this] { return headComplete_; }, settings_.ReceiveTimeout);
  // A failure that comes after the headers is left for QueryDataAvailable to raise, once the data
  // received before it has been read.
  if (!headComplete_) RaiseIfFailed();
}

// Returns when libcurl has taken all the data, which may be before the last of it is on the wire.
// The data is appended before Resume, which wakes a paused upload only if there is something to
// send. If the server ends the exchange early without an error, this returns normally with the
// rest unsent.
void InternetRequest::WriteBody(std::string_view data) {
  toSend_.append(data);
  Resume();
  DriveUntil([this] { return toSend_.empty(); }, settings_.SendTimeout);
  RaiseIfFailed();
}

void InternetRequest::EndRequest() {
  // Must be set before Resume: it lets the paused upload wake with an empty buffer, and makes
  // OnUpload report the end of the body.
  bodyEnded_ = true;
  Resume();
  DriveUntil([this] { return headComplete_; }, settings_.ReceiveTimeout);
  if (!headComplete_) {
    RaiseIfFailed();
    // The transfer ended without an error from libcurl, yet no final header block arrived.
    throw EInternetError(ERROR_HTTP_INVALID_SERVER_RESPONSE);
  }
}

// The first header of that name wins. An empty value gives an empty string; nullopt means the
// header is absent.
std::optional<std::string> InternetRequest::Header(std::string_view name) const {
  std::string_view headers = rawHeaders_;
  bool statusLine = true;
  while (!headers.empty()) {
    const std::size_t end = headers.find('\n');
    const std::string_view line = headers.substr(0, end);
    headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 1);
    // True on the first pass only, which skips the status line: a colon in its text must not make
    // it look like a header.
    if (std::exchange(statusLine, false)) continue;
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && win::SameText(Trimmed(line.substr(0, colon)), name))
      return std::string(Trimmed(line.substr(colon + 1)));
  }
  return std::nullopt;
}

// -1 both before the request is configured and when the server gave no length, so callers cannot
// rely on a size.
std::int64_t InternetRequest::ContentLength() const {
  if (!easy_) return -1;
  curl_off_t length = -1;
  Curl().easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return length;
}

// Blocks until data, the end or a failure. After a successful Send, 0 means that the body is over.
// Bytes that arrived before a failure are handed out first; the error is raised once the buffer is
// empty.
std::size_t InternetRequest::QueryDataAvailable() {
  const auto waiting = [this] { return received_.size() - receivedPos_; };
  if (waiting() == 0 && started_) {
    Resume();
    DriveUntil([&] { return waiting() > 0; }, settings_.ReceiveTimeout);
    if (waiting() == 0) RaiseIfFailed();
  }
  return waiting();
}

// Keeps waiting until size bytes are copied or the body ends, so a short count marks the end.
// Asked for 100 bytes with 30 waiting, it copies the 30 and drives the transfer for the other 70.
std::size_t InternetRequest::Read(char* buffer, std::size_t size) {
  std::size_t copied = 0;
  while (copied < size && QueryDataAvailable() > 0) {
    const std::size_t count = std::min(size - copied, received_.size() - receivedPos_);
    std::memcpy(buffer + copied, received_.data() + receivedPos_, count);
    receivedPos_ += count;
    copied += count;
    // Starting again at the front keeps bytes already read from piling up in the buffer.
    if (receivedPos_ == received_.size()) {
      received_.clear();
      receivedPos_ = 0;
    }
  }
  return copied;
}

void InternetRequest::Resume() {
  if (!started_ || finished_) return;
  const bool resumeReceive = receivePaused_ && received_.size() - receivedPos_ < ReceiveBufferLimit;
  // An upload paused for lack of data has two reasons to wake: new data, or the end of the body,
  // which OnUpload still has to report.
  const bool resumeSend = sendPaused_ && (!toSend_.empty() || bodyEnded_);
  if (!resumeReceive && !resumeSend) return;
  // The flags are cleared and the buffer compacted before easy_pause, because libcurl may deliver
  // held data from inside that call. OnBody can then set receivePaused_ again, and clearing it
  // afterwards would lose that pause.
  if (resumeReceive) receivePaused_ = false;
  if (resumeSend) sendPaused_ = false;
  // Compacting before more arrives keeps the buffer at the limit.
  if (receivedPos_ > 0) {
    received_.erase(0, receivedPos_);
    receivedPos_ = 0;
  }
  // easy_pause sets both directions at once, so a side that is to stay paused has to be named
  // again.
  const int mask = (receivePaused_ ? CURLPAUSE_RECV : 0) | (sendPaused_ ? CURLPAUSE_SEND : 0);
  Curl().easy_pause(static_cast<CURL*>(easy_), mask);
}

// Advances the transfer until done() holds or the transfer ends, and throws on cancel or time-out.
// The limit is in milliseconds since the last progress, not for the whole wait, so a slow but
// steady transfer can run on. Returning does not mean success: callers check their own condition
// and call RaiseIfFailed.
template <class Done>
void InternetRequest::DriveUntil(Done done, int inactivityLimit) {
  auto* multi = static_cast<CURLM*>(multi_);
  const int limit = inactivityLimit > 0 ? inactivityLimit : DefaultTimeout;
  while (!done() && !finished_) {
    if (cancelled_ && cancelled_()) throw EInternetError(ERROR_INTERNET_OPERATION_CANCELLED);
    int running = 0;
    Curl().multi_perform(multi, &running);
    int queued = 0;
    // The result of a finished transfer is available only through this queue; multi_perform
    // reports just how many are still running.
    while (CURLMsg* message = Curl().multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      finished_ = true;
      result_ = message->data.result;
    }
    // Tested again before the wait below, so that data which has just arrived is not held back by
    // a poll.
    if (done() || finished_) return;
    // Until a reply begins, the connect time-out may be the longer wait.
    const int allowed = statusCode_ == 0 ? std::max(limit, settings_.ConnectTimeout) : limit;
    // With a limit of 30,000 and a connect time-out of 60,000, silence may last 60 seconds until a
    // status line arrives and 30 seconds after it. The check follows multi_perform, so data that
    // came in while the caller was busy renews lastProgress_ first.
    if (std::chrono::steady_clock::now() - lastProgress_ > std::chrono::milliseconds(allowed))
      throw EInternetError(ERROR_INTERNET_TIMEOUT);
    Curl().multi_poll(multi, nullptr, 0, PollStep, nullptr);
  }
}

// A cancel takes precedence over whatever result the transfer had. A transfer still running is not
// a failure, and the method simply returns.
void InternetRequest::RaiseIfFailed() const {
  if (cancelled_ && cancelled_()) throw EInternetError(ERROR_INTERNET_OPERATION_CANCELLED);
  if (!finished_ || result_ == CURLE_OK) return;
  // The address's own scheme was checked before sending, so a refused scheme is a redirect's.
  if (result_ == CURLE_UNSUPPORTED_PROTOCOL && IsSecure(settings_.Url))
    throw EInternetError(ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR);
  throw EInternetError(ErrorOfCurl(result_));
}

// libcurl passes one complete header line per call, line end included. Returning any other count
// than the one received would abort the transfer.
std::size_t InternetRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<InternetRequest*>(self);
  const std::string_view line(data, size * count);
  request.lastProgress_ = std::chrono::steady_clock::now();
  if (line.starts_with("HTTP/")) {
    // A new response (after an interim one or a redirect) replaces everything before it.
    request.rawHeaders_.assign(line);
    request.headComplete_ = false;
    // "HTTP/1.1 404 Not Found" gives status 404 and text "Not Found". A line without a space
    // leaves the status 0 and the text empty.
    const std::size_t codeStart = line.find(' ');
    const std::string_view rest = codeStart == std::string_view::npos ? std::string_view() : line.substr(codeStart + 1);
    request.statusCode_ = 0;
    std::size_t digits = 0;
    for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits)
      request.statusCode_ = request.statusCode_ * 10 + (rest[digits] - '0');
    request.statusText_ = std::string(Trimmed(rest.substr(digits)));
    return size * count;
  }
  request.rawHeaders_.append(line);
  // An empty line closes a header block. It completes the head only for a final reply: after a
  // 100, or a 302 with a Location that is being followed, the wait goes on for the next block. A
  // 302 without a Location is final.
  if (Trimmed(line).empty()) {
    const int status = request.statusCode_;
    const bool interim = status / 100 == 1;
    const bool redirected = request.followsRedirects_ && IsFollowedRedirect(status) && request.Header("Location");
    if (!interim && !redirected) request.headComplete_ = true;
  }
  return size * count;
}

std::size_t InternetRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<InternetRequest*>(self);
  // The test looks at what is already waiting, so the buffer may pass the limit by one block:
  // 262,143 bytes waiting still admit 16,384 more. On a pause libcurl keeps the refused block and
  // delivers it again later, so it must not be stored here as well.
  if (request.received_.size() - request.receivedPos_ >= ReceiveBufferLimit) {
    request.receivePaused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  request.received_.append(data, size * count);
  // libcurl does not pass on the bodies of redirects it follows, so data here belongs to the final
  // reply even if OnHeader left the flag unset.
  request.headComplete_ = true;
  request.lastProgress_ = std::chrono::steady_clock::now();
  return size * count;
}

// Hands over as much as fits and leaves the rest for the next call; WriteBody waits for toSend_ to
// become empty.
std::size_t InternetRequest::OnUpload(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<InternetRequest*>(self);
  if (!request.toSend_.empty()) {
    const std::size_t n = std::min(size * count, request.toSend_.size());
    std::memcpy(data, request.toSend_.data(), n);
    request.toSend_.erase(0, n);
    request.lastProgress_ = std::chrono::steady_clock::now();
    return n;
  }
  // 0 tells libcurl that the body is over, so it may be returned only after EndRequest. An empty
  // buffer before that means the caller has more to write, and the upload pauses until Resume.
  if (request.bodyEnded_) return 0;
  request.sendPaused_ = true;
  return CURL_READFUNC_PAUSE;
}

// Any result but 0 stops the transfer with CURLE_ABORTED_BY_CALLBACK, which is reported as a
// cancelled operation. lastProgress_ is left alone because libcurl also calls this while nothing
// moves, and renewing it would keep the time-out from expiring.
int InternetRequest::OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  const auto& request = *static_cast<InternetRequest*>(self);
  return request.cancelled_ && request.cancelled_() ? 1 : 0;
}

}  // namespace ws
