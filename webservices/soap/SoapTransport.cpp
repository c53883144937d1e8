#include "webservices/soap/SoapTransport.h"

#include <memory>
#include <new>

#include "platform/core/text/Text.h"
#include "webservices/http/Decompression.h"
#include "webservices/http/InternetErrors.h"
#include "webservices/http/InternetRequest.h"
#include "webservices/http/ProxyLogin.h"
#include "webservices/http/ReplySizeLimit.h"
#include "webservices/http/ReplyText.h"
#include "webservices/http/ServiceDomains.h"
#include "webservices/http/UrlComponents.h"

namespace ws {

namespace {

constexpr std::string_view SoapUserAgent = "Quenor Soap Client";
// A refused connection is tried this many more times before it counts as a failure.
constexpr int CannotConnectRetries = 3;

InternetRequestSettings SoapRequestSettings(std::string_view URL, std::string_view SoapAction, std::size_t bodySize,
                                            int ConnectTimeout, int SendTimeout, int ReceiveTimeout,
                                            bool CompressResponse) {
  InternetRequestSettings settings;
  settings.Method = "POST";
  settings.Url = URL;
  settings.UserAgent = SoapUserAgent;
  settings.ConnectTimeout = ConnectTimeout;
  settings.SendTimeout = SendTimeout;
  settings.ReceiveTimeout = ReceiveTimeout;
  settings.Headers = {"SOAPAction: " + std::string(SoapAction), "Content-Type: text/xml; charset=\"utf-8\"",
                      "Content-Length: " + std::to_string(bodySize)};
  if (CompressResponse) settings.Headers.push_back("Accept-Encoding: deflate, gzip");
  settings.Headers.push_back("Pragma: no-cache");
  ABSTRACT_URL_COMPONENTS components;
  if (CrackInternetUrl(URL, components) && components.SchemeType == TInternetSchemes::isHttps)
    settings.VerifyCertificates = !RelaxesCertificatesFor(components.HostName);
  return settings;
}

std::string TooLargeText(std::int64_t limit) { return "The reply is larger than " + std::to_string(limit) + " bytes"; }

// The whole body; a body announced or found larger than the limit raises EReplyTooLarge before it is
// held whole.
std::string ReadBodyWithin(InternetRequest& request, std::int64_t limit) {
  const std::int64_t announced = request.ContentLength();
  if (announced > limit) throw EReplyTooLarge(TooLargeText(limit));
  std::string body;
  // An announced length is taken at once, so the body is not copied as it grows.
  if (announced > 0) body.reserve(static_cast<std::size_t>(announced));
  char block[16384];
  while (const std::size_t read = request.Read(block, sizeof block)) {
    if (static_cast<std::int64_t>(body.size() + read) > limit) throw EReplyTooLarge(TooLargeText(limit));
    body.append(block, read);
  }
  return body;
}

}  // namespace

int PostSoapRequest(std::string_view URL, std::string_view SoapAction, std::string_view RequestText,
                    int ConnectTimeout, int SendTimeout, int ReceiveTimeout, bool CompressResponse,
                    std::string& StatusText, std::string& ReplyText, const std::atomic<bool>* Cancel) {
  StatusText.clear();
  ReplyText.clear();
  InternetRequestSettings settings = SoapRequestSettings(URL, SoapAction, RequestText.size(), ConnectTimeout,
                                                         SendTimeout, ReceiveTimeout, CompressResponse);
  std::unique_ptr<InternetRequest> request;
  std::string body;
  int retries = 0;
  for (;;) {
    try {
      request = std::make_unique<InternetRequest>(settings, [Cancel] { return Cancel && *Cancel; });
      request->Send(static_cast<std::int64_t>(RequestText.size()));
      if (!RequestText.empty()) {
        request->WriteBody(RequestText);
        request->EndRequest();
      }
    } catch (const EInternetError& error) {
      if (error.Code == ERROR_INTERNET_CANNOT_CONNECT && retries++ < CannotConnectRetries) continue;
      StatusText = error.what();
      return 0;
    }
    if (ProxyCredentialsRenewed(*request)) continue;
    // A proxy's refusal that nobody answered: no reply from the server.
    if (IsProxyRefusal(*request)) {
      StatusText = request->ProxyRefusal().empty()
                       ? std::to_string(request->StatusCode()) + " " + request->StatusText()
                       : request->ProxyRefusal();
      return 0;
    }
    break;
  }

  const int status = request->StatusCode();
  if (status != 200) StatusText = std::to_string(status) + " " + request->StatusText();
  // A reply too large to hold, or that cannot be held, is a failed transfer like a broken connection:
  // status 0 and the reason, so the next address is tried.
  try {
    body = ReadBodyWithin(*request, MaxReplySize());
    if (body.empty()) return status;
    const std::string encoding = request->Header("Content-Encoding").value_or("");
    if (win::SameText(encoding, "deflate") || win::SameText(encoding, "gzip")) body = DecompressReply(body);
    ReplyText = IsValidUtf8(body) ? std::move(body) : DecodeUtf8OrAscii(body);
  } catch (const EInternetError& error) {
    StatusText = error.what();
    return 0;
  } catch (const EReplyTooLarge& error) {
    StatusText = error.what();
    return 0;
  } catch (const std::bad_alloc&) {
    StatusText = NoMemoryForReplyText;
    return 0;
  }
  return status;
}

}  // namespace ws
