#include "webservices/transfers/HttpTransferThreads.h"

#include <stdexcept>

#include "platform/core/files/Files.h"
#include "platform/core/files/StreamOstream.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathText.h"
#include "webservices/http/HttpFactory.h"

namespace ws {

namespace {

// Raised inside the client's progress report to break the transfer off.
class ETransferCancelled : public std::runtime_error {
 public:
  ETransferCancelled() : std::runtime_error("Transfer cancelled.") {}
};

}  // namespace

std::string TAbstractTransferThread::GetTaskProgressText() {
  return "Transferred " + rt::SizeToText(static_cast<std::uint64_t>(FTaskProgress.load())) + " of " +
         rt::SizeToText(static_cast<std::uint64_t>(FTaskCountMax.load()));
}

void TAbstractTransferThread::HttpBegin(std::int64_t total) {
  if (Cancelled()) throw ETransferCancelled();
  FTaskCountMax.store(total);
  FTaskProgress.store(0);
  DoTaskBegin();
}

void TAbstractTransferThread::HttpWork(std::int64_t amount) {
  if (Cancelled()) throw ETransferCancelled();
  FTaskProgress.store(amount);
  DoTaskProgress();
}

THttpTransferThread::THttpTransferThread(TAbstractHTTPOptions AHTTPOptions) : FHttp(THttpFactory::CreateHttp(AHTTPOptions)) {
  FHttp->OnWorkBegin = [this](TAbstractHttp&, TWorkMode, std::int64_t total) { HttpBegin(total); };
  FHttp->OnWork = [this](TAbstractHttp&, TWorkMode, std::int64_t amount) { HttpWork(amount); };
}

THttpTransferThread::~THttpTransferThread() = default;

void THttpTransferThread::Cancel() {
  TAbstractTransferThread::Cancel();
  FHttp->DoCancel();
}

THttpDownloadThread::THttpDownloadThread(std::string_view AURL, std::string_view ADestPath,
                                         TAbstractHTTPOptions AHTTPOptions)
    : THttpTransferThread(AHTTPOptions), FURL(AURL), FDestPath(ADestPath) {}

// The worker reads this object's members until it ends.
THttpDownloadThread::~THttpDownloadThread() { WaitFor(); }

std::string THttpDownloadThread::GetTaskDesc() { return "Downloading " + rt::ExtractFileName(FDestPath) + "..."; }

void THttpDownloadThread::DoTask() {
  try {
    {
      // Made without a name and named only once complete: a link another program plants at the name is
      // replaced, never written through.
      win::TFileStream file = *win::TFileStream::CreateUnnamed(FDestPath, false);
      win::StreamOstream out(file);
      try {
        FHttp->Get(FURL, &out);
      } catch (...) {
        if (out.WriteError() != win::ERROR_SUCCESS)
          throw std::runtime_error("Cannot write to file \"" + FDestPath + "\". " + win::SysErrorMessage(out.WriteError()));
        throw;
      }
      // A cancel after the last block still leaves nothing behind.
      if (Cancelled()) throw ETransferCancelled();
      if (FHttp->ResponseCode() >= 200 && FHttp->ResponseCode() <= 299) {
        file.Name(true);
        FSuccess = true;
        return;
      }
    }
    FMessage = FHttp->ResponseText();
  } catch (...) {
    win::DeleteFile(FDestPath);
    throw;
  }
  win::DeleteFile(FDestPath);
}

}  // namespace ws
