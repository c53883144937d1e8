/*
 * Carries out the public archive calls by bringing folder names into one form and passing the work
 * to the Do methods that an archive kind overrides. Adding walks the disk recursively and hands
 * over one file at a time; extracting by mask first selects entries of Files, then extracts them
 * in list order between DoBeginExtract and DoEndExtract. Either walk stops with false at the first
 * entry that fails, and nothing here undoes what was done before it. FWriteError is emptied when
 * an extraction starts and is left for the overrides to fill.
 */
#include "engine/archives/ArchiveCommon.h"

#include <filesystem>

#include "platform/core/text/DateTime.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/WinPath.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/text/Format.h"

namespace quenor::engine {

namespace {

// The class library's ExpandFileName: a relative name is taken from the current folder.
std::string ExpandFileName(std::string_view FileName) {
  if (win::IsWindowsAbsolutePath(FileName) || FileName.starts_with('\\') || FileName.starts_with('/'))
    return std::string(FileName);
  return rt::Path::Combine(win::ToWindowsPath(std::filesystem::current_path()), std::string(FileName));
}

// A null list matches everything, but a list with no masks in it matches nothing. One matching
// mask is enough.
bool MatchesMaskList(std::string_view Name, TFileMasks FileMasks) {
  if (!FileMasks) return true;
  for (int i = 0; i < FileMasks->Count(); ++i)
    if (win::MatchesMask(Name, FileMasks->Get(i))) return true;
  return false;
}

// The attribute bits a file may have and still be added; a bit outside the set excludes it. The
// folder bit 0x10 is missing: 0x20 & ~0x1EF is 0 and passes, while 0x30 & ~0x1EF leaves 0x10 and
// is skipped.
constexpr win::DWORD kAnyFileButFolders = 0x1EF;

}  // namespace

win::TDateTime TArchiveFile::GetTimeAsDateTime() const {
  return win::FileTimeToDateTime(win::FileTimeToLocalFileTime(Time));
}

bool TArchiveFile::Extract(std::string_view DestinationFolder, bool WithPath) {
  // ExtractFile takes a position in the archive's Files list, so Index must equal the entry's
  // place there.
  return FArchive->ExtractFile(Index, DestinationFolder, WithPath);
}

TArchiveFile& TArchiveFiles::Get(int Index) const {
  // Tested while still signed: the cast below would turn a negative index into a huge one.
  if (Index < 0 || Index >= Count()) throw rt::EListError(rt::Format("List index out of bounds (%d)", {Index}));
  return *FItems[static_cast<std::size_t>(Index)];
}

std::string TArchive::NormalizeFileName(std::string_view FileName) {
  return rt::AddLongPathPrefix(ExpandFileName(FileName));
}

std::string TArchive::NormalizeFolder(std::string_view Folder) {
  std::string folder = NormalizeFileName(Folder);
  // Callers append relative names straight to the result: without the separator "C:\out" and
  // "a.txt" would join to "C:\outa.txt".
  if (!folder.ends_with('\\')) folder += '\\';
  return folder;
}

bool TArchive::CreateArchive(std::string_view FileName) { return DoCreateArchive(NormalizeFileName(FileName)); }

bool TArchive::OpenArchive(std::string_view FileName, std::uint32_t ArIndex) {
  return DoOpenArchive(NormalizeFileName(FileName), ArIndex);
}

void TArchive::CloseArchive() { DoCloseArchive(); }

bool TArchive::AddFile(std::string_view FileName, std::string_view RootFolder, bool WithPath) {
  return DoAddFile(std::string(FileName), NormalizeFolder(RootFolder), WithPath);
}

bool TArchive::AddFiles(TFileMasks FileMasks, std::string_view RootFolder, const TProgressCallback&,
                        bool WithPath) {
  return AddFolder(FileMasks, NormalizeFolder(RootFolder), "", WithPath);
}

bool TArchive::AddFiles(const std::string& FileMask, std::string_view RootFolder,
                        const TProgressCallback& ProgressCallback, bool WithPath) {
  // The list lives only in this call, which is enough because the walk is over before it returns.
  win::TStringList masks{FileMask};
  return AddFiles(&masks, RootFolder, ProgressCallback, WithPath);
}

bool TArchive::AddAllFiles(std::string_view RootFolder, const TProgressCallback& ProgressCallback, bool WithPath) {
  // nullptr chooses the TFileMasks overload, as a pointer conversion ranks before one that builds
  // a std::string.
  return AddFiles(nullptr, RootFolder, ProgressCallback, WithPath);
}

// Sub is empty for the root and otherwise ends with "\", so the parts join without a separator.
// For Sub "a\" the file b.txt is added as "a\b.txt" and the folder c is walked with Sub "a\c\".
bool TArchive::AddFolder(TFileMasks FileMasks, const std::string& RootFolder, const std::string& Sub,
                         bool WithPath) {
  win::FindData data;
  std::string pattern = RootFolder + Sub + "*";
  // Files first, then the folders below, as two listings of the same pattern.
  for (bool folders : {false, true}) {
    auto find = win::FindFirstFile(pattern, data);
    // A listing that cannot start is no failure: it adds nothing and the walk goes on.
    if (!find) continue;
    do {
      if (!folders) {
        if ((data.attributes & ~kAnyFileButFolders) != 0) continue;
        std::string relative = Sub + data.fileName;
        if (MatchesMaskList(relative, FileMasks) && !DoAddFile(relative, RootFolder, WithPath)) return false;
      } else {
        // Entering "." or ".." would list the same folder or its parent again without end.
        if ((data.attributes & win::FILE_ATTRIBUTE_DIRECTORY) == 0 || data.fileName == "." || data.fileName == "..")
          continue;
        std::string relative = Sub + data.fileName + "\\";
        // A folder's own relative name, trailing "\" included, must pass the masks before anything
        // below it is looked at.
        if (MatchesMaskList(relative, FileMasks) && !AddFolder(FileMasks, RootFolder, relative, WithPath))
          return false;
      }
    } while (win::FindNextFile(*find, data));
  }
  return true;
}

bool TArchive::ExtractFile(std::uint32_t FileIndex, std::string_view DestinationFolder, bool WithPath) {
  // A reason left by an earlier extraction must not be taken for this one's.
  FWriteError.clear();
  return DoExtractFile(FileIndex, NormalizeFolder(DestinationFolder), WithPath);
}

bool TArchive::ExtractFiles(TFileMasks FileMasks, std::string_view DestinationFolder,
                            const TProgressCallback& ProgressCallback, bool WithPath) {
  FWriteError.clear();
  std::string folder = NormalizeFolder(DestinationFolder);
  // The selection is complete before the first file is written, because DoBeginExtract needs the
  // whole order and the callback needs the total. Entries of 10 and 30 bytes report 10 of 40, then
  // 40 of 40.
  std::vector<std::uint32_t> selected;
  std::uint64_t progressMax = 0;
  for (int i = 0; i < Files.Count(); ++i) {
    if (!MatchesMaskList(Files[i].Name, FileMasks)) continue;
    selected.push_back(static_cast<std::uint32_t>(i));
    progressMax += Files[i].Size;
  }
  DoBeginExtract(selected);
  // The destructor runs DoEndExtract on every way out below, whether by a return or an exception.
  struct EndExtract {
    TArchive& archive;
    ~EndExtract() { archive.DoEndExtract(); }
  } endExtract{*this};
  std::uint64_t progressPos = 0;
  for (std::uint32_t index : selected) {
    if (!DoExtractFile(index, folder, WithPath)) return false;
    progressPos += Files[static_cast<int>(index)].Size;
    // A false from the callback makes the result false even after the last entry.
    if (ProgressCallback && !ProgressCallback(static_cast<std::int64_t>(progressPos), static_cast<std::int64_t>(progressMax)))
      return false;
  }
  return true;
}

bool TArchive::ExtractFiles(const std::string& FileMask, std::string_view DestinationFolder,
                            const TProgressCallback& ProgressCallback, bool WithPath) {
  win::TStringList masks{FileMask};
  return ExtractFiles(&masks, DestinationFolder, ProgressCallback, WithPath);
}

bool TArchive::ExtractAllFiles(std::string_view DestinationFolder, const TProgressCallback& ProgressCallback,
                               bool WithPath) {
  return ExtractFiles(nullptr, DestinationFolder, ProgressCallback, WithPath);
}

}  // namespace quenor::engine
