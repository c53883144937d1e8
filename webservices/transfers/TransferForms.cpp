/*
 * Works through a list of files one at a time under the progress dialog. Execute starts the first
 * transfer and shows the dialog; from then on TaskDone drives the queue, starting the next
 * transfer after each success and closing the dialog at the end or on a failure. FStarted counts
 * the entries handed out and FComplete those reported back.
 */
#include "webservices/transfers/TransferForms.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/FileNames.h"

namespace ws {

VCL_DEFINE_CLASS(TAbstractTransferForm) {}
VCL_DEFINE_CLASS(TAbstractDownloader) {}
VCL_DEFINE_CLASS(TAbstractUploader) {}

void TDownloadList::AddFile(std::string_view ALocalPath, std::string_view ARemotePath, TAbstractHTTPOptions AOptions) {
  FEntries.push_back({std::string(ARemotePath), std::string(ALocalPath), AOptions});
}

TAbstractTransferForm::TAbstractTransferForm(std::string_view ATitle) : TTaskRunnerBaseForm(ATitle) {}

void TAbstractTransferForm::UpdateOverallProgress() {
  SetOverallProgress(FComplete, std::to_string(FComplete) + " of " + std::to_string(FFiles.Count()) + " files complete");
}

const TDownloadEntry* TAbstractTransferForm::NextEntry() {
  if (FStarted >= FFiles.Count()) return nullptr;
  // The pointer leads into the list's vector, so adding a file may invalidate it.
  return &FFiles[FStarted++];
}

bool TAbstractTransferForm::Execute(std::string& AErrorMessage) {
  SetOverallMax(FFiles.Count());
  UpdateOverallProgress();
  // When the first transfer cannot start, no dialog appears and FMessage holds the reason, if
  // there is one.
  if (StartNextTransfer()) ShowModal();
  AErrorMessage = FMessage;
  return FSuccess;
}

void TAbstractTransferForm::Finish(vcl::TModalResult result) { SetModalResult(result); }

void TAbstractTransferForm::TaskDone(TAbstractTaskThread*, bool Success, const std::string& Message) {
  // Work started by PostProcess also ends here, and must not push the count past the number of
  // files.
  if (FComplete < FFiles.Count()) {
    ++FComplete;
    UpdateOverallProgress();
  }
  if (!Success) {
    FSuccess = false;
    FMessage = Message;
    Finish(vcl::mrCancel);
    return;
  }
  if (FStarted < FFiles.Count()) {
    if (!StartNextTransfer()) {
      // A downloader that could not make the folder has already put the reason in FMessage.
      FSuccess = false;
      Finish(vcl::mrCancel);
    }
    return;
  }
  FSuccess = true;
  if (FPostProcessDone) {
    Finish(vcl::mrOk);
    return;
  }
  // Set before the call, so that when the extra work reports its end, the branch above closes the
  // dialog instead of running PostProcess again.
  FPostProcessDone = true;
  if (!PostProcess()) Finish(vcl::mrOk);
}

void TAbstractDownloader::AddFile(std::string_view ASourcePath, std::string_view ALocalPath,
                                  TAbstractHTTPOptions HTTPOptions) {
  FFiles.AddFile(ALocalPath, ASourcePath, HTTPOptions);
}

bool TAbstractDownloader::StartNextTransfer() {
  const TDownloadEntry* entry = NextEntry();
  if (!entry) return false;
  const std::string folder = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(entry->LocalPath));
  if (!folder.empty() && !rt::ForceFoldersChecked(folder)) {
    FMessage = "Failed to create directory: " + folder;
    return false;
  }
  RunThread(CreateDownloadThread(entry->RemotePath, entry->LocalPath, entry->Options));
  return true;
}

void TAbstractUploader::AddFile(std::string_view ALocalPath, std::string_view ADestinationPath,
                                TAbstractHTTPOptions HTTPOptions) {
  FFiles.AddFile(ALocalPath, ADestinationPath, HTTPOptions);
}

bool TAbstractUploader::StartNextTransfer() {
  const TDownloadEntry* entry = NextEntry();
  if (!entry) return false;
  RunThread(CreateUploadThread(entry->RemotePath, entry->LocalPath));
  return true;
}

}  // namespace ws
