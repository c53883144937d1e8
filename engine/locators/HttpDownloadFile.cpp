#include "engine/locators/HttpDownloadFile.h"

#include <fstream>

#include "platform/core/files/WinPath.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/text/Format.h"
#include "webservices/http/HttpFactory.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::engine {
namespace {

constexpr int TransferTimeout = 180000;

}  // namespace

THttpProgress::THttpProgress(ws::TAbstractHttp& Http, TDownloadProgressProc DownloadProgress)
    : FDownloadProgress(std::move(DownloadProgress)) {
  Http.OnWorkBegin = [this](ws::TAbstractHttp&, ws::TWorkMode mode, std::int64_t total) {
    if (mode == ws::TWorkMode::wmRead) FWorkCountMax = total;
  };
  Http.OnWork = [this](ws::TAbstractHttp& http, ws::TWorkMode mode, std::int64_t count) {
    if (mode != ws::TWorkMode::wmRead || !FDownloadProgress) return;
    bool cancel = false;
    FReported = count;
    FDownloadProgress(cancel, count, FWorkCountMax);
    if (cancel) http.DoCancel();
  };
}

void THttpProgress::ReportRest(std::int64_t Received) {
  if (!FDownloadProgress || Received == FReported) return;
  FReported = Received;
  // The transfer is over: a cancel asked now has nothing left to stop.
  bool cancel = false;
  FDownloadProgress(cancel, Received, FWorkCountMax);
}

bool HttpDownloadFile(std::string_view URL, std::string_view FileName, std::string& Error,
                      const TDownloadProgressProc& Progress, const TDownloadCancelQuery& Cancelled) {
  Error.clear();
  bool success = false;
  std::exception_ptr proxyLoginEnded;
  {
    std::ofstream file(win::ToHostPath(FileName), std::ios::binary | std::ios::trunc);
    try {
      if (!file) throw rt::Exception(rt::Format("Cannot create file \"%s\"", {FileName}));
      auto http = ws::THttpFactory::CreateHttp();
      http->ReadTimeout = TransferTimeout;
      http->SendTimeout = TransferTimeout;
      http->OnQueryCancel = Cancelled;
      THttpProgress progress(*http, Progress);
      http->Get(URL, &file);
      file.flush();
      const std::int64_t received = file.tellp();
      if (!file) throw rt::Exception(rt::Format("Cannot write file \"%s\"", {FileName}));
      if (progress.WorkCountMax() > 0 && received != progress.WorkCountMax())
        throw rt::Exception(rt::Format("Incomplete download: %d of %d bytes", {received, progress.WorkCountMax()}));
      success = http->ResponseCode() >= 200 && http->ResponseCode() <= 299;
      if (success) progress.ReportRest(received);
      else Error = http->ResponseText();
    } catch (const ws::EProxyLoginEnded&) {
      // Raised on, not made a text: whoever started the download ends it without another attempt.
      proxyLoginEnded = std::current_exception();
    } catch (const std::exception& error) {
      Error = error.what();
    }
  }
  if (!success) {
    try {
      rt::DeleteFileIfExists(FileName);
    } catch (const std::exception&) {
      // The download already failed; its reason is the one to report.
    }
  }
  if (proxyLoginEnded) std::rethrow_exception(proxyLoginEnded);
  return success;
}

}  // namespace quenor::engine
