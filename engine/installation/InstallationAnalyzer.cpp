/*
 * Works out what an install run has to remove, fetch, write and check by comparing the selected
 * content of the old schema with that of the new one. Analyze narrows in stages: schemas give
 * components, components give packages, and packages give files, with extensions matched by HRID
 * in between. Each stage reads lists and totals the earlier ones left in the members, so their
 * order matters. Once an archive is at hand, AnalyzeExtension and CheckInstalledFiles refine the
 * file maps from its entries, under locks. InstalledFilesNotWhole needs no archive and judges the
 * installed files by the two schemas' descriptions.
 */
#include "engine/installation/InstallationAnalyzer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/schema/InstallationFileKeys.h"
#include "engine/archives/MD5.h"
#include "engine/installation/InstallationManager.h"
#include "engine/archives/ZipFile.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/PathError.h"

namespace quenor::engine {

namespace {

// Every walk visits a feature, then its sub-features, also below a feature that is not selected.
void FillComponents(const TInstallationFeatures& features, TInstallationComponents& target) {
  // Returning from the lambda skips this feature's own components only. A component shared by
  // several selected features is added once, and the target owns copies, so deleting from it later
  // leaves the schema as it was.
  features.Enumerate([&](TInstallationFeature& feature) {
    if (!feature.Selected()) return;
    for (const TInstallationComponent* component : feature.Components())
      if (!target.FindByName(component->Name())) target.Add(std::make_unique<TInstallationComponent>(*component));
  });
}

// No selection is looked at here. When a name occurs twice, the first one stays.
void CopyComponents(const TInstallationComponents& components, TInstallationComponents& target) {
  for (const TInstallationComponent* component : components)
    if (!target.FindByName(component->Name())) target.Add(std::make_unique<TInstallationComponent>(*component));
}

// The components an installed or new build has: those of its selected features, or all of them when it
// has no features.
void SelectedComponents(const TInstallationSchema& schema, TInstallationComponents& target) {
  if (schema.Features().Count() == 0)
    CopyComponents(schema.Components(), target);
  else
    FillComponents(schema.Features(), target);
}

// Each listed component is looked up again by name in the schema, and its packages are copied from
// there. One the schema does not list adds nothing, and a package shared by two components is
// added once. The copies matter: AnalyzePackages deletes from the target and overwrites patch data
// in it.
void CollectPackages(const TInstallationComponents& components, const TInstallationSchema& schema,
                     TInstallationPackages& target) {
  for (const TInstallationComponent* listed : components) {
    const TInstallationComponent* component = schema.Components().FindByName(listed->Name());
    if (!component) continue;
    for (const TInstallationPackage* package : component->Packages())
      if (!target.FindByName(package->Name())) target.Add(std::make_unique<TInstallationPackage>(*package));
  }
}

// Extensions come from selected features alone. Unlike SelectedComponents there is no fallback, so
// a schema without features yields none.
void FillExtensions(const TInstallationFeatures& features, TInstallationExtensions& target) {
  features.Enumerate([&](TInstallationFeature& feature) {
    if (!feature.Selected()) return;
    for (const TInstallationExtension* extension : feature.Extensions())
      if (!target.FindByHrid(extension->HRID()))
        target.Add(std::make_unique<TInstallationExtension>(*extension));
  });
}

void LogPackages(std::string_view title, const TInstallationPackages& packages) {
  rt::Log(title);
  if (packages.Count() == 0) rt::Log("  (None)");
  for (const TInstallationPackage* package : packages)
    rt::LogFmt("  %s (FileId: %s, Size: %d)", {package->Name(), package->FileId(), package->CompressedFilesSize()});
}

// Compares instead of subtracting, as a 64-bit difference may not fit the int result. For 500 and
// 200 it gives -1, which puts the 500 first; equal sizes give 0.
int LargestFirst(std::int64_t a, std::int64_t b) { return a > b ? -1 : (a < b ? 1 : 0); }

// A key that is already present gets the new file, so the last one put wins.
void PutFile(TAnalyzerFiles& files, std::string key, std::unique_ptr<TPackageFile> file) {
  files.insert_or_assign(std::move(key), std::move(file));
}

// Sums the files of the described packages that match a listed name. It only sizes the maps before
// filling: duplicate keys or skipped files make the sum too high, which does no harm.
std::size_t FileCount(const TInstallationPackages& listed, const TInstallationPackages& described) {
  std::size_t count = 0;
  for (const TInstallationPackage* package : listed)
    if (const TInstallationPackage* found = described.FindByName(package->Name()))
      count += static_cast<std::size_t>(found->Files().Count());
  return count;
}

// Every file below the folder, those of its sub-folders first, each given as Relative (the folder's own
// relative path) joined to the names below it. Folder links are not entered: what they lead to is not
// the product's, and the files listed here get deleted.
void WalkInstalledFiles(const std::string& Folder, const std::string& Relative,
                        const std::function<void(const std::string& RelativePath)>& OnFile) {
  // The folder is read to its end before any recursion or callback, so its search is over by the
  // time a sub-folder is walked or OnFile runs. A search that finds nothing leaves the list empty
  // and the walk reports no file.
  std::vector<win::FindData> entries;
  win::FindData data;
  for (auto find = win::FindFirstFile(rt::AddLongPathPrefix(rt::Path::Combine(Folder, "*")), data); find;) {
    // Without this test the walk would enter the folder itself and its parent again and again.
    if (data.fileName != "." && data.fileName != "..") entries.push_back(data);
    if (!win::FindNextFile(*find, data)) break;
  }
  for (const auto& entry : entries)
    if ((entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) && !(entry.attributes & win::FILE_ATTRIBUTE_REPARSE_POINT))
      WalkInstalledFiles(rt::Path::Combine(Folder, entry.fileName), rt::Path::Combine(Relative, entry.fileName), OnFile);
  // A link to a file carries no directory attribute and is reported like a file. A link to a
  // folder fits neither loop, so it is neither entered nor reported.
  for (const auto& entry : entries)
    if (!(entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY)) OnFile(rt::Path::Combine(Relative, entry.fileName));
}

// Why the installed file is not the one of this size and CRC-32: empty when it is. Its size is looked at
// first, its content only when that matches and a CRC-32 is known; Digest, given, then gets the content's MD5.
std::string_view HowInstalledFileDiffers(const std::string& Target, std::int64_t Size, std::optional<std::uint32_t> Crc,
                                         TDigest* Digest = nullptr) {
  win::FileAttributeData found;
  if (!win::GetFileAttributesEx(Target, found)) {
    // The error code is read at once, before another system call can replace it. A missing file or
    // folder is an ordinary answer; any other error is raised, because it leaves the file's state
    // unknown.
    const win::DWORD error = win::GetLastError();
    if (error == win::ERROR_FILE_NOT_FOUND || error == win::ERROR_PATH_NOT_FOUND) return "missing";
    rt::RaisePathError(error, Target);
  }
  // The install refuses to write through a link, naming it.
  if (found.attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) return "a link stands in its place";
  // Tested after the link, since a folder link carries both attributes and should be named as a
  // link.
  if (found.attributes & win::FILE_ATTRIBUTE_DIRECTORY) return "a folder stands in its place";
  if (static_cast<std::int64_t>(found.size) != Size) return "its size differs";
  // With Digest given, one read of the file yields both checksums. Digest stays untouched when an
  // earlier test returned or no CRC-32 was passed, so a caller may use it only after an empty
  // answer to a call that passed one.
  if (Crc && (Digest ? FileCrc32AndMD5(Target, *Digest) : FileCrc32(Target)) != *Crc) return "its content differs";
  return {};
}

// The result carries the long path prefix for file calls. Callers strip it with
// RemoveLongPathPrefix before showing the path to anyone.
std::string InstalledPath(TInstallationManager& Manager, TFileBase Base, std::string_view Relative) {
  return rt::AddLongPathPrefix(rt::Path::Combine(Manager.GetTargetLocations(Base), Relative));
}

}  // namespace

// AnalyzePackages resets the totals that AnalyzeExtensions then adds to, so the extensions must
// come second and must not be analysed twice without the packages. With PackagesOnly the
// extensions are still analysed, but the file maps and the put-back state keep what they held.
void TInstallationAnalyzer::Analyze(bool PackagesOnly, bool PredictExtensionsInstallSize) {
  AnalyzeComponents();
  AnalyzePackages();
  AnalyzeExtensions(PredictExtensionsInstallSize);
  if (!PackagesOnly) AnalyzeFiles();
}

// A component both builds have lands in both lists. They are not matched here; AnalyzePackages
// cancels out what is unchanged, package by package.
void TInstallationAnalyzer::AnalyzeComponents() {
  rt::Log("Analyze components");
  FComponentsToAdd.Clear();
  FComponentsToRemove.Clear();
  SelectedComponents(FInstallManager.SchemaOld(), FComponentsToRemove);
  SelectedComponents(FInstallManager.SchemaNew(), FComponentsToAdd);
}

void TInstallationAnalyzer::AnalyzePackages() {
  rt::Log("Analyze packages");
  FPackagesToAdd.Clear();
  FPackagesToRemove.Clear();
  CollectPackages(FComponentsToRemove, FInstallManager.SchemaOld(), FPackagesToRemove);
  CollectPackages(FComponentsToAdd, FInstallManager.SchemaNew(), FPackagesToAdd);

  // Summed before the unchanged packages drop out, so it covers the whole new build, while
  // FTotalInstallSize covers only what is left to install. With A of 100 bytes unchanged and B of
  // 50 new, FTotalSize starts at 150 and FTotalInstallSize at 50.
  FTotalSize = 0;
  for (const TInstallationPackage* package : FPackagesToAdd) FTotalSize += package->UncompressedFilesSize();

  // A package that did not change between the builds is neither removed nor installed again; a run that
  // mends its build checks its files against it.
  FPackagesToCheck.Clear();
  const bool check = FInstallManager.MendsInstalledFiles();
  // The index moves on only when the package stays. After Delete(i) the next package sits at i,
  // and stepping on would skip it.
  for (int i = 0; i < FPackagesToAdd.Count();) {
    const TInstallationPackage* added = FPackagesToAdd[i];
    const TInstallationPackage* removed = FPackagesToRemove.FindByName(added->Name());
    // Unchanged means the same name, compressed size and MD5. A package that differs stays in both
    // lists: its old files become candidates for removal and its new ones get installed.
    if (removed && removed->CompressedFilesSize() == added->CompressedFilesSize() && SameMD5(removed->MD5(), added->MD5())) {
      FPackagesToRemove.Remove(removed);
      if (check && !IsEmptyPackageArchive(added->UncompressedFilesSize(), added->CompressedFilesSize()))
        FPackagesToCheck.Add(std::make_unique<TInstallationPackage>(*added));
      // Comes last because added points into this list: the copy for FPackagesToCheck has to be
      // made while the package still exists.
      FPackagesToAdd.Delete(i);
    } else {
      ++i;
    }
  }

  // Patching has to follow the comparison above, which needs the full package's size and MD5. Only
  // the copies in FPackagesToAdd are changed, so SchemaNew goes on describing the full package.
  const TInstallationPatch& patch = FInstallManager.SchemaPatch();
  if (patch.Loaded()) {
    for (const TPatchPackage* patchPackage : patch.Packages()) {
      TInstallationPackage* package = FPackagesToAdd.FindByName(patchPackage->Name());
      // A patch may cover a package that is unchanged or not selected; there is nothing to patch
      // then.
      if (!package) continue;
      // The patch has to name the same FileId as the full package it replaces. A mismatch ends the
      // analysis with an exception.
      if (package->FileId() != patchPackage->FileId()) throw rt::Exception("Invalid patch package FileId");
      package->SetFileId(patchPackage->PatchId());
      package->SetUncompressedFileSize(patchPackage->UncompressedFilesSize());
      package->SetCompressedFileSize(patchPackage->CompressedFilesSize());
      package->SetMD5(patchPackage->MD5());
    }
  }

  // Counted after patching, so a patched package adds the patch's sizes. If the full package is
  // 100 bytes compressed and its patch 8, the download grows by 8.
  FTotalDownloadSize = 0;
  FTotalInstallSize = 0;
  for (const TInstallationPackage* package : FPackagesToAdd) {
    FTotalDownloadSize += package->CompressedFilesSize();
    FTotalInstallSize += package->UncompressedFilesSize();
  }
  // Fetched too; what they put back counts once it is known.
  for (const TInstallationPackage* package : FPackagesToCheck) FTotalDownloadSize += package->CompressedFilesSize();
  // A patched file is written whole: the space it takes is the described file's, not the delta's.
  // A package that lists no files counts whole in its base.
  FInstallSizePerBase.fill(0);
  // The name is looked up in SchemaNew to get the full description, since the listed copy may
  // carry a patch's sizes by now.
  for (const TInstallationPackage* added : FPackagesToAdd) {
    const TInstallationPackage* package = FInstallManager.SchemaNew().Packages().FindByName(added->Name());
    if (!package || package->Files().Count() == 0) {
      // A package that has no description, or one without a path, counts under Programs.
      const TFileBase base = package && !package->Path().empty() ? package->Base() : TFileBase::Programs;
      FInstallSizePerBase[static_cast<std::size_t>(base)] += (package ? package : added)->UncompressedFilesSize();
      continue;
    }
    // One package can spread over several bases. Files of 30 bytes in Programs and 5 in
    // CommonSettings add 30 to the one and 5 to the other.
    for (const TPackageFile* file : package->Files())
      FInstallSizePerBase[static_cast<std::size_t>(file->Base())] += file->Size();
  }
  FPackagesToAdd.Sort([](const TInstallationPackage* a, const TInstallationPackage* b) {
    return LargestFirst(a->CompressedFilesSize(), b->CompressedFilesSize());
  });
  LogPackages("Packages to remove:", FPackagesToRemove);
  LogPackages("Packages to install:", FPackagesToAdd);
  if (check) LogPackages("Packages to check the installed files against:", FPackagesToCheck);
}

void TInstallationAnalyzer::AnalyzeExtensions(bool PredictExtensionsInstallSize) {
  rt::Log("Analyze extensions");
  FExtensionsToAdd.Clear();
  FExtensionsToRemove.Clear();
  FillExtensions(FInstallManager.SchemaNew().Features(), FExtensionsToAdd);
  FillExtensions(FInstallManager.SchemaOld().Features(), FExtensionsToRemove);
  // The schema's extensions count at twice their compressed size, an estimate in place of an
  // unpacked size. This runs before the additional ones join and before installed ones drop out,
  // so FTotalSize includes the latter and not the former.
  for (const TInstallationExtension* extension : FExtensionsToAdd) FTotalSize += 2 * extension->CompressedFilesSize();

  const TAdditionalExtensions& additional = FInstallManager.AdditionalExtensions();
  for (const auto& [hrid, version] : additional) {
    // An extension the schema already selects keeps its entry and its size. A purely additional
    // one gets an entry with no more than its HRID.
    if (FExtensionsToAdd.FindByHrid(hrid)) continue;
    auto extension = std::make_unique<TInstallationExtension>();
    extension->SetHRID(hrid);
    FExtensionsToAdd.Add(std::move(extension));
  }

  bool reinstall = FInstallManager.ReinstallExistingExtensions();
  // An extension in both lists is never a removal. It stays to be installed only when existing
  // ones are reinstalled; otherwise it is dropped, and the index stays put because the next one
  // moves to i. Only the HRID is compared, so a requested version makes no difference here.
  for (int i = 0; i < FExtensionsToAdd.Count();) {
    const TInstallationExtension* removed = FExtensionsToRemove.FindByHrid(FExtensionsToAdd[i]->HRID());
    if (!removed) {
      ++i;
      continue;
    }
    FExtensionsToRemove.Remove(removed);
    if (reinstall)
      ++i;
    else
      FExtensionsToAdd.Delete(i);
  }

  for (const TInstallationExtension* extension : FExtensionsToAdd) {
    // An extension with no known size still counts a little: size 0 adds 1 to the download and,
    // when predicted, 2 to the install size. One of 500 bytes adds 500 and 1000.
    std::int64_t size = std::max<std::int64_t>(extension->CompressedFilesSize(), 1);
    FTotalDownloadSize += size;
    if (PredictExtensionsInstallSize) {
      FTotalInstallSize += 2 * size;
      FInstallSizePerBase[static_cast<std::size_t>(TFileBase::CommonSettings)] += 2 * size;
    }
  }
  FExtensionsToAdd.Sort([](const TInstallationExtension* a, const TInstallationExtension* b) {
    return LargestFirst(a->CompressedFilesSize(), b->CompressedFilesSize());
  });

  rt::Log("Extensions to remove:");
  if (FExtensionsToRemove.Count() == 0) rt::Log("  (None)");
  for (const TInstallationExtension* extension : FExtensionsToRemove) rt::LogFmt("  %s", {extension->HRID()});
  rt::Log("Extensions to install:");
  if (FExtensionsToAdd.Count() == 0) rt::Log("  (None)");
  for (const TInstallationExtension* extension : FExtensionsToAdd) {
    auto found = additional.find(extension->HRID());
    // An extension that was not asked for additionally, or was asked for without a version, is
    // logged as "latest".
    std::string version = found != additional.end() && !found->second.empty() ? found->second : "latest";
    rt::LogFmt("  %s (Version: %s, ApproxSize: %d)", {extension->HRID(), version, extension->CompressedFilesSize()});
  }
}

// Fills both file maps without taking their locks, so it has to be done before AnalyzeExtension or
// CheckInstalledFiles may run on other threads. It also drops the results of earlier checks.
void TInstallationAnalyzer::AnalyzeFiles() {
  FFilesToAdd.clear();
  FFilesToRemove.clear();
  {
    std::lock_guard guard(FPackagesToPutBackLock);
    FPackagesToPutBack.clear();
    FFilesNotChecked.clear();
  }
  FFilesToPutBack = 0;
  rt::Log("Analyze files");
  FFilesToAdd.reserve(FileCount(FPackagesToAdd, FInstallManager.SchemaNew().Packages()));
  FFilesToRemove.reserve(FileCount(FPackagesToRemove, FInstallManager.SchemaOld().Packages()));
  // The files to write come first because the removal loop below looks them up. They are taken
  // from SchemaNew, so a patched package still lists its files as the build describes them.
  for (const TInstallationPackage* added : FPackagesToAdd) {
    const TInstallationPackage* package = FInstallManager.SchemaNew().Packages().FindByName(added->Name());
    if (!package) continue;
    for (const TPackageFile* file : package->Files())
      PutFile(FFilesToAdd, FileKey(file->Base(), file->Path()), std::make_unique<TPackageFile>(*file));
  }
  for (const TInstallationPackage* removed : FPackagesToRemove) {
    const TInstallationPackage* package = FInstallManager.SchemaOld().Packages().FindByName(removed->Name());
    if (!package) continue;
    if (!package->Path().empty() && !package->HasValidPath()) {
      // Only an installed record written by an older build holds one; the rest of the product still goes.
      rt::LogFmt("Package \"%s\" has the invalid path \"%s\", its folder is left in place",
                 {package->Name(), package->Path()});
      continue;
    }
    // A directory package's folder is shared with whatever a user or another program put there: only the
    // files its record names go, as for any package. Without a file list the record names the folder
    // itself, which is no file the build wrote.
    for (const TPackageFile* file : package->Files()) {
      if (!package->Path().empty() && file->Base() == package->Base() && win::SameText(file->Path(), package->Path()))
        continue;
      // The files to remove get deleted: a listed one must lie inside its base.
      CheckRelativePath(file->Path());
      std::string key = FileKey(file->Base(), file->Path());
      // A path that is about to be written is not also listed for deletion. If a file moves from
      // removed package A to added package B under the same path, only the entry in FFilesToAdd
      // remains.
      if (FFilesToAdd.empty() || !FFilesToAdd.contains(key))
        PutFile(FFilesToRemove, std::move(key), std::make_unique<TPackageFile>(*file));
    }
  }
  for (const TInstallationExtension* extension : FExtensionsToRemove)
    AddExtensionFolderFiles(extension->HRID(), FFilesToRemove);
}

// Lists what is on disk, not what a schema records, so files created after the install are
// included. A missing folder adds nothing. It takes no lock itself: AnalyzeExtension holds that of
// the map while calling it.
void TInstallationAnalyzer::AddExtensionFolderFiles(std::string_view HRID, TAnalyzerFiles& Files) {
  std::string commonSettings = FInstallManager.GetTargetLocations(TFileBase::CommonSettings);
  std::string relativeFolder = ExtensionRelativeFolder(HRID);
  std::string folder = rt::AddLongPathPrefix(rt::Path::Combine(commonSettings, relativeFolder));
  if (!rt::FolderExists(folder)) return;
  WalkInstalledFiles(folder, relativeFolder, [&](const std::string& relative) {
    PutFile(Files, FileKey(TFileBase::CommonSettings, relative),
            std::make_unique<TPackageFile>(TFileBase::CommonSettings, relative));
  });
}

void TInstallationAnalyzer::AnalyzeExtension(const TInstallationExtension& Extension, std::string_view ZipFileName) {
  rt::LogFmt("Analyze extension \"%s\"", {Extension.HRID()});
  {
    // Everything now in the extension's folder is first marked for removal, and the loop below
    // takes back what the archive holds. With a.js and b.js on disk and a.js and c.js in the
    // archive, a.js and c.js get written and b.js gets removed.
    std::lock_guard guard(FFilesToRemove.Lock());
    AddExtensionFolderFiles(Extension.HRID(), FFilesToRemove);
  }
  TZipFile zip;
  zip.Open(ZipFileName, TZipMode::zmRead);
  for (int i = 0; i < zip.FileCount(); ++i) {
    std::string name = zip.GetFileName(i);
    TZipHeader header = zip.GetFileInfo(i);
    if (IsDirectoryEntry(header.ExternalAttributes, name)) continue;
    TFileBase base;
    std::string relative;
    SplitExtensionEntryName(Extension.HRID(), name, base, relative);
    std::string key = FileKey(base, relative);
    {
      // This lock also guards FTotalInstallSize, which CheckInstalledFiles changes under it too.
      // It is released before the other map's lock is taken; the two are never held together here,
      // so they cannot deadlock. The key is copied, not moved, because the erase below still needs
      // it.
      std::lock_guard guard(FFilesToAdd.Lock());
      FFilesToAdd.insert_or_assign(key, std::make_unique<TPackageFile>(base, relative));
      FTotalInstallSize += header.UncompressedSize;
    }
    std::lock_guard guard(FFilesToRemove.Lock());
    FFilesToRemove.erase(key);
  }
}

// The answer rests on CheckInstalledFiles having finished with this package. Before that it is
// false, just as for a package whose files were all found whole.
bool TInstallationAnalyzer::HasFilesToPutBack(const TInstallationPackage& Package) {
  std::lock_guard guard(FPackagesToPutBackLock);
  return FPackagesToPutBack.contains(Package.FileId());
}

void TInstallationAnalyzer::CheckInstalledFiles(const TInstallationPackage& Package, std::string_view ZipFileName) {
  rt::LogFmt("Checking the installed files of package \"%s\"", {Package.Name()});
  const TInstallationPackage* described = FInstallManager.SchemaNew().Packages().FindByName(Package.Name());
  if (!described) return;
  // Only what the description names is installed from a package, and so only that is checked.
  std::unordered_map<std::string, const TPackageFile*, win::TextHashNoCase, win::TextEqualNoCase> files;
  // The map points into SchemaNew's description, which has to stay unchanged while the archive is
  // read. Keys compare without regard to case, so an entry spelt in other case still finds its
  // file.
  for (const TPackageFile* file : described->Files()) files.emplace(FileKey(file->Base(), file->Path()), file);
  TZipFile zip;
  zip.Open(ZipFileName, TZipMode::zmRead);
  int found = 0;
  for (int i = 0; i < zip.FileCount(); ++i) {
    const std::string name = zip.GetFileName(i);
    const TZipHeader header = zip.GetFileInfo(i);
    if (IsDirectoryEntry(header.ExternalAttributes, name)) continue;
    TFileBase base;
    std::string relative;
    SplitPackageEntryName(name, base, relative);
    std::string key = FileKey(base, relative);
    const auto file = files.find(key);
    if (file == files.end() || IsPatchEntry(relative)) continue;
    const std::string target = InstalledPath(FInstallManager, base, relative);
    TDigest digest{};
    // Size and CRC-32 come from the archive's directory, so no entry has to be unpacked for the
    // comparison. An empty answer means both matched and digest was filled.
    const std::string_view differs = HowInstalledFileDiffers(target, header.UncompressedSize, header.CRC32, &digest);
    if (differs.empty()) {
      // Found whole against its package: a description written before the digests were kept gains it.
      FInstallManager.NoteFileDigest(base, relative, digest);
      continue;
    }
    rt::LogFmt("File to put back: %s (%s)", {rt::RemoveLongPathPrefix(target), std::string(differs)});
    ++found;
    std::lock_guard guard(FFilesToAdd.Lock());
    // Queues the file as the description gives it, while the install total grows by the size the
    // archive states. As in AnalyzeExtension, the map's lock covers both changes.
    FFilesToAdd.insert_or_assign(std::move(key), std::make_unique<TPackageFile>(*file->second));
    FTotalInstallSize += header.UncompressedSize;
  }
  // A package with nothing to put back stays out of the set, which is how HasFilesToPutBack tells
  // the two cases apart.
  if (found == 0) return;
  FFilesToPutBack += found;
  std::lock_guard guard(FPackagesToPutBackLock);
  FPackagesToPutBack.insert(Package.FileId());
}

// Returns each file that differs as its path followed by the reason in brackets. A file that has
// the right size but no usable digest is not returned; it goes to FFilesNotChecked instead. A
// package SchemaNew does not describe gives an empty list.
std::vector<std::string> TInstallationAnalyzer::InstalledFilesNotWhole(const TInstallationPackage& Package) {
  std::vector<std::string> differing;
  const TInstallationPackage* described = FInstallManager.SchemaNew().Packages().FindByName(Package.Name());
  if (!described) return differing;
  // The digests are those the installing run wrote down, in the installed description.
  std::unordered_map<std::string, const TPackageFile*, win::TextHashNoCase, win::TextEqualNoCase> recorded;
  if (const TInstallationPackage* installed = FInstallManager.SchemaOld().Packages().FindByName(Package.Name()))
    for (const TPackageFile* file : installed->Files())
      if (file->MD5()) recorded.emplace(FileKey(file->Base(), file->Path()), file);
  std::vector<std::string> notChecked;
  for (const TPackageFile* file : described->Files()) {
    const std::string target = InstalledPath(FInstallManager, file->Base(), file->Path());
    // No CRC-32 is at hand without the archive, so this tests presence, kind and size only. The
    // content is judged below by the recorded MD5.
    std::string_view differs = HowInstalledFileDiffers(target, file->Size(), std::nullopt);
    if (differs.empty()) {
      const auto found = recorded.find(FileKey(file->Base(), file->Path()));
      // A digest counts only if it was recorded for a file of the described size. With 120
      // recorded and 150 described and on disk, the digest belongs to other content, so the file
      // is noted as not checked and not called different.
      if (found == recorded.end() || found->second->Size() != file->Size()) {
        notChecked.push_back(rt::RemoveLongPathPrefix(target));
        rt::LogFmt("File not checked: %s (of the described size; no digest of it was kept)", {notChecked.back()});
      }
      else if (FileMD5(target) != *found->second->MD5())
        differs = "its content differs";
    }
    if (!differs.empty()) differing.push_back(rt::RemoveLongPathPrefix(target) + " (" + std::string(differs) + ")");
  }
  if (!notChecked.empty()) {
    // The paths are gathered locally and added in one go, so the lock is not held while files are
    // read and hashed.
    std::lock_guard guard(FPackagesToPutBackLock);
    FFilesNotChecked.insert(FFilesNotChecked.end(), notChecked.begin(), notChecked.end());
  }
  return differing;
}

std::vector<std::string> TInstallationAnalyzer::FilesNotChecked() {
  std::lock_guard guard(FPackagesToPutBackLock);
  std::vector<std::string> files = FFilesNotChecked;
  // A fetch tried again looks at its files again.
  std::sort(files.begin(), files.end());
  // unique drops only neighbouring duplicates, hence the sort before it. Both work on the copy,
  // and the member keeps its entries as they came.
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

}  // namespace quenor::engine
