/*
 * Carries out one HTTP exchange from opening the session to copying the reply. Get, Head, Post and
 * Put all lead to DoRequest, which connects, opens the request, sets options and headers, sends
 * the body, reads the status and headers, and then reads the reply in blocks. The outcome is left
 * in FResponseCode, FResponseText and FResponse, which the next request overwrites. Event
 * callbacks follow the progress, and the cancel query is checked between blocks in both
 * directions.
 */
#include "webservices/http/AbstractHttp.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "platform/core/text/Text.h"
#include "webservices/http/CurlLibrary.h"
#include "webservices/http/HttpExceptions.h"
#include "webservices/http/ReplyText.h"
#include "webservices/serialization/NumberText.h"

namespace ws {
namespace {

constexpr std::size_t BlockSize = 16384;
// Progress is reported every ten blocks.
constexpr std::int64_t WorkStep = 163840;
constexpr std::size_t RawHeadersLimit = 4096;

// Strips blanks and control characters. The cast to unsigned char matters: where char is signed,
// bytes above 127 would be negative and would be stripped as well.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Measures the whole stream wherever it stood, and leaves it at the beginning. The state is
// cleared first because seeking fails on a stream with its fail bit set. A stream that cannot tell
// its position counts as empty.
std::int64_t StreamSize(std::istream& stream) {
  stream.clear();
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  stream.seekg(0, std::ios::beg);
  return size < 0 ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace

std::optional<TDateTime> HttpDateToDateTime(std::string_view Text) {
  const std::string text(Text);
  const time_t seconds = Curl().getdate(text.c_str(), nullptr);
  // curl's date parser returns -1 for text it cannot read. Otherwise the seconds become days added
  // to the Unix epoch, so 43200 seconds add 0.5.
  if (seconds == -1) return std::nullopt;
  return win::UnixDateDelta + static_cast<double>(seconds) / 86400.0;
}

// Replaces the first line whose name matches exactly, including case, or appends a new one. An
// empty value removes that line, and does nothing if the name is absent. No space is put after the
// colon.
void THeaderList::AddValue(std::string_view AName, std::string_view AValue) {
  for (auto it = Lines.begin(); it != Lines.end(); ++it) {
    if (std::string_view(*it).substr(0, it->find(':')) != AName) continue;
    if (AValue.empty())
      Lines.erase(it);
    else
      *it = std::string(AName) + ":" + std::string(AValue);
    return;
  }
  if (!AValue.empty()) Lines.push_back(std::string(AName) + ":" + std::string(AValue));
}

std::string THeaderList::Values(std::string_view AName) const {
  for (int i = 0; i < Count(); ++i)
    if (Names(i) == AName) return ValueFromIndex(i);
  return {};
}

// A line without a colon is all name. Index is not checked and must lie within Lines.
std::string THeaderList::Names(int Index) const { return Lines[Index].substr(0, Lines[Index].find(':')); }

std::string THeaderList::ValueFromIndex(int Index) const {
  // Only the first colon separates, so "X:a:b" has the value "a:b".
  const std::size_t colon = Lines[Index].find(':');
  return colon == std::string::npos ? std::string() : Lines[Index].substr(colon + 1);
}

TAbstractHttp::TAbstractHttp(TAbstractHTTPOptions AHTTPOptions) : FHTTPOptions(AHTTPOptions) {}

TAbstractHttp::~TAbstractHttp() = default;

void TAbstractHttp::Disconnect() { DoDisconnected(); }

// A yes from the callback is kept in FCancel, so later checks answer true without asking again.
bool TAbstractHttp::CancelRequested() {
  if (!FCancel && OnQueryCancel && OnQueryCancel()) FCancel = true;
  return FCancel;
}

void TAbstractHttp::DoDisconnected() {
  if (OnDisconnected) OnDisconnected(*this);
}

void TAbstractHttp::DoStatus(THttpStatus AStatus, std::string_view AStatusText) {
  if (OnStatus) OnStatus(*this, AStatus, AStatusText);
}

void TAbstractHttp::DoBegin(TWorkMode AWorkMode, std::int64_t AWorkCountMax) {
  if (OnWorkBegin) OnWorkBegin(*this, AWorkMode, AWorkCountMax);
}

void TAbstractHttp::DoWork(TWorkMode AWorkMode, std::int64_t AWorkCount) {
  if (OnWork) OnWork(*this, AWorkMode, AWorkCount);
}

void TAbstractHttp::DoEnd(TWorkMode AWorkMode) {
  if (OnWorkEnd) OnWorkEnd(*this, AWorkMode);
}

void TAbstractHttp::Get(std::string_view AURL, std::ostream* AResponse) { DoRequest("GET", AURL, nullptr, AResponse, true); }

void TAbstractHttp::Head(std::string_view AURL) { Get(AURL, nullptr); }

void TAbstractHttp::Post(std::string_view AURL, std::istream* ASource, std::ostream* AResponse) {
  DoRequest("POST", AURL, ASource, AResponse, true);
}

void TAbstractHttp::Put(std::string_view AURL, std::istream* ASource, std::ostream* AResponse) {
  DoRequest("PUT", AURL, ASource, AResponse, true);
}

std::string TAbstractHttp::Put(std::string_view AURL, std::istream& ASource) {
  std::stringstream reply;
  DoRequest("PUT", AURL, &ASource, &reply, true);
  return DecodeUtf8OrAscii(reply.str());
}

void TAbstractHttp::DoRequest(std::string_view AMethod, std::string_view AURL, std::istream* ASource,
                              std::ostream* AResponse, bool CheckForErrors) {
  OpenSession();
  ABSTRACT_URL_COMPONENTS components;
  CrackUrl(AURL, components);
  Connect(components);
  OpenRequest(AMethod, components.UrlPath + components.ExtraInfo, GetRequestFlags(components.SchemeType));

  // A timeout of 0 sets no option here and leaves the transport's own value in force.
  if (ConnectTimeout != 0) SetOption(static_cast<DWORD>(ConnectTimeout), soConnectTimeout);
  if (SendTimeout != 0) SetOption(static_cast<DWORD>(SendTimeout), soSendTimeout);
  if (ReadTimeout != 0) SetOption(static_cast<DWORD>(ReadTimeout), soReceiveTimeout);
  if (components.SchemeType == TInternetSchemes::isHttps) {
    DWORD flags = 0;
    GetSecurityFlags(flags);
    SetOption(flags, soSecurityFlags);
  }
  if (!FProxyParams.ProxyUsername.empty() && !FProxyParams.ProxyPassword.empty()) {
    SetOption(FProxyParams.ProxyUsername, soProxyUserName);
    SetOption(FProxyParams.ProxyPassword, soProxyPassword);
  }

  // An empty user name and password.
  if (FRequest.BasicAuthentication) AddHeader("Authorization", "Basic Og==");
  AddHeader("Content-Type", FRequest.ContentType);
  if (FRequest.ContentLength > 0) AddHeader("Content-Length", std::to_string(FRequest.ContentLength));
  AddHeader("Accept", FRequest.Accept);
  AddHeader("User-Agent", FRequest.UserAgent);
  AddHeader("Cache-control", FRequest.CacheControl);
  AddHeader("Pragma", FRequest.Pragma);
  AddHeader("Connection", FRequest.Connection);
  for (int i = 0; i < FRequest.CustomHeaders.Count(); ++i)
    AddHeader(FRequest.CustomHeaders.Names(i), FRequest.CustomHeaders.ValueFromIndex(i));

  // A missing or empty source is sent as a request without a body, and no write events are raised.
  const std::int64_t sourceSize = ASource ? StreamSize(*ASource) : 0;
  if (sourceSize > 0)
    SendBody(*ASource, sourceSize);
  else
    SendRequest(0);

  std::string text;
  // The code is 0 when no status can be read. For any code but 200 the text is built from both
  // parts, such as "404 Not Found".
  FResponseCode = QueryInfo(text, qiStatusCode) ? static_cast<int>(LeadingInt64(text)) : 0;
  FResponseText.clear();
  if (FResponseCode != 200 && QueryInfo(text, qiStatusText))
    FResponseText = std::to_string(FResponseCode) + " " + std::string(Trim(text));
  // An error status throws here, so the dates and raw headers in FResponse are not updated and
  // nothing is written to AResponse.
  if (CheckForErrors) CheckResponse();

  // A missing or unreadable Last-Modified becomes 0, whereas a missing or unreadable Date becomes
  // the current local time.
  const auto lastModified = QueryInfo(text, qiLastModified) ? HttpDateToDateTime(text) : std::nullopt;
  FResponse.UTCLastModified = lastModified.value_or(0);
  FResponse.LastModified = lastModified ? win::UniversalToLocalDateTime(*lastModified) : 0;
  const auto date = QueryInfo(text, qiDate) ? HttpDateToDateTime(text) : std::nullopt;
  FResponse.Date = date ? win::UniversalToLocalDateTime(*date) : win::Now();
  FResponse.RawHeaders.clear();
  if (QueryInfo(text, qiRawHeaders)) {
    // Text past the limit is dropped, so the last line kept may be incomplete.
    std::istringstream lines(text.substr(0, RawHeadersLimit));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      FResponse.RawHeaders.push_back(line);
    }
  }

  // Serves only as the maximum for progress; the loop below ends when no more data is available,
  // not at this count.
  const std::int64_t contentLength = QueryInfo(text, qiContentLength) ? LeadingInt64(text) : 0;
  DoBegin(TWorkMode::wmRead, contentLength);
  if (AResponse) {
    AResponse->seekp(0);
    std::string block(BlockSize, '\0');
    std::int64_t total = 0;
    while (!CancelRequested()) {
      std::size_t available = 0;
      QueryDataAvailable(available);
      if (available == 0) break;
      std::size_t read = 0;
      ReadData(block.data(), BlockSize, read);
      AResponse->write(block.data(), static_cast<std::streamsize>(read));
      if (!*AResponse) throw EException("Stream write error");
      total += static_cast<std::int64_t>(read);
      if (read > 0 && total % WorkStep == 0) DoWork(TWorkMode::wmRead, total);
    }
  }
  DoEnd(TWorkMode::wmRead);
  // A download that was cancelled holds only part of the reply: it is a failure, not a result.
  if (CancelRequested() && AResponse) throw EException("Request canceled");
}

// Sends the body, and sends it again from the start whenever EndRequest returns false. EndRequest
// is passed true on the first two attempts and false from the third on.
void TAbstractHttp::SendBody(std::istream& Source, std::int64_t Size) {
  DoBegin(TWorkMode::wmWrite, Size);
  std::string block(BlockSize, '\0');
  for (int attempt = 0;; ++attempt) {
    // The previous pass ended by reading past the end, which set the fail bit; without clearing it
    // the rewind would fail.
    Source.clear();
    Source.seekg(0, std::ios::beg);
    SendRequest(Size);
    std::int64_t total = 0;
    for (;;) {
      Source.read(block.data(), static_cast<std::streamsize>(BlockSize));
      const auto count = static_cast<std::size_t>(Source.gcount());
      std::size_t written = 0;
      if (count > 0) WriteData(block.data(), count, written);
      total += static_cast<std::int64_t>(count);
      // Only the first attempt reports progress, so a resend does not make the count start over.
      // Ten full blocks of 16384 bytes make 163840, the first total reported.
      if (attempt == 0 && count > 0 && total % WorkStep == 0) DoWork(TWorkMode::wmWrite, total);
      // A short block marks the end. A body of 32768 bytes therefore takes three reads, of 16384,
      // 16384 and 0 bytes, and the last one writes nothing.
      if (count < BlockSize || CancelRequested()) break;
    }
    if (CancelRequested()) throw EException("Request canceled");
    if (EndRequest(attempt < 2)) break;
  }
  DoEnd(TWorkMode::wmWrite);
}

// Codes 200 to 299 succeed, and 300 to 505 throw with the response text as the message, redirects
// included. Codes outside these ranges, including 0 for an unread status, pass without an
// exception.
void TAbstractHttp::CheckResponse() {
  if (FResponseCode >= 200 && FResponseCode <= 299) {
    if (Trim(FResponseText).empty()) FResponseText = "HTTP/1.1 " + std::to_string(FResponseCode) + " OK";
  } else if (FResponseCode >= 300 && FResponseCode <= 505) {
    DoEnd(TWorkMode::wmRead);
    if (Trim(FResponseText).empty()) FResponseText = "HTTP/1.1 " + std::to_string(FResponseCode) + " Found";
    throw EException(FResponseText);
  }
}

}  // namespace ws
