#pragma once
// Workers that move one file over HTTP with the web-service client, reporting the client's progress to
// the dialog. Cancelling breaks the transfer off at once, even while the server sends nothing; a download
// that does not complete leaves no file behind.
#include <memory>
#include <string>

#include "webservices/http/AbstractHttp.h"
#include "webservices/transfers/TaskThread.h"

namespace ws {

class TAbstractTransferThread : public TAbstractTaskThread {
 public:
  // "Transferred <done> of <total>".
  std::string GetTaskProgressText() override;

 protected:
  void HttpBegin(std::int64_t total);
  void HttpWork(std::int64_t amount);
};

class THttpTransferThread : public TAbstractTransferThread {
 public:
  explicit THttpTransferThread(TAbstractHTTPOptions AHTTPOptions);
  ~THttpTransferThread() override;

  // Also cancels the client, which stops waiting for the server within a poll step.
  void Cancel() override;

 protected:
  std::unique_ptr<TAbstractHttp> FHttp;
};

class THttpDownloadThread : public THttpTransferThread {
 public:
  THttpDownloadThread(std::string_view AURL, std::string_view ADestPath, TAbstractHTTPOptions AHTTPOptions);
  ~THttpDownloadThread() override;

  std::string GetTaskDesc() override;

 protected:
  void DoTask() override;

 private:
  std::string FURL;
  std::string FDestPath;
};

}  // namespace ws
