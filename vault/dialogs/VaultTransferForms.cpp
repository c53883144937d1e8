/*
 * Runs single vault transfers under a progress dialog. Each routine at the end builds a form on
 * the stack, adds one file and calls Execute; the form's Create method supplies the worker that
 * does the HTTP work. Upload workers leave their outcome in FSuccess and FMessage. A script upload
 * also yields a reply object, which goes from the worker to the form in TaskDone and from there to
 * the caller.
 */
#include "vault/dialogs/VaultTransferForms.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "vault/client/UploadDownload.h"

namespace quenor::vault {

VCL_DEFINE_CLASS(TQuenorVaultUploadForm) {}
VCL_DEFINE_CLASS(TQuenorVaultUploadScriptForm) {}
VCL_DEFINE_CLASS(TQuenorVaultDownloadForm) {}

// The views are copied into strings because the worker uses them on its own thread.
TQuenorVaultPutThread::TQuenorVaultPutThread(std::string_view ADescription, std::string_view ALocalPath,
                                             std::string_view ADestPath, int ATimeOut)
    : THttpTransferThread({}), FDestPath(ADestPath), FLocalPath(ALocalPath), FDescription(ADescription),
      FTimeOut(ATimeOut) {}

// Sends the file on the worker thread. A timeout of 60000 limits sending and reading to 60 seconds
// each, while the connect timeout stays as the client has it.
void TQuenorVaultUploadThread::DoTask() {
  if (FTimeOut != 0) {
    FHttp->SendTimeout = FTimeOut;
    FHttp->ReadTimeout = FTimeOut;
  }
  FSuccess = HttpPutFile(*FHttp, FLocalPath, FDestPath, FMessage);
}

// Unlike the plain upload, this one limits connecting too. Success and message come from the
// parsed reply, which is read at once, so HttpPutScript must return an object for a failed
// transfer as well.
void TQuenorVaultUploadScriptThread::DoTask() {
  if (FTimeOut != 0) {
    FHttp->ConnectTimeout = FTimeOut;
    FHttp->SendTimeout = FTimeOut;
    FHttp->ReadTimeout = FTimeOut;
  }
  FResult = HttpPutScript(*FHttp, FLocalPath, FDestPath);
  FSuccess = FResult->GetSuccess();
  FMessage = FResult->GetMessage();
}

TQuenorVaultDownloadThread::TQuenorVaultDownloadThread(std::string_view ADescription, std::string_view AURL,
                                                       std::string_view ALocalPath,
                                                       ws::TAbstractHTTPOptions AHTTPOptions)
    : THttpDownloadThread(AURL, ALocalPath, AHTTPOptions), FDescription(ADescription) {}

TQuenorVaultUploadForm::TQuenorVaultUploadForm(std::string_view ATitle, std::string_view ADescription, int ATimeOut)
    : TAbstractUploader(ATitle), FDescription(ADescription), FTimeOut(ATimeOut) {}

std::unique_ptr<ws::TAbstractTaskThread> TQuenorVaultUploadForm::CreateUploadThread(const std::string& RemotePath,
                                                                                    const std::string& LocalPath) {
  // The form passes the remote path first, the worker takes the local one first. Both are strings,
  // so the compiler would not notice a mix-up.
  return std::make_unique<TQuenorVaultUploadThread>(FDescription, LocalPath, RemotePath, FTimeOut);
}

TQuenorVaultUploadScriptForm::TQuenorVaultUploadScriptForm(std::string_view ATitle, std::string_view ADescription,
                                                           int ATimeOut)
    : TAbstractUploader(ATitle), FDescription(ADescription), FTimeOut(ATimeOut) {}

std::unique_ptr<ws::TAbstractTaskThread> TQuenorVaultUploadScriptForm::CreateUploadThread(
    const std::string& RemotePath, const std::string& LocalPath) {
  return std::make_unique<TQuenorVaultUploadScriptThread>(FDescription, LocalPath, RemotePath, FTimeOut);
}

// Keeps the reply before the base class handles the end of the task. The copied pointer holds its
// own reference, so the reply outlives the worker. With several files the last one to finish would
// set the result.
void TQuenorVaultUploadScriptForm::TaskDone(ws::TAbstractTaskThread* Sender, bool Success,
                                            const std::string& Message) {
  if (auto* thread = dynamic_cast<TQuenorVaultUploadScriptThread*>(Sender)) FResult = thread->Result();
  TAbstractUploader::TaskDone(Sender, Success, Message);
}

TQuenorVaultDownloadForm::TQuenorVaultDownloadForm(std::string_view ATitle, std::string_view ADescription)
    : TAbstractDownloader(ATitle), FDescription(ADescription) {}

std::unique_ptr<ws::TAbstractTaskThread> TQuenorVaultDownloadForm::CreateDownloadThread(
    const std::string& RemotePath, const std::string& LocalPath, ws::TAbstractHTTPOptions Options) {
  // Here the remote path stays in front, as the download worker takes its URL first.
  return std::make_unique<TQuenorVaultDownloadThread>(FDescription, RemotePath, LocalPath, Options);
}

bool UploadVaultFileWithDialog(std::string_view LocalFile, std::string_view URL, std::string_view Title,
                               std::string_view Description, int TimeOut, std::string& Error) {
  TQuenorVaultUploadForm form(Title, Description, TimeOut);
  form.AddFile(LocalFile, URL);
  return form.Execute(Error);
}

// Ignores the outcome and error text of Execute: the caller learns of failure from the reply, or
// from a null result. The returned pointer is a copy that stays valid after the form is gone.
rt::ComPtr<IEDM_ScriptResult> UploadVaultScriptWithDialog(std::string_view LocalFile, std::string_view URL,
                                                          std::string_view Title, std::string_view Description,
                                                          int TimeOut) {
  TQuenorVaultUploadScriptForm form(Title, Description, TimeOut);
  form.AddFile(LocalFile, URL);
  std::string unused;
  form.Execute(unused);
  return form.Result();
}

bool DownloadVaultFileWithDialog(std::string_view URL, std::string_view LocalFile, std::string_view Title,
                                 std::string_view Description, ws::TAbstractHTTPOptions Options, std::string& Error) {
  TQuenorVaultDownloadForm form(Title, Description);
  // Source before target, as in the uploads, so the URL leads here.
  form.AddFile(URL, LocalFile, Options);
  return form.Execute(Error);
}

}  // namespace quenor::vault
