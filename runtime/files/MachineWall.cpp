#include "runtime/files/MachineWall.h"

#include <filesystem>
#include <tuple>
#include <utility>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/DisplayPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathContainment.h"
#include "runtime/files/PathError.h"
#include "runtime/text/Format.h"
#include "runtime/text/ShownName.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

// For a host path below the machine root (its own state folder): where it leads, its links resolved, and
// the first link on the way that leads there, when that lies out of the root; empty otherwise.
std::pair<std::string, std::string> HostPathLeadsOut(const std::string& Path) {
  const fs::path root = win::MachineRoot::Get().lexically_normal();
  const fs::path path = fs::path(Path).lexically_normal();
  const fs::path below = path.lexically_relative(root);
  if (below.empty() || *below.begin() == "..") return {};
  std::error_code ec;
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  const auto outside = [&](const fs::path& at) {
    const fs::path real = fs::weakly_canonical(at, ec);
    const fs::path relative = real.lexically_relative(realRoot);
    return !ec && (relative.empty() || *relative.begin() == "..") ? real.string() : std::string();
  };
  const std::string where = outside(path);
  if (where.empty()) return {};
  fs::path step = root;
  for (const fs::path& name : below) {
    step /= name;
    if (fs::is_symlink(step, ec) && !outside(step).empty()) return {where, step.string()};
  }
  return {where, path.string()};
}


std::string Named(std::string_view Purpose, const std::string& Folder) {
  return Format("%s \"%s\": ", {Purpose, ShownName(DisplayPath(Folder))});
}

}  // namespace

std::string LeadsOutRefusal(std::string_view Folder, std::string_view Purpose, TFolderChoice Choice) {
  const std::string folder = BarePath(Folder);
  std::string host = folder.empty() ? std::string() : WhereItLeadsOut(folder);
  std::string link;
  if (!host.empty()) link = ShownName(LinkOutOfMachine(folder));
  else if (!folder.empty() && folder.front() == '/') std::tie(host, link) = HostPathLeadsOut(folder);
  // A rooted place that is no place of the machine at all leads out by its very name (one against the working
  // folder is no full path, which its callers refuse as such).
  if (host.empty() && !folder.empty() && (folder.front() == '/' || folder.front() == '\\') &&
      !OutsideTheMachine(folder).empty())
    return HostReadOnlyRefusal(folder, Purpose) +
           (Choice == TFolderChoice::Chosen ? " Choose a folder of the machine." : "");
  if (host.empty()) return {};
  return Named(Purpose, folder) + Format("it leads out of the machine, to %s. ", {ShownName(host)}) +
         (Choice == TFolderChoice::Chosen ? "Choose another folder, or remove the link \"" + link + "\"."
                                          : "Remove the link \"" + link + "\".");
}

std::string OutsideTheMachine(std::string_view Place) {
  // Every form a path call takes, as it takes it: a drive's or a share's path lands below the machine root.
  fs::path host = win::ToHostPath(Place);
  if (host.empty()) return {};
  std::error_code ec;
  if (host.is_relative()) return fs::absolute(host, ec).lexically_normal().string();
  // ".." taken by name, as the walk beneath a wall refuses it.
  host = host.lexically_normal();
  return win::IsOnMachine(host) ? std::string() : host.string();
}

std::string OutsideTheMachineRefusal(std::string_view Place, std::string_view Source, std::string_view Purpose) {
  const std::string host = OutsideTheMachine(Place);
  if (host.empty()) return {};
  return Format("%s \"%s\", %s: it lies outside the machine, at %s on the host, which the installer never changes.",
                {Purpose, ShownName(std::string(Place)), Source, ShownName(host)});
}

std::string WallRefusal(std::string_view Folder, std::string_view Purpose) {
  if (std::string refusal = LeadsOutRefusal(Folder, Purpose); !refusal.empty()) return refusal;
  return Named(Purpose, BarePath(Folder)) +
         "a folder on its way was replaced by a link out of the machine while the run used it. Remove the link, "
         "and stop whatever put it there.";
}

std::string HostReadOnlyRefusal(std::string_view Path, std::string_view Purpose) {
  const std::string host = OutsideTheMachine(Path);
  return Named(Purpose, BarePath(Path)) + Format("it lies outside the machine, at %s on the host, which the installer "
                                                 "never changes.",
                                                 {ShownName(host.empty() ? std::string(Path) : host)});
}

std::string ProgramStartRefusal(std::string_view Program, std::string_view WorkFolder) {
  const std::string folder = ExtractFilePath(Program);
  for (const std::string_view place : {std::string_view(folder), Program, WorkFolder})
    if (std::string refusal = place.empty() ? std::string() : LeadsOutRefusal(place, kStartProgramsFrom); !refusal.empty())
      return refusal;
  // The link that led out is gone again by now.
  return Named(kStartProgramsFrom, ExcludeTrailingPathDelimiter(folder)) +
         Format("%s there, a folder on its way or the folder it would start in led out of the machine when it was to "
                "start. Remove the link, and stop whatever put it there.",
                {ShownName(ExtractFileName(Program))});
}

std::string LinkRefusal(std::string_view File, std::string_view Purpose) {
  const std::string file = BarePath(File);
  return Named(Purpose, ExcludeTrailingPathDelimiter(ExtractFilePath(file))) +
         Format("%s there is a link, which the installer does not follow. Remove the link \"%s\".",
                {ShownName(ExtractFileName(file)), ShownName(DisplayPath(file))});
}

void RaiseRunFolderError(std::string_view Folder) {
  const win::DWORD error = win::GetLastError();
  const std::string temp = ExcludeTrailingPathDelimiter(ExtractFilePath(Folder));
  if (error == win::kLeadsOutError) throw Exception(WallRefusal(ExtractFilePath(Folder), kUseTheTemporaryFolder));
  // Temp itself gone (moved out whole or removed): the folder is named, never a bare error code.
  if (error == win::ERROR_PATH_NOT_FOUND && !win::DirectoryExists(temp))
    throw Exception(Named(kUseTheTemporaryFolder, BarePath(temp)) +
                    "it is not there: it was moved or removed. Make the folder again, and stop whatever moves it.");
  RaisePathError(Folder);
}

std::string MovedAwayRefusal(std::string_view Folder, std::string_view Purpose, std::string_view Now) {
  const std::string where = Now.empty() ? std::string() : Format(", to %s", {ShownName(Now)});
  return Named(Purpose, BarePath(Folder)) + "it was moved away whole while the run wrote in it" + where +
         ". Stop whatever moves it, and run the setup again.";
}

}  // namespace rt
