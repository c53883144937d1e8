// Hand-over of a removal started from the installed product to a copy of itself, sealed in memory and started
// in a folder of its own in Temp, and the removal of that folder afterwards. No script is written: the copy is
// started from an argument list and takes its folder away when it ends.
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/RunFolder.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/process/Process.h"
#include "platform/core/process/ProgramCopy.h"
#include "platform/core/process/SealedFile.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/MachineWall.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/text/ShownName.h"
#include "wizard/mainwindow/InstallerForm.h"

namespace quenor::wizard {

namespace {

constexpr int kTempNameTries = 10000;

// The Nth candidate of a unique temporary name: the name, then N (nothing for 0), then the extension.
std::string TempCandidate(std::string_view FileName, int N) {
  const std::string extension = rt::ExtractFileExt(FileName);
  const std::string name = rt::ChangeFileExt(rt::ExtractFileName(FileName), "");
  return rt::Path::Combine(rt::GetTempFolder(), name + (N ? std::to_string(N) : "") + extension);
}

// A new folder only this user may enter, named after Name with 1, 2, ... when the name is taken, which this
// process makes and holds while it lives: what is written or started below it goes through the folder made,
// whatever another program swaps in at Temp since. Empty when none could be made.
win::HeldFolder CreateUniqueTempFolder(std::string_view Name, std::string& Folder) {
  for (int n = 0; n < kTempNameTries; ++n) {
    Folder = TempCandidate(Name, n);
    win::HeldFolder held = win::CreateHeldFolder(Folder);
    // A name taken is passed over; any other failure (Temp missing, or leading out) would meet every name.
    if (held || win::GetLastError() != win::ERROR_ALREADY_EXISTS) return held;
  }
  return {};
}

// The setup file to copy, open: the running program's own image when it is the one that runs, so that what a
// name holds by now does not count; else the file named (a setup given for debugging).
win::UniqueFd OpenSetupFile(const std::string& SetupFile) {
  if (win::SameText(SetupFile, rt::GetModulePath())) return win::OpenRunningProgram();
  auto file = win::CreateFile(SetupFile, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING);
  return file ? win::ReopenToRead(file->NativeDescriptor()) : win::UniqueFd();
}

}  // namespace

bool TInstallerForm::StartUninstallerCopy(std::string& Why) {
  rt::Log("Starting uninstaller from temporary folder");
  // Why the copy did not start, for the run's failure: the wall's words where it refused, else the system's.
  const auto failed = [&Why](std::string_view Place) {
    Why = win::GetLastError() == win::kLeadsOutError
              ? rt::WallRefusal(Place, rt::kUseTheTemporaryFolder)
              : win::SysErrorMessage(win::GetLastError()) + " (" + rt::ShownName(Place) + ")";
    rt::Log(Why);
    return false;
  };
  std::string folder;
  // The copy's own folder, its working folder, which it removes when it ends; held until the copy has started.
  const win::HeldFolder held = CreateUniqueTempFolder("QuenorInstaller", folder);
  if (!held) return failed(rt::GetTempFolder());
  const std::string copy = rt::Path::Combine(folder, "QuenorInstaller.exe");
  // The copy is the program that runs, copied into memory and sealed there, and started from that: no file
  // stands at its name for another program to rename over, link or write into, before or while it runs.
  const win::UniqueFd source = OpenSetupFile(FData->SetupFile());
  if (!source) return failed(FData->SetupFile());
  win::UniqueFd sealed = win::SealedCopyOf(source.Get(), "QuenorInstaller.exe");
  if (!sealed) return win::SetLastErrorFromErrno(), failed(copy);
  const win::HeldFile written(win::ToHostPath(copy), std::move(sealed));
  std::vector<std::string> arguments = {win::ToHostPath(copy).string(), "-Uninstall",
                                        "-UniqueID:" + FData->Installation()->UniqueID,
                                        "-UI:" + std::string(engine::UITypeText(FData->UIType()))};
  if (FData->AutoInstall()) arguments.push_back("-AutoInstall");
  arguments.push_back("-SelfRemove");
  win::ProcessOptions options;
  options.hidden = true;
  options.workFolder = folder;
  options.breakAwayFromJob = true;
  // The caller may stop reading this process's output once it ends; the copy must not depend on it.
  options.output = win::StreamTarget::Discard;
  options.errorOutput = win::StreamTarget::Output;
  if (win::Process::Start(arguments, options)) return true;
  if (win::GetLastError() != win::kLeadsOutError) return failed(copy);
  Why = rt::ProgramStartRefusal(copy, folder);
  rt::Log(Why);
  return false;
}

void StartSelfRemoval(const std::string& Program) {
  try {
    win::DeleteFile(Program);
    win::RemoveDirectory(rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(Program)));
  } catch (...) {
  }
}

}  // namespace quenor::wizard
