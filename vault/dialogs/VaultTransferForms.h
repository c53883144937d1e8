#pragma once
// The vault's transfers under the framework's progress dialog: one worker per file, the task text the
// caller's description. The script upload hands its parsed reply to the form.
#include <string>
#include <string_view>

#include "vault/model/EDMScript.h"
#include "webservices/transfers/HttpTransferThreads.h"
#include "webservices/transfers/TransferForms.h"

namespace quenor::vault {

// What the two upload workers share: one local file PUT to one address. Each worker class joins its
// thread in its own destructor, as the thread runs its task.
class TQuenorVaultPutThread : public ws::THttpTransferThread {
 public:
  // ATimeOut in ms; 0 keeps the client's defaults.
  TQuenorVaultPutThread(std::string_view ADescription, std::string_view ALocalPath, std::string_view ADestPath,
                        int ATimeOut);
  std::string GetTaskDesc() override { return FDescription; }

 protected:
  std::string FDestPath;
  std::string FLocalPath;
  std::string FDescription;
  int FTimeOut;
};

class TQuenorVaultUploadThread : public TQuenorVaultPutThread {
 public:
  using TQuenorVaultPutThread::TQuenorVaultPutThread;
  ~TQuenorVaultUploadThread() override { WaitFor(); }

 protected:
  void DoTask() override;
};

class TQuenorVaultUploadScriptThread : public TQuenorVaultPutThread {
 public:
  using TQuenorVaultPutThread::TQuenorVaultPutThread;
  ~TQuenorVaultUploadScriptThread() override { WaitFor(); }
  // Null until the reply is read; for the main thread once the worker reported its end.
  const rt::ComPtr<IEDM_ScriptResult>& Result() const { return FResult; }

 protected:
  void DoTask() override;
  rt::ComPtr<IEDM_ScriptResult> FResult;
};

class TQuenorVaultDownloadThread : public ws::THttpDownloadThread {
 public:
  TQuenorVaultDownloadThread(std::string_view ADescription, std::string_view AURL, std::string_view ALocalPath,
                             ws::TAbstractHTTPOptions AHTTPOptions);
  ~TQuenorVaultDownloadThread() override { WaitFor(); }
  std::string GetTaskDesc() override { return FDescription; }

 private:
  std::string FDescription;
};

class TQuenorVaultUploadForm : public ws::TAbstractUploader {
  VCL_CLASS(TQuenorVaultUploadForm, ws::TAbstractUploader)

  TQuenorVaultUploadForm(std::string_view ATitle, std::string_view ADescription, int ATimeOut);

 protected:
  std::unique_ptr<ws::TAbstractTaskThread> CreateUploadThread(const std::string& RemotePath,
                                                              const std::string& LocalPath) override;
  std::string FDescription;
  int FTimeOut;
};

class TQuenorVaultUploadScriptForm : public ws::TAbstractUploader {
  VCL_CLASS(TQuenorVaultUploadScriptForm, ws::TAbstractUploader)

  TQuenorVaultUploadScriptForm(std::string_view ATitle, std::string_view ADescription, int ATimeOut);
  // Null when no worker finished with a reply.
  const rt::ComPtr<IEDM_ScriptResult>& Result() const { return FResult; }

 protected:
  std::unique_ptr<ws::TAbstractTaskThread> CreateUploadThread(const std::string& RemotePath,
                                                              const std::string& LocalPath) override;
  void TaskDone(ws::TAbstractTaskThread* Sender, bool Success, const std::string& Message) override;
  std::string FDescription;
  int FTimeOut;
  rt::ComPtr<IEDM_ScriptResult> FResult;
};

class TQuenorVaultDownloadForm : public ws::TAbstractDownloader {
  VCL_CLASS(TQuenorVaultDownloadForm, ws::TAbstractDownloader)

  TQuenorVaultDownloadForm(std::string_view ATitle, std::string_view ADescription);

 protected:
  std::unique_ptr<ws::TAbstractTaskThread> CreateDownloadThread(const std::string& RemotePath,
                                                                const std::string& LocalPath,
                                                                ws::TAbstractHTTPOptions Options) override;
  std::string FDescription;
};

// The routines the vault client's transfers call with their dialog.
bool UploadVaultFileWithDialog(std::string_view LocalFile, std::string_view URL, std::string_view Title,
                               std::string_view Description, int TimeOut, std::string& Error);
rt::ComPtr<IEDM_ScriptResult> UploadVaultScriptWithDialog(std::string_view LocalFile, std::string_view URL,
                                                          std::string_view Title, std::string_view Description,
                                                          int TimeOut);
bool DownloadVaultFileWithDialog(std::string_view URL, std::string_view LocalFile, std::string_view Title,
                                 std::string_view Description, ws::TAbstractHTTPOptions Options, std::string& Error);

}  // namespace quenor::vault
