/*
 * Moves files and packed scripts between the local disk and the vault over HTTP, either through a
 * dialog routine or directly on the calling thread. Each upload entry point first looks for a
 * dialog routine where it supports one, then creates an HTTP client and goes through the shared
 * PUT helper, which separates a refused status from a reply body. File uploads judge that body as
 * text, while script uploads pass it to the process-wide reply hook and then to the parser. The
 * dialog table has no lock and belongs to the main thread; the hook may be used from other threads
 * and has its own mutex.
 */
#include "vault/client/UploadDownload.h"

#include <mutex>
#include <optional>
#include <sstream>

#include "engine/locators/HttpDownloadFile.h"
#include "platform/app/EventLoop.h"
#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/text/Trim.h"
#include "vault/client/ScriptReply.h"
#include "vault/model/VaultHelpers.h"
#include "webservices/http/HttpFactory.h"

namespace quenor::vault {
namespace {

std::mutex hookLock;

// A function-local static is built on first use, so the hook exists even if it is set while other
// globals are still being constructed.
TScriptReplyHook& Hook() {
  static TScriptReplyHook hook;
  return hook;
}

// The status line's text of a reply outside 200 to 299, as the HTTP client raised it.
bool Succeeded(const ws::TAbstractHttp& Http) { return Http.ResponseCode() >= 200 && Http.ResponseCode() <= 299; }

// PUTs the file's bytes; the reply body when the status is 200 to 299, else nothing and Error the status text.
std::optional<std::string> PutFile(ws::TAbstractHttp& Http, std::string_view LocalFile, std::string_view URL,
                                   std::string& Error) {
  // The file is read whole before the request starts, so when reading raises, nothing has been
  // sent.
  const std::vector<std::uint8_t> bytes = rt::ReadFileBytes(LocalFile);
  std::istringstream source(std::string(bytes.begin(), bytes.end()));
  std::ostringstream reply;
  Http.DoRequest("PUT", URL, &source, &reply, false);
  if (Succeeded(Http)) return reply.str();
  Error = Http.ResponseText();
  return std::nullopt;
}

// The routine when one is set and a window can be shown here. Read on the main thread only, where the
// dialogs' start-up and shutdown set it.
template <typename TRoutine>
TRoutine DialogRoutine(bool ShowDialog, TRoutine TVaultTransferDialogs::*Routine) {
  // The thread is checked before the member is read, so a worker thread gets null without touching
  // the table.
  return ShowDialog && app::EventLoop::IsMainThread() ? VaultTransferDialogs.*Routine : nullptr;
}

}  // namespace

TVaultTransferDialogs VaultTransferDialogs;

void SetScriptReplyHook(TScriptReplyHook Hook_) {
  std::lock_guard guard(hookLock);
  Hook() = std::move(Hook_);
}

void CallScriptReplyHook(std::string_view Reply) {
  TScriptReplyHook hook;
  {
    // The hook is copied under the lock and called after its release. A hook may therefore set
    // another hook without deadlocking, and a slow one does not hold up other threads.
    std::lock_guard guard(hookLock);
    hook = Hook();
  }
  if (hook) hook(Reply);
}

std::string GetVaultHttpBaseURL(std::string_view ServiceURL) { return std::string(ServiceURL); }

bool HttpGetSucceeded(std::string_view URL, ws::TAbstractHTTPOptions Options) {
  // A failure raised while the client is created or the request runs counts as a plain no; the
  // caller cannot tell it from a refused status.
  try {
    auto http = ws::THttpFactory::CreateHttp(Options);
    http->Get(URL, nullptr);
    return Succeeded(*http);
  } catch (const rt::Exception&) {
    return false;
  }
}

bool HttpPutFile(ws::TAbstractHttp& Http, std::string_view LocalFile, std::string_view URL, std::string& Error) {
  Error.clear();
  try {
    const auto reply = PutFile(Http, LocalFile, URL, Error);
    if (!reply) return false;
    // A 2xx status alone is not enough, because the service reports its own failures in the body.
    // The reply "ok" succeeds, while "Disk full" with status 200 returns false with that text in
    // Error.
    if (win::SameText(*reply, "OK")) return true;
    Error = rt::Trim(*reply);
    if (Error.empty()) Error = "Unknown error.";
    return false;
  } catch (const rt::Exception& error) {
    Error = error.what();
    return false;
  }
}

bool UploadVaultFile(bool ShowDialog, std::string_view LocalFile, std::string_view URL, std::string_view Title,
                     std::string_view Description, ws::TAbstractHTTPOptions Options, int TimeOut, std::string& Error) {
  // The dialog routine takes no Options, so they count just for the transfer made here.
  if (auto dialog = DialogRoutine(ShowDialog, &TVaultTransferDialogs::UploadFile))
    return dialog(LocalFile, URL, Title, Description, TimeOut, Error);
  auto http = ws::THttpFactory::CreateHttp(Options);
  // The connect time-out is left as the client has it, unlike in SetTimeOuts, which the script
  // uploads use.
  if (TimeOut != 0) {
    http->SendTimeout = TimeOut;
    http->ReadTimeout = TimeOut;
  }
  return HttpPutFile(*http, LocalFile, URL, Error);
}

rt::ComPtr<IEDM_ScriptResult> HttpPutScript(ws::TAbstractHttp& Http, std::string_view LocalFile,
                                            std::string_view URL) {
  // Created before the try block so that the handler has an object to write to, even when the file
  // cannot be read.
  rt::ComPtr<IEDM_ScriptResult> result = rt::CreateInterfaced<TEDM_ScriptResult>();
  try {
    std::string error;
    const auto reply = PutFile(Http, LocalFile, URL, error);
    if (!reply) {
      result->SetError(error);
      return result;
    }
    // The hook sees the raw body even if parsing then raises. An rt::Exception from the hook
    // itself skips the parsing and becomes the error of the result.
    CallScriptReplyHook(*reply);
    result = ParseScriptReply(*reply);
  } catch (const rt::Exception& error) {
    result->SetError(error.what());
  }
  return result;
}

namespace {

void SetTimeOuts(ws::TAbstractHttp& Http, int TimeOut) {
  Http.ConnectTimeout = TimeOut;
  Http.SendTimeout = TimeOut;
  Http.ReadTimeout = TimeOut;
}

// Stands in for a null result from a dialog or the parser, which lets the script uploads promise
// their callers an object.
rt::ComPtr<IEDM_ScriptResult> NoResponse() {
  auto result = rt::CreateInterfaced<TEDM_ScriptResult>();
  result->SetError("No response received.");
  return result;
}

}  // namespace

rt::ComPtr<IEDM_ScriptResult> UploadVaultScript(bool ShowDialog, std::string_view LocalFile, std::string_view URL,
                                                std::string_view Title, std::string_view Description, int TimeOut,
                                                ws::TAbstractHTTPOptions Options) {
  if (auto dialog = DialogRoutine(ShowDialog, &TVaultTransferDialogs::UploadScript)) {
    auto result = dialog(LocalFile, URL, Title, Description, TimeOut);
    return result ? result : NoResponse();
  }
  // Reached with ShowDialog true when no routine is set or this is not the main thread. A TimeOut
  // of 0 then leaves the client alone, whereas with ShowDialog false it is written to all three
  // time-outs.
  auto http = ws::THttpFactory::CreateHttp(Options);
  // The dialog's worker keeps the client's defaults for 0; without a window it runs here the same way.
  if (!ShowDialog || TimeOut != 0) SetTimeOuts(*http, TimeOut);
  auto result = HttpPutScript(*http, LocalFile, URL);
  return result ? result : NoResponse();
}

rt::ComPtr<IEDM_ScriptResult> UploadVaultScriptMultipart(std::string_view LocalFile, std::string_view URL, int TimeOut,
                                                         ws::TAbstractHTTPOptions Options,
                                                         std::string_view ContentType) {
  auto http = ws::THttpFactory::CreateHttp(Options);
  SetTimeOuts(*http, TimeOut);
  // Must be set before HttpPutScript, which sends the request on this same client.
  http->Request().ContentType = std::string(ContentType);
  auto result = HttpPutScript(*http, LocalFile, URL);
  return result ? result : NoResponse();
}

bool HttpGetFile(std::string_view URL, std::string_view LocalFile, std::string& Error, ws::TAbstractHTTPOptions) {
  Error.clear();
  // Two downloads of one file each write their own temporary file; the complete one is renamed.
  const std::string partial = std::string(LocalFile) + "." + RandomCodeText(8) + ".part";
  try {
    // A failed download leaves nothing at the name.
    if (!engine::HttpDownloadFile(URL, partial, Error, nullptr)) return false;
  } catch (const engine::EDownloadFileError& error) {
    Error = error.what();
    return false;
  }
  // LocalFile is touched only now, so a reader does not meet a half-written file, and an earlier
  // file stays in place until the new one is complete.
  if (!win::MoveFileEx(partial, LocalFile, win::MOVEFILE_REPLACE_EXISTING)) {
    Error = "Cannot create file \"" + std::string(LocalFile) + "\"";
    win::DeleteFile(partial);
    return false;
  }
  return true;
}

bool DownloadVaultFile(bool ShowDialog, std::string_view URL, std::string_view LocalFile, std::string_view Title,
                       std::string_view Description, ws::TAbstractHTTPOptions Options, std::string& Error) {
  Error.clear();
  if (auto dialog = DialogRoutine(ShowDialog, &TVaultTransferDialogs::DownloadFile)) {
    if (dialog(URL, LocalFile, Title, Description, Options, Error)) return true;
    // The dialog was given the final name rather than a temporary one, so whatever a failed run
    // wrote there has to be removed here.
    win::DeleteFile(LocalFile);
    return false;
  }
  return HttpGetFile(URL, LocalFile, Error, Options);
}

}  // namespace quenor::vault
