#include "engine/installation/RunJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <system_error>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/InPlace.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/RunFolder.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/WinPath.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathContainment.h"
#include "runtime/text/ShownName.h"

namespace quenor::engine {

namespace fs = std::filesystem;

namespace {

// A name about to be made, as earlier builds wrote it before the file.
constexpr std::string_view kFileLine = "file";
// A file's identity, as earlier builds wrote it before its data: such a file is judged by identity alone.
constexpr std::string_view kMadeLine = "made";
// A file's identity with its size and modification time, written once it is whole and before its name.
constexpr std::string_view kWholeLine = "whole";
constexpr std::string_view kDoneLine = "done";
constexpr std::string_view kFolderLine = "folder";

constexpr std::string_view kJournalEnding = ".journal";

fs::path JournalsFolder() { return win::MachineRoot::StateFolder() / "runs"; }

// A name holds any character but the separator: the few that would end a line or the escape are escaped.
std::string Escaped(std::string_view Path) {
  std::string text;
  text.reserve(Path.size());
  for (const char c : Path) {
    if (c == '%') text += "%25";
    else if (c == '\n') text += "%0A";
    else if (c == '\r') text += "%0D";
    else text += c;
  }
  return text;
}

std::string Unescaped(std::string_view Text) {
  static constexpr std::pair<std::string_view, char> kEscapes[] = {{"%25", '%'}, {"%0A", '\n'}, {"%0D", '\r'}};
  std::string path;
  path.reserve(Text.size());
  while (!Text.empty()) {
    const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [&](const auto& e) { return Text.starts_with(e.first); });
    if (escape == std::end(kEscapes)) {
      path += Text.front();
      Text.remove_prefix(1);
    } else {
      path += escape->second;
      Text.remove_prefix(escape->first.size());
    }
  }
  return path;
}

// The field before the next tab, taken off Rest; false when there is no tab.
bool TakeField(std::string_view& Rest, std::string_view& Field) {
  const std::size_t tab = Rest.find('\t');
  if (tab == std::string_view::npos) return false;
  Field = Rest.substr(0, tab);
  Rest.remove_prefix(tab + 1);
  return true;
}

bool ParseNumber(std::string_view Text, std::uint64_t& Value) {
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return error == std::errc() && end == Text.data() + Text.size() && !Text.empty();
}

bool IsBracedGuid(std::string_view ID) {
  static constexpr std::string_view kForm = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  if (ID.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < ID.size(); ++i) {
    const char c = ID[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (kForm[i] == 'X' ? !hex : c != kForm[i]) return false;
  }
  return true;
}

// What the journal knows a file by, of the descriptor, or of the host path when Descriptor is AT_FDCWD
// (a link not followed). Times in nanoseconds; a birth time of 0 where the file system keeps none.
struct TFileStatus {
  win::FileIdentity Identity;
  std::uint64_t Birth = 0, Size = 0, Modified = 0, Changed = 0, Links = 0;
};

std::uint64_t Nanoseconds(const struct statx_timestamp& Time) {
  return static_cast<std::uint64_t>(Time.tv_sec) * 1000000000u + Time.tv_nsec;
}

std::optional<TFileStatus> StatusOf(int Descriptor, const char* HostPath) {
  struct statx status {};
  const int flags = *HostPath ? AT_SYMLINK_NOFOLLOW : AT_EMPTY_PATH;
  if (::statx(Descriptor, HostPath, flags, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) return std::nullopt;
  TFileStatus found;
  found.Identity = {static_cast<std::uint64_t>(makedev(status.stx_dev_major, status.stx_dev_minor)), status.stx_ino};
  if (status.stx_mask & STATX_BTIME) found.Birth = Nanoseconds(status.stx_btime);
  found.Size = status.stx_size;
  found.Modified = Nanoseconds(status.stx_mtime);
  found.Changed = Nanoseconds(status.stx_ctime);
  found.Links = status.stx_nlink;
  return found;
}

std::optional<TFileStatus> StatusAt(std::string_view Path) {
  return StatusOf(AT_FDCWD, win::ToHostPath(Path).c_str());
}


std::string ErrorText() { return std::system_category().message(errno); }

// More than the journal of a build of a hundred thousand files holds: beyond it a journal is not believed.
constexpr std::size_t kMostJournalBytes = std::size_t{64} << 20;

// The journals' folder, open: a folder of the machine's own, private to the user. A link or a file in its
// place goes as what it is, and what a link led to is never entered nor changed. Invalid with errno set
// when it cannot be had.
win::UniqueFd OpenJournalFolder(const fs::path& Folder) {
  const win::UniqueFd state = win::MakeFolderBeneath(Folder.parent_path(), 0755);
  if (!state) return {};
  const std::string name = Folder.filename();
  for (bool replaced = false;; replaced = true) {
    if (!win::MakeFolderIn(state.Get(), name, 0700) && errno != EEXIST) return {};
    win::UniqueFd folder = win::OpenIn(state.Get(), name, O_RDONLY | O_DIRECTORY);
    if (folder) return ::fchmod(folder.Get(), 0700) == 0 ? std::move(folder) : win::UniqueFd();
    if (replaced || (errno != ELOOP && errno != ENOTDIR)) return {};
    rt::Log("Replacing the folder of the runs' journals by a folder of the machine's own: it was a link or a file");
    if (!win::RemoveIn(state.Get(), name)) return {};
  }
}

// Whatever stands at Place in the folder open at Folder: a file, a link as the link it is, a folder whole.
void RemoveFrom(int Folder, const fs::path& Place) {
  const std::string name = Place.filename();
  if (win::RemoveIn(Folder, name) || (errno != EISDIR && errno != EPERM)) return;
  win::RemoveFolderAt(Folder, name);
}

// The journals' folder, open beneath the machine's wall without following a link at its name.
win::UniqueFd OpenJournalsFolderAt(const fs::path& Folder) {
  return win::OpenFolderToChange(Folder, O_RDONLY | O_NOFOLLOW);
}

}  // namespace

fs::path TRunJournal::PlaceOf(std::string_view UniqueID) {
  if (!IsBracedGuid(UniqueID)) return {};
  return JournalsFolder() / (std::string(UniqueID) + std::string(kJournalEnding));
}

std::string TRunJournal::NameOf(const fs::path& Place) { return rt::ShownName(Place.filename().string()); }

TRunJournal::TRunJournal(fs::path Place) : FPlace(std::move(Place)) {
  FFolder = OpenJournalFolder(FPlace.parent_path());
  MakeFile();
}

void TRunJournal::MakeFile() {
  const std::string name = FPlace.filename();
  FFile.Reset();
  // An older journal is never written through: what stands at the place goes, and a new file is made,
  // held while the run lives as a writer holds its temporary.
  for (int attempt = 0; FFolder && attempt < 16 && !FFile; ++attempt) {
    RemoveFrom(FFolder.Get(), FPlace);
    FFile = win::OpenIn(FFolder.Get(), name, O_WRONLY | O_CREAT | O_EXCL | O_APPEND, 0600);
    // A sweep of abandoned journals may have taken it between its making and its lock, and a name given to
    // it meanwhile would show its lines elsewhere: it is written once proved its place's own, and held so.
    if (FFile && (::flock(FFile.Get(), LOCK_EX | LOCK_NB) != 0 ||
                  win::ProveInPlace(FFolder.Get(), name, FFile.Get()) != win::InPlaceFault::None))
      FFile.Reset();
    else if (!FFile && errno != EEXIST)
      break;
  }
  if (!FFile)
    throw rt::Exception("Cannot start the journal of the run " + NameOf(FPlace) + ": " +
                        std::system_category().message(errno));
}

void TRunJournal::Append(const std::string& Line) {
  // A line lost leaves its file to the user rather than to the undoing, which is the safe side.
  const ssize_t written = ::write(FFile.Get(), Line.data(), Line.size());
  if (written != static_cast<ssize_t>(Line.size()))
    throw rt::Exception("Cannot write the journal of the run " + NameOf(FPlace) + ": " +
                        std::system_category().message(errno));
}

void TRunJournal::MadeFile(std::string_view Path, const win::FileIdentity& Identity, int Descriptor) {
  const auto status = Descriptor >= 0 ? StatusOf(Descriptor, "") : StatusAt(Path);
  // Without its size and time the file could not be told from a later one at its inode: it is not named.
  if (!status) throw rt::Exception("Cannot journal the file " + std::string(Path) + ": " + ErrorText());
  Append(std::string(kWholeLine) + '\t' + std::to_string(Identity.device) + '\t' + std::to_string(Identity.inode) +
         '\t' + std::to_string(status->Birth) + '\t' + std::to_string(status->Size) + '\t' +
         std::to_string(status->Modified) + '\t' + Escaped(rt::BarePath(Path)) + '\n');
}

void TRunJournal::FinishedFile(std::string_view Path, const win::FileIdentity& Identity, int Descriptor) {
  const auto status = Descriptor >= 0 ? StatusOf(Descriptor, "") : StatusAt(Path);
  if (!status || status->Identity != Identity) return;
  // Another name of the same data changes its change time when it goes: such a file is held to the rest.
  const std::uint64_t changed = status->Links > 1 ? 0 : status->Changed;
  Append(std::string(kDoneLine) + '\t' + std::to_string(Identity.device) + '\t' + std::to_string(Identity.inode) + '\t' +
         std::to_string(status->Size) + '\t' + std::to_string(status->Modified) + '\t' + std::to_string(changed) +
         '\t' + Escaped(rt::BarePath(Path)) + '\n');
}

void TRunJournal::WillMakeFolder(std::string_view Path) {
  Append(std::string(kFolderLine) + '\t' + Escaped(rt::BarePath(Path)) + '\n');
}

void TRunJournal::Discard() {
  FFile.Reset();
  Remove(FPlace);
}

void TRunJournal::Remove(const fs::path& Place) {
  if (Place.empty()) return;
  const win::UniqueFd folder = OpenJournalsFolderAt(Place.parent_path());
  if (folder) RemoveFrom(folder.Get(), Place);
}

std::vector<fs::path> TRunJournal::RemoveAbandonedEmpty() {
  std::vector<fs::path> removed;
  const fs::path runs = JournalsFolder();
  const win::UniqueFd folder = OpenJournalsFolderAt(runs);
  if (!folder) return removed;
  std::vector<std::string> names;
  if (DIR* listing = ::fdopendir(::dup(folder.Get()))) {
    while (const dirent* entry = ::readdir(listing))
      if (const std::string_view name = entry->d_name;
          name.ends_with(kJournalEnding) && IsBracedGuid(name.substr(0, name.size() - kJournalEnding.size())))
        names.emplace_back(name);
    ::closedir(listing);
  }
  for (const std::string& name : names) {
    const win::UniqueFd file = win::OpenIn(folder.Get(), name, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat held {};
    // A live run holds its journal; one whose run is gone and that names nothing is the run's only trace.
    if (!file || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(file.Get(), &held) != 0 ||
        !S_ISREG(held.st_mode) || held.st_size != 0 || held.st_uid != ::geteuid() ||
        !win::NamesFile(folder.Get(), name.c_str(), held))
      continue;
    if (win::RemoveIn(folder.Get(), name)) removed.push_back(runs / name);
  }
  return removed;
}

std::optional<TJournaledRun> TJournaledRun::Read(const fs::path& Place) {
  if (Place.empty()) return std::nullopt;
  auto refuse = [&](const std::string& Why) {
    rt::LogFmt("Not reading the journal of the run %s: %s", {TRunJournal::NameOf(Place), Why});
    TJournaledRun damaged;
    damaged.FDamaged = true;
    return damaged;
  };
  const win::UniqueFd folder = OpenJournalsFolderAt(Place.parent_path());
  if (!folder && errno == ENOENT) return std::nullopt;
  if (!folder && errno == win::kLeadsOutErrno) return refuse("its folder lies through a link out of the machine");
  if (!folder) return refuse(errno == ELOOP || errno == ENOTDIR ? "its folder is a link or a file" : ErrorText());
  // Not blocking: a pipe at the place opens at once, and is then refused for what it is.
  const win::UniqueFd file = win::OpenIn(folder.Get(), Place.filename(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (!file && errno == ENOENT) return std::nullopt;
  if (!file) return refuse(errno == ELOOP ? "it is a link" : ErrorText());
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return refuse(ErrorText());
  if (!S_ISREG(status.st_mode)) return refuse("it is not a file");
  if (status.st_uid != ::geteuid()) return refuse("it belongs to another user");
  // Read to a byte past the bound, whatever size the status gave: the file may have grown since.
  std::string text(std::min<std::uint64_t>(status.st_size, kMostJournalBytes) + 1, '\0');
  std::size_t got = 0;
  while (got <= kMostJournalBytes) {
    if (got == text.size()) text.resize(std::min(text.size() * 2, kMostJournalBytes + 1));
    const ssize_t read = ::read(file.Get(), text.data() + got, text.size() - got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return refuse(ErrorText());
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  if (got > kMostJournalBytes) return refuse("it is larger than a run's journal can be");
  text.resize(got);
  return Parse(text);
}

TJournaledRun TJournaledRun::Parse(std::string_view Text) {
  TJournaledRun run;
  std::unordered_map<std::string, bool, win::TextHashNoCase, win::TextEqualNoCase> named;
  auto name = [&](std::string Path) {
    if (named.emplace(Path, true).second) run.FFilesNamed.push_back(std::move(Path));
  };
  // What follows the last line break is a line a power cut tore.
  for (std::size_t end; (end = Text.find('\n')) != std::string_view::npos; Text.remove_prefix(end + 1)) {
    std::string_view rest = Text.substr(0, end), kind;
    if (!TakeField(rest, kind) || rest.empty()) continue;
    if (kind == kFileLine) {
      name(Unescaped(rest));
    } else if (kind == kFolderLine) {
      run.FFoldersMade.push_back(Unescaped(rest));
    } else if (kind == kMadeLine || kind == kWholeLine) {
      std::string_view device, inode, birth, size, modified;
      TMade made;
      if (!TakeField(rest, device) || !TakeField(rest, inode) || !TakeField(rest, birth) ||
          !ParseNumber(device, made.Identity.device) || !ParseNumber(inode, made.Identity.inode) ||
          !ParseNumber(birth, made.Birth))
        continue;
      if (kind == kWholeLine) {
        TFinished whole;
        if (!TakeField(rest, size) || !TakeField(rest, modified) || !ParseNumber(size, whole.Size) ||
            !ParseNumber(modified, whole.Modified))
          continue;
        made.Whole = whole;
      }
      if (rest.empty()) continue;
      std::string path = Unescaped(rest);
      run.FMade[path] = made;
      name(std::move(path));
    } else if (kind == kDoneLine) {
      std::string_view device, inode, size, modified, changed;
      win::FileIdentity identity;
      TFinished finished;
      if (!TakeField(rest, device) || !TakeField(rest, inode) || !TakeField(rest, size) ||
          !TakeField(rest, modified) || !TakeField(rest, changed) || rest.empty() ||
          !ParseNumber(device, identity.device) || !ParseNumber(inode, identity.inode) ||
          !ParseNumber(size, finished.Size) || !ParseNumber(modified, finished.Modified) ||
          !ParseNumber(changed, finished.Changed))
        continue;
      std::string path = Unescaped(rest);
      // Only of the file made at that name last: one made again since is being made anew.
      if (const auto made = run.FMade.find(path); made != run.FMade.end() && made->second.Identity == identity)
        made->second.Finished = finished;
      name(std::move(path));
    }
  }
  return run;
}

TJournaledRun::TFound TJournaledRun::Judge(std::string_view Path) const {
  const auto made = FMade.find(rt::BarePath(Path));
  if (made == FMade.end()) return TFound::Other;
  const auto now = StatusAt(Path);
  if (!now || now->Identity != made->second.Identity || (made->second.Birth != 0 && now->Birth != made->second.Birth))
    return TFound::Other;
  // A file named but not closed when the run stopped is held to what it was when whole.
  const auto& known = made->second.Finished ? made->second.Finished : made->second.Whole;
  if (!known) return TFound::Made;
  const TFinished found{now->Size, now->Modified, known->Changed ? now->Changed : 0};
  return found == *known ? TFound::Made : TFound::Changed;
}

bool TJournaledRun::MadeFile(std::string_view Path) const { return Judge(Path) == TFound::Made; }

void TJournaledRun::Undo(const std::vector<TRunFolder>& Folders) const {
  TRunFolders held(Folders);
  for (auto file = FFilesNamed.rbegin(); file != FFilesNamed.rend(); ++file) {
    if (!held.HoldsFile(*file)) continue;
    const win::DWORD attributes = win::GetFileAttributes(*file);
    if (attributes == win::INVALID_FILE_ATTRIBUTES) continue;
    // The journal is input like any file found on disk: a name in it shows only as what it is.
    const std::string shown = rt::ShownName(*file);
    const TFound found = (attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_REPARSE_POINT))
                             ? TFound::Other
                             : Judge(*file);
    if (found != TFound::Made) {
      rt::LogFmt(found == TFound::Changed ? "Leaving %s in place: it changed since the run made it"
                                          : "Leaving %s in place: the run did not make it",
                 {shown});
      continue;
    }
    rt::LogFmt("Deleting file %s", {shown});
    rt::DeleteFileIfExists(*file);
  }
  for (auto folder = FFoldersMade.rbegin(); folder != FFoldersMade.rend(); ++folder) {
    if (!held.HoldsFolder(*folder)) continue;
    const win::DWORD attributes = win::GetFileAttributes(*folder);
    if (attributes == win::INVALID_FILE_ATTRIBUTES) continue;
    const std::string shown = rt::ShownName(*folder);
    if (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT)
      rt::LogFmt("Leaving %s in place: it is a link, not the folder the run made", {shown});
    else if (!(attributes & win::FILE_ATTRIBUTE_DIRECTORY))
      rt::LogFmt("Leaving %s in place: it is a file, not the folder the run made", {shown});
    else if (!rt::IsSafeToDelete(*folder))
      rt::LogFmt("Leaving folder %s in place: it is a special folder", {shown});
    // The system refuses a folder that holds anything, also what another process put there a moment ago.
    else if (win::RemoveDirectory(*folder))
      rt::LogFmt("Deleting directory %s", {shown});
    else if (win::GetLastError() == win::ERROR_DIR_NOT_EMPTY)
      rt::LogFmt("Leaving folder %s in place: it holds files changed or not made by this run", {shown});
    else
      rt::LogFmt("Leaving folder %s in place: %s", {shown, win::SysErrorMessage(win::GetLastError())});
  }
}

}  // namespace quenor::engine
