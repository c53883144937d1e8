#pragma once
// Plain HTTP transfers of the vault: uploads answered "OK", downloads of released data. A transfer asked
// with its dialog runs under the window the vault dialogs' start-up provides; without it, or off the
// main thread, it runs without a window on the calling thread. Failures come back as false and a
// message, never raised.
#include <functional>
#include <string>
#include <string_view>

#include "vault/model/EDMScript.h"
#include "webservices/http/AbstractHttp.h"

namespace quenor::vault {

// Receives the body of every successful script reply before it is parsed; empty until start-up.
using TScriptReplyHook = std::function<void(std::string_view Reply)>;
void SetScriptReplyHook(TScriptReplyHook Hook);
void CallScriptReplyHook(std::string_view Reply);

// The transfers' windows; each runs one transfer modally on the main thread.
struct TVaultTransferDialogs {
  bool (*UploadFile)(std::string_view LocalFile, std::string_view URL, std::string_view Title,
                     std::string_view Description, int TimeOut, std::string& Error) = nullptr;
  // Null when no reply arrived.
  rt::ComPtr<IEDM_ScriptResult> (*UploadScript)(std::string_view LocalFile, std::string_view URL,
                                                std::string_view Title, std::string_view Description,
                                                int TimeOut) = nullptr;
  bool (*DownloadFile)(std::string_view URL, std::string_view LocalFile, std::string_view Title,
                       std::string_view Description, ws::TAbstractHTTPOptions Options, std::string& Error) = nullptr;
};
// Set by the vault dialogs' start-up and emptied at their shutdown, both on the main thread.
extern TVaultTransferDialogs VaultTransferDialogs;

// The vault service address itself; callers append "/" and the end point.
std::string GetVaultHttpBaseURL(std::string_view ServiceURL);
// Whether a GET of the URL answers 200 to 299.
bool HttpGetSucceeded(std::string_view URL, ws::TAbstractHTTPOptions Options);
// PUTs the file; true only when the reply is "OK" (any case, untrimmed). Otherwise Error is the
// trimmed reply ("Unknown error." when nothing is left) or the HTTP status text.
bool HttpPutFile(ws::TAbstractHttp& Http, std::string_view LocalFile, std::string_view URL, std::string& Error);
// TimeOut in ms; 0 keeps the client's defaults.
bool UploadVaultFile(bool ShowDialog, std::string_view LocalFile, std::string_view URL, std::string_view Title,
                     std::string_view Description, ws::TAbstractHTTPOptions Options, int TimeOut, std::string& Error);
// PUTs a packed script; the reply parsed, or a result holding the status text or the failure's message.
rt::ComPtr<IEDM_ScriptResult> HttpPutScript(ws::TAbstractHttp& Http, std::string_view LocalFile, std::string_view URL);
// Never null. Without the dialog all three time-outs are TimeOut, 0 included; with it only a TimeOut
// that is not 0 is set.
rt::ComPtr<IEDM_ScriptResult> UploadVaultScript(bool ShowDialog, std::string_view LocalFile, std::string_view URL,
                                                std::string_view Title, std::string_view Description, int TimeOut,
                                                ws::TAbstractHTTPOptions Options);
// Never null; never shows a dialog.
rt::ComPtr<IEDM_ScriptResult> UploadVaultScriptMultipart(std::string_view LocalFile, std::string_view URL, int TimeOut,
                                                         ws::TAbstractHTTPOptions Options,
                                                         std::string_view ContentType);
// GETs the URL into LocalFile by way of a file of its own beside it, renamed into place when complete;
// a failed download leaves neither.
bool HttpGetFile(std::string_view URL, std::string_view LocalFile, std::string& Error,
                 ws::TAbstractHTTPOptions Options);
bool DownloadVaultFile(bool ShowDialog, std::string_view URL, std::string_view LocalFile, std::string_view Title,
                       std::string_view Description, ws::TAbstractHTTPOptions Options, std::string& Error);

}  // namespace quenor::vault
