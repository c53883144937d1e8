#pragma once
// The system's HTTP client: the request sequence, progress events, cancellation and the error classes
// are fixed here; every call into the internet layer is a virtual operation that a concrete client
// implements (THttpFactory makes the one there is).
#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/DateTime.h"
#include "platform/core/system/LastError.h"
#include "webservices/serialization/EnumSet.h"
#include "webservices/http/UrlComponents.h"

namespace ws {

using win::DWORD;
using win::TDateTime;

enum class TAbstractHTTPOption : std::uint8_t { hoInProcessAuth, hoKeepOrigProtocol, hoForceEncoding };

using TAbstractHTTPOptions = EnumSet<TAbstractHTTPOption>;

enum class TWorkMode { wmRead, wmWrite };
enum class THttpStatus {
  hsResolving, hsConnecting, hsConnected, hsDisconnecting, hsDisconnected, hsStatusText,
  ftpTransfer, ftpReady, ftpAborted
};

class TAbstractHttp;
using THttpWorkEvent = std::function<void(TAbstractHttp& ASender, TWorkMode AWorkMode, std::int64_t AWorkCount)>;
using THttpBeginEvent = std::function<void(TAbstractHttp& ASender, TWorkMode AWorkMode, std::int64_t AWorkCountMax)>;
using THttpEndEvent = std::function<void(TAbstractHttp& ASender, TWorkMode AWorkMode)>;
using THttpDisconnectEvent = std::function<void(TAbstractHttp& ASender)>;
using THttpStatusEvent = std::function<void(TAbstractHttp& ASender, THttpStatus AStatus, std::string_view AStatusText)>;

// Header lines "Name:Value".
class THeaderList {
 public:
  // Sets the value of a name, adding the line when the name is new; an empty value removes it.
  void AddValue(std::string_view AName, std::string_view AValue);
  std::string Values(std::string_view AName) const;
  int Count() const { return static_cast<int>(Lines.size()); }
  std::string Names(int Index) const;
  std::string ValueFromIndex(int Index) const;

  std::vector<std::string> Lines;
};

struct TAbstractHTTPRequest {
  bool BasicAuthentication = false;
  std::string Connection;
  std::string CacheControl;
  std::string Pragma;
  std::string ContentType;
  std::int64_t ContentLength = 0;
  std::string Accept;
  std::string UserAgent;
  THeaderList CustomHeaders;
};

struct TAbstractHTTPResponse {
  TDateTime Date = 0;
  TDateTime LastModified = 0;
  TDateTime UTCLastModified = 0;
  std::vector<std::string> RawHeaders;
};

struct TAbstractProxyConnectionInfo {
  // Use the proxy given here.
  bool BasicAuthentication = false;
  int ProxyPort = 0;
  std::string ProxyPassword;
  std::string ProxyUsername;
  std::string ProxyServer;
};

// The kinds of QueryInfo and SetOption.
enum THttpQueryKind { qiLastModified, qiDate, qiContentLength, qiRawHeaders, qiStatusText, qiStatusCode };
enum THttpOptionKind { soProxyUserName, soProxyPassword, soConnectTimeout, soSendTimeout, soReceiveTimeout, soSecurityFlags };

class TAbstractHttp {
 public:
  explicit TAbstractHttp(TAbstractHTTPOptions AHTTPOptions);
  virtual ~TAbstractHttp();
  TAbstractHttp(const TAbstractHttp&) = delete;
  TAbstractHttp& operator=(const TAbstractHttp&) = delete;

  // Streams: the reply body is written to AResponse from its start (null: not read); ASource is sent
  // from its start. Status 300 to 505 raise EException with the status line.
  void Get(std::string_view AURL, std::ostream* AResponse);
  void Head(std::string_view AURL);
  void Post(std::string_view AURL, std::istream* ASource, std::ostream* AResponse);
  void Put(std::string_view AURL, std::istream* ASource, std::ostream* AResponse);
  // The reply as text (UTF-8, or ASCII when it is not UTF-8).
  std::string Put(std::string_view AURL, std::istream& ASource);
  void DoRequest(std::string_view AMethod, std::string_view AURL, std::istream* ASource, std::ostream* AResponse,
                 bool CheckForErrors);
  // May be called from another thread: the transfer stops at its next block and fails with
  // "Request canceled". The client stays cancelled.
  void DoCancel() { FCancel = true; }
  bool Cancel() const { return FCancel; }
  // Asked on the transferring thread while it waits for the server as well as between blocks; true cancels
  // as DoCancel does, so an owner's cancel also stops a transfer that receives nothing.
  std::function<bool()> OnQueryCancel;

  virtual void Disconnect();

  THttpStatusEvent OnStatus;
  THttpWorkEvent OnWork;
  THttpBeginEvent OnWorkBegin;
  THttpEndEvent OnWorkEnd;
  THttpDisconnectEvent OnDisconnected;

  bool AllowCookies = false;
  // Milliseconds; 0 keeps the internet layer's default.
  int ReadTimeout = 0;
  int ConnectTimeout = 0;
  int SendTimeout = 0;
  TAbstractProxyConnectionInfo& ProxyParams() { return FProxyParams; }
  TAbstractHTTPRequest& Request() { return FRequest; }
  const TAbstractHTTPResponse& Response() const { return FResponse; }
  const std::string& ResponseText() const { return FResponseText; }
  // -1 before the first reply.
  int ResponseCode() const { return FResponseCode; }

 protected:
  virtual void DoDisconnected();
  virtual void DoStatus(THttpStatus AStatus, std::string_view AStatusText);
  virtual void DoBegin(TWorkMode AWorkMode, std::int64_t AWorkCountMax);
  virtual void DoWork(TWorkMode AWorkMode, std::int64_t AWorkCount);
  virtual void DoEnd(TWorkMode AWorkMode);

  // The internet layer.
  virtual void QueryDataAvailable(std::size_t& Count) = 0;
  virtual void GetSecurityFlags(DWORD& Flags) = 0;
  virtual bool Connect(const ABSTRACT_URL_COMPONENTS& Components) = 0;
  virtual void OpenRequest(std::string_view Method, std::string_view ObjectName, DWORD Flags) = 0;
  virtual DWORD GetRequestFlags(TInternetSchemes SchemeType) = 0;
  virtual void CrackUrl(std::string_view URL, ABSTRACT_URL_COMPONENTS& Components) = 0;
  virtual void SendRequest(std::int64_t BodySize) = 0;
  // False when the reply lacks what was asked.
  virtual bool QueryInfo(std::string& Buffer, THttpQueryKind Kind) = 0;
  // False asks for the body to be sent again.
  virtual bool EndRequest(bool AllowRetry) = 0;
  virtual void WriteData(const char* Buffer, std::size_t Count, std::size_t& Written) = 0;
  virtual void ReadData(char* Buffer, std::size_t Count, std::size_t& Read) = 0;
  virtual void SetOption(std::string_view Value, THttpOptionKind Kind) = 0;
  virtual void SetOption(DWORD Value, THttpOptionKind Kind) = 0;
  virtual void AddHeader(std::string_view Name, std::string_view Value) = 0;
  virtual void OpenSession() = 0;

  // DoCancel was called, or OnQueryCancel asks for it now.
  bool CancelRequested();

  TAbstractHTTPOptions FHTTPOptions;
  std::atomic<bool> FCancel{false};

 private:
  void SendBody(std::istream& Source, std::int64_t Size);
  void CheckResponse();

  TAbstractProxyConnectionInfo FProxyParams;
  TAbstractHTTPRequest FRequest;
  TAbstractHTTPResponse FResponse;
  std::string FResponseText;
  int FResponseCode = -1;
};

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT" and the older forms) as a UTC date-time.
std::optional<TDateTime> HttpDateToDateTime(std::string_view Text);

}  // namespace ws
