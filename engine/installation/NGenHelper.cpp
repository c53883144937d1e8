/*
 * Finds the machine's native image generator once, in the constructor, and then turns each request
 * into a command line for it. The requests go through RunProgram, which starts the process and
 * turns a bad exit code into an exception. Batch removal takes another path: it hands a list file
 * to the separate program given as Plimsar, so callers ask BatchRemoveAvailable first.
 */
#include "engine/installation/NGenHelper.h"

#include "platform/core/files/FileHandle.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/PathText.h"
#include "runtime/files/ProductFolders.h"

namespace quenor::engine {

namespace {

constexpr std::string_view kNGenExe = "ngen.exe";

}  // namespace

TNGenHelper::TNGenHelper(bool IsWin64, std::string_view ExeConfig, std::string_view Plimsar, std::string_view AppBase)
    : FExeConfig(ExeConfig), FPlimsar(Plimsar), FAppBase(AppBase) {
  std::string folder = rt::Path::Combine(rt::GetWindowsPath(), "Microsoft.NET\\Framework");
  if (IsWin64) folder += "64";
  std::vector<std::string> files;
  rt::ListFiles(folder, true, files);
  std::uint64_t best = 0;
  for (const auto& generator : files) {
    if (!win::SameText(rt::ExtractFileName(generator), kNGenExe)) continue;
    std::uint64_t version = rt::GetFileVersion(generator);
    // The empty test accepts the first generator even if its version reads as 0; of equal versions
    // the first found stays.
    if (FNGenExe.empty() || version > best) {
      FNGenExe = generator;
      best = version;
    }
  }
  if (FNGenExe.empty()) throw rt::Exception(rt::Format("%s not found", {kNGenExe}));
}

// Without Wait the exit code is not looked at, so a failure of the program goes unnoticed here.
void TNGenHelper::RunProgram(const std::string& Program, const std::string& Arguments, bool Wait) const {
  win::DWORD exitCode = rt::RunProcessAndWait(Program, Arguments, "", Wait);
  if (Wait && exitCode != 0)
    throw rt::Exception(rt::Format("%s failed with exit code %d", {rt::ExtractFileName(Program), exitCode}));
}

// Optional switches are added only when set. With Queue and Priority 2 and no config or base
// folder, the line is: install "C:\App\a.dll" /NoDependencies /queue:2.
void TNGenHelper::GenerateNativeImage(std::string_view AssemblyPath, bool Queue, std::uint32_t Priority) {
  std::string arguments = rt::Format("install \"%s\" /NoDependencies", {AssemblyPath});
  if (!FExeConfig.empty()) arguments += rt::Format(" /ExeConfig:\"%s\"", {FExeConfig});
  if (!FAppBase.empty()) arguments += rt::Format(" /AppBase:\"%s\"", {FAppBase});
  if (Queue) arguments += rt::Format(" /queue:%d", {Priority});
  RunNGen(arguments);
}

void TNGenHelper::RemoveNativeImage(std::string_view AssemblyPath) {
  RunNGen(rt::Format("uninstall \"%s\"", {AssemblyPath}));
}

void TNGenHelper::ExecuteQueuedItems(bool WaitForComplete) { RunNGen("executeQueuedItems", WaitForComplete); }

void TNGenHelper::ServicePause() { RunNGen("queue pause"); }

void TNGenHelper::ServiceContinue() { RunNGen("queue continue"); }

void TNGenHelper::BatchRemoveNativeImages(const win::TStrings& AssemblyList) {
  std::string listFile = rt::NewTempFileName();
  try {
    std::string text = win::Utf8ToAnsi(AssemblyList.Text());
    auto file = win::CreateFile(listFile, win::GENERIC_WRITE, 0, win::CREATE_ALWAYS);
    if (!file || !file->Write(text.data(), text.size()))
      throw rt::Exception(win::SysErrorMessage(win::GetLastError()) + "\r\n" + listFile);
    // The file was opened with share mode 0, so it must be closed before the program can open it.
    file.reset();
    RunProgram(FPlimsar, rt::AddQuotes(listFile), true);
  } catch (...) {
    // The handle is already closed here, as leaving the try block destroyed it; an open one would
    // block the deletion.
    rt::DeleteFileIfExists(listFile);
    throw;
  }
  rt::DeleteFileIfExists(listFile);
}

bool TNGenHelper::BatchRemoveAvailable() const { return !FPlimsar.empty() && win::FileExists(FPlimsar); }

}  // namespace quenor::engine
