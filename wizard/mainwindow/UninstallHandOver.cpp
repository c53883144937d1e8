// Hand-over of a removal started from the installed product to a copy in the temporary folder, and the
// removal of the installer's own file afterwards. No script is written: the copy is started from an
// argument list and deletes itself when it ends.
#include <filesystem>

#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/process/Process.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "wizard/mainwindow/InstallerForm.h"

namespace quenor::wizard {

namespace {

// The Nth candidate of a unique temporary name: the name, then N (nothing for 0), then the extension.
std::string TempCandidate(std::string_view FileName, int N) {
  const std::string extension = rt::ExtractFileExt(FileName);
  const std::string name = rt::ChangeFileExt(rt::ExtractFileName(FileName), "");
  return rt::Path::Combine(rt::GetTempFolder(), name + (N ? std::to_string(N) : "") + extension);
}

// A new folder only this user may enter, named like CreateUniqueTempFile's files.
std::string CreateUniqueTempFolder(std::string_view Name) {
  for (int n = 0; n < 10000; ++n) {
    const std::string candidate = TempCandidate(Name, n);
    if (win::FileExists(candidate) || win::DirectoryExists(candidate)) continue;
    if (win::CreatePrivateDirectory(candidate)) return candidate;
  }
  return {};
}

}  // namespace

std::string CreateUniqueTempFile(std::string_view FileName) {
  for (int n = 0; n < 10000; ++n) {
    const std::string candidate = TempCandidate(FileName, n);
    if (win::FileExists(candidate) || win::DirectoryExists(candidate)) continue;
    std::error_code ec;
    const auto host = win::ToHostPath(candidate);
    std::filesystem::create_directories(host.parent_path(), ec);
    // Exclusive creation: a name another process took meanwhile is skipped.
    if (FILE* file = std::fopen(host.c_str(), "wx")) {
      std::fclose(file);
      return candidate;
    }
  }
  return {};
}

bool TInstallerForm::StartUninstallerCopy() {
  rt::Log("Starting uninstaller from temporary folder");
  const std::string folder = CreateUniqueTempFolder("QuenorInstaller");
  if (folder.empty()) return false;
  const std::string copy = rt::Path::Combine(folder, "QuenorInstaller.exe");
  // The kernel copies the program's megabytes without passing them through this process, and a
  // filesystem that can shares the blocks instead.
  if (!win::CopyFile(FData->SetupFile(), copy, true)) return false;
  std::error_code ec;
  const auto hostCopy = win::ToHostPath(copy);
  std::filesystem::permissions(hostCopy, std::filesystem::perms::owner_all, ec);
  std::vector<std::string> arguments = {hostCopy.string(), "-Uninstall",
                                        "-UniqueID:" + FData->Installation()->UniqueID,
                                        "-UI:" + std::string(engine::UITypeText(FData->UIType()))};
  if (FData->AutoInstall()) arguments.push_back("-AutoInstall");
  arguments.push_back("-SelfRemove");
  win::ProcessOptions options;
  options.hidden = true;
  options.workFolder = folder;
  options.breakAwayFromJob = true;
  // The caller may stop reading this process's output once it ends; the copy must not depend on it.
  options.output = win::StreamTarget::File;
  options.outputFile = "/dev/null";
  options.errorOutput = win::StreamTarget::Output;
  return win::Process::Start(arguments, options) != nullptr;
}

void StartSelfRemoval(const std::string& Program) {
  try {
    win::DeleteFile(Program);
    win::RemoveDirectory(rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(Program)));
  } catch (...) {
  }
}

}  // namespace quenor::wizard
