#pragma once
// Plain HTTP downloads into a file: released files, extension archives and icons, the licence
// agreement and the help index. A failed, cancelled or short download leaves no file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/diagnostics/Exception.h"
#include "webservices/http/AbstractHttp.h"

namespace quenor::engine {

// Bytes so far and the announced total (0 when unknown); Cancel set to true stops the transfer.
using TDownloadProgressProc = std::function<void(bool& Cancel, std::int64_t Position, std::int64_t Total)>;

// Hooks a progress procedure to an HTTP client's transfer events.
class THttpProgress {
 public:
  THttpProgress(ws::TAbstractHttp& Http, TDownloadProgressProc DownloadProgress);
  // The total the server announced; 0 when it announced none.
  std::int64_t WorkCountMax() const { return FWorkCountMax; }
  // The client reports only at whole steps of its block count: the bytes after the last step are told
  // here, once the transfer is complete.
  void ReportRest(std::int64_t Received);

 private:
  TDownloadProgressProc FDownloadProgress;
  std::int64_t FWorkCountMax = 0;
  std::int64_t FReported = 0;
};

// Asked while a transfer waits on the server as well as between its blocks: true stops it at once.
using TDownloadCancelQuery = std::function<bool()>;

// The file a download goes to could not be made, written or named: the wall refused its folder (the text
// says where it leads and what to remove), or the system did (a full disk). No network failure, so not
// one to try again or to blame on the connection.
class EDownloadFileError : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

// GETs URL into FileName, which the complete file replaces (whatever stands there: a link is replaced,
// never written through); true for a reply of 200 to 299 whose body is as long as the announced length,
// whose last progress report is then the whole length. Otherwise false with the reason in Error, and the
// file is gone; a proxy's demand that ended the download (the person cancelled its question, or nobody could
// answer it) raises ws::EProxyLoginEnded instead, and a file that could not be written EDownloadFileError,
// the file gone too.
bool HttpDownloadFile(std::string_view URL, std::string_view FileName, std::string& Error,
                      const TDownloadProgressProc& Progress, const TDownloadCancelQuery& Cancelled = {});

}  // namespace quenor::engine
