#pragma once
// A list of files transferred one after another, each by its own worker, under one progress dialog: the
// overall bar counts finished files, the task bar follows the current one. The first failure ends the
// queue.
#include <memory>
#include <string>
#include <vector>

#include "webservices/http/AbstractHttp.h"
#include "webservices/transfers/TaskRunnerForm.h"

namespace ws {

struct TDownloadEntry {
  std::string RemotePath;
  std::string LocalPath;
  TAbstractHTTPOptions Options;
};

class TDownloadList {
 public:
  void AddFile(std::string_view ALocalPath, std::string_view ARemotePath, TAbstractHTTPOptions AOptions);
  int Count() const { return static_cast<int>(FEntries.size()); }
  const TDownloadEntry& operator[](int index) const { return FEntries[static_cast<std::size_t>(index)]; }

 private:
  std::vector<TDownloadEntry> FEntries;
};

class TAbstractTransferForm : public TTaskRunnerBaseForm {
  VCL_CLASS(TAbstractTransferForm, TTaskRunnerBaseForm)

  explicit TAbstractTransferForm(std::string_view ATitle);

  int FileCount() const { return FFiles.Count(); }
  // Runs the whole queue; false with the message of the failure or cancel. An empty queue gives false
  // and an empty message without showing anything.
  bool Execute(std::string& AErrorMessage);

 protected:
  virtual bool StartNextTransfer() = 0;
  // True when it started more work.
  virtual bool PostProcess() { return false; }
  void TaskDone(TAbstractTaskThread* Sender, bool Success, const std::string& Message) override;
  std::string GetCancelMessage() override { return "Transfer cancelled."; }
  void UpdateOverallProgress();
  // The entry the next transfer takes; FComplete counts the finished ones.
  const TDownloadEntry* NextEntry();

  TDownloadList FFiles;
  int FComplete = 0;
  bool FPostProcessDone = false;

 private:
  void Finish(vcl::TModalResult result);
  int FStarted = 0;
};

class TAbstractDownloader : public TAbstractTransferForm {
  VCL_CLASS(TAbstractDownloader, TAbstractTransferForm)

  using TAbstractTransferForm::TAbstractTransferForm;
  void AddFile(std::string_view ASourcePath, std::string_view ALocalPath, TAbstractHTTPOptions HTTPOptions = {});

 protected:
  virtual std::unique_ptr<TAbstractTaskThread> CreateDownloadThread(const std::string& RemotePath,
                                                                    const std::string& LocalPath,
                                                                    TAbstractHTTPOptions Options) = 0;
  bool StartNextTransfer() override;
};

class TAbstractUploader : public TAbstractTransferForm {
  VCL_CLASS(TAbstractUploader, TAbstractTransferForm)

  using TAbstractTransferForm::TAbstractTransferForm;
  void AddFile(std::string_view ALocalPath, std::string_view ADestinationPath, TAbstractHTTPOptions HTTPOptions = {});

 protected:
  virtual std::unique_ptr<TAbstractTaskThread> CreateUploadThread(const std::string& RemotePath,
                                                                  const std::string& LocalPath) = 0;
  bool StartNextTransfer() override;
};

}  // namespace ws
