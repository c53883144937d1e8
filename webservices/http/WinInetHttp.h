#pragma once
// The HTTP client over the system's internet layer (libcurl here). Each DoRequest opens a request of
// its own; Disconnect or the destructor closes it.
#include <memory>
#include <string>

#include "webservices/http/AbstractHttp.h"
#include "webservices/http/InternetRequest.h"

namespace ws {

// Request flags, as the internet layer numbers them.
inline constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;
inline constexpr DWORD INTERNET_FLAG_KEEP_CONNECTION = 0x00400000;
inline constexpr DWORD INTERNET_FLAG_NO_COOKIES = 0x00080000;
inline constexpr DWORD INTERNET_FLAG_NO_UI = 0x00000200;
inline constexpr DWORD INTERNET_FLAG_PRAGMA_NOCACHE = 0x00000100;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;
inline constexpr DWORD INTERNET_FLAG_IGNORE_CERT_CN_INVALID = 0x00001000;
inline constexpr DWORD INTERNET_FLAG_IGNORE_CERT_DATE_INVALID = 0x00002000;
// The security flags that skip the certificate checks.
inline constexpr DWORD SECURITY_FLAGS_IGNORE_CERTIFICATE = 0x3380;

class TWinInet : public TAbstractHttp {
 public:
  explicit TWinInet(TAbstractHTTPOptions AHTTPOptions) : TAbstractHttp(AHTTPOptions) {}
  ~TWinInet() override;

  void Disconnect() override;
  // The connected host lies in the maker's service domains.
  bool RequiresExtraSecurity() const { return FRequiresExtraSecurity; }

 protected:
  void QueryDataAvailable(std::size_t& Count) override;
  void GetSecurityFlags(DWORD& Flags) override;
  bool Connect(const ABSTRACT_URL_COMPONENTS& Components) override;
  void OpenRequest(std::string_view Method, std::string_view ObjectName, DWORD Flags) override;
  DWORD GetRequestFlags(TInternetSchemes SchemeType) override;
  void CrackUrl(std::string_view URL, ABSTRACT_URL_COMPONENTS& Components) override;
  void SendRequest(std::int64_t BodySize) override;
  bool QueryInfo(std::string& Buffer, THttpQueryKind Kind) override;
  bool EndRequest(bool AllowRetry) override;
  void WriteData(const char* Buffer, std::size_t Count, std::size_t& Written) override;
  void ReadData(char* Buffer, std::size_t Count, std::size_t& Read) override;
  void SetOption(std::string_view Value, THttpOptionKind Kind) override;
  void SetOption(DWORD Value, THttpOptionKind Kind) override;
  void AddHeader(std::string_view Name, std::string_view Value) override;
  void OpenSession() override;

 private:
  InternetRequest& Request();
  // A proxy's demand that nobody answered fails the request with the text that names the proxy.
  void RaiseIfProxyRefused();

  InternetRequestSettings FSettings;
  std::unique_ptr<InternetRequest> FHttpRequestHandle;
  std::string FServer;
  bool FRelaxedCertificates = false;
  bool FRequiresExtraSecurity = false;
};

}  // namespace ws
