#include "engine/locators/HttpDownloadFile.h"

#include <optional>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/StreamOstream.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/MachineWall.h"
#include "runtime/text/Format.h"
#include "webservices/http/HttpFactory.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::engine {
namespace {

constexpr int TransferTimeout = 180000;

// A file the wall kept the download from says where its folder leads and what to remove; any other failure
// of the file says the system's reason.
[[noreturn]] void RaiseFileFailure(std::string_view FileName, const std::string& Text, win::DWORD Error) {
  if (Error != win::kLeadsOutError) throw EDownloadFileError(Text);
  const std::string folder = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(FileName));
  // The link may be gone again by now: the folder is still named.
  const std::string refusal = rt::WallRefusal(folder, rt::kDownloadInto);
  throw EDownloadFileError(refusal);
}

// The file a download goes to: made without a name, it gets FileName only once complete, in place of
// whatever stands there then. A link or a second name another program plants at FileName is replaced,
// never written through, and a download that fails leaves nothing.
win::TFileStream CreateDownloadFile(std::string_view FileName) {
  try {
    return *win::TFileStream::CreateUnnamed(FileName, false);
  } catch (const win::EFCreateError& error) {
    RaiseFileFailure(FileName, error.what(), error.ErrorCode());
  }
}

void NameDownloadFile(win::TFileStream& File) {
  try {
    File.Name(true);
  } catch (const win::EFCreateError& error) {
    RaiseFileFailure(File.FileName(), error.what(), error.ErrorCode());
  }
}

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
  std::exception_ptr raised;
  try {
    win::TFileStream file = CreateDownloadFile(FileName);
    win::StreamOstream out(file);
    auto http = ws::THttpFactory::CreateHttp();
    http->ReadTimeout = TransferTimeout;
    http->SendTimeout = TransferTimeout;
    http->OnQueryCancel = Cancelled;
    THttpProgress progress(*http, Progress);
    try {
      http->Get(URL, &out);
    } catch (...) {
      if (out.WriteError() != win::ERROR_SUCCESS)
        RaiseFileFailure(FileName,
                         rt::Format("Cannot write to file \"%s\". %s",
                                    {rt::RemoveLongPathPrefix(FileName), win::SysErrorMessage(out.WriteError())}),
                         out.WriteError());
      throw;
    }
    const std::int64_t received = file.Size();
    if (progress.WorkCountMax() > 0 && received != progress.WorkCountMax())
      throw rt::Exception(rt::Format("Incomplete download: %d of %d bytes", {received, progress.WorkCountMax()}));
    if (http->ResponseCode() >= 200 && http->ResponseCode() <= 299) {
      NameDownloadFile(file);
      progress.ReportRest(received);
      return true;
    }
    Error = http->ResponseText();
  } catch (const ws::EProxyLoginEnded&) {
    // Raised on, not made a text: whoever started the download ends it without another attempt.
    raised = std::current_exception();
  } catch (const EDownloadFileError&) {
    raised = std::current_exception();
  } catch (const std::exception& error) {
    Error = error.what();
  }
  try {
    // What an earlier download left at the name is no result of this one.
    rt::DeleteFileIfExists(FileName);
  } catch (const std::exception&) {
    // The download already failed; its reason is the one to report.
  }
  if (raised) std::rethrow_exception(raised);
  return false;
}

}  // namespace quenor::engine
