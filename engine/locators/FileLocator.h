#pragma once
// The package locator contract: the engine asks a locator for each released file (package archive,
// patch description, extension, preferences file) and gets a local file back. Locators are
// reference-counted and called from several download workers at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/schema/ProductExtension.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/host/Interfaces.h"

namespace quenor::engine {

// A released file's identifier at its locator (a package's "fileid" or "patchid", at the application
// registry a vault item revision GUID).
using TReleasedFileId = std::string;

class IReleasedFile : public rt::IInterface {
 public:
  // The full path of the local file; releasing the interface leaves the file.
  virtual std::string GetFileName() = 0;
};

class IFileLocatorProgress : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{5FE39042-619D-4003-AFDB-457CA7DD17A5}");
  // Bytes of the file being fetched; Cancel set to true asks the locator to stop the transfer.
  virtual void OnProgress(bool& Cancel, std::int64_t Position, std::int64_t Total) = 0;
  // Asked while a fetch waits on its source: true stops it at once, even when no bytes come.
  virtual bool Cancelled() = 0;
};

// Results that are "not found" are null; failures raise.
class IFileLocator : public rt::IInterface {
 public:
  virtual rt::ComPtr<IReleasedFile> GetReleasedFile(std::string_view FileId) = 0;
  // A released file known by name ("Patch-<product>-<old>-<new>").
  virtual rt::ComPtr<IReleasedFile> FindReleasedFile(std::string_view Name) = 0;
  // Empty when unknown.
  virtual TReleasedFileId GetReleasedFileId(std::string_view Name) = 0;
  // New extension records, owned by the caller.
  virtual std::unique_ptr<TProductExtension> GetLastExtension(std::string_view HRID) = 0;
  virtual std::unique_ptr<TProductExtension> GetExtension(std::string_view HRID, std::string_view Version) = 0;
  virtual std::unique_ptr<TProductExtension> GetExtensionByVersionGuid(std::string_view VersionGuid) = 0;
  // The archive of the extension version the record describes.
  virtual rt::ComPtr<IReleasedFile> GetReleasedExtension(const TProductExtension& Extension) = 0;
  virtual rt::ComPtr<IReleasedFile> GetPreferences(std::string_view PreferencesId) = 0;
  virtual bool IsExtensionAvailable(std::string_view HRID) = 0;
  // The sink for progress of the following fetches; null for none.
  virtual void SetProgress(rt::ComPtr<IFileLocatorProgress> Progress) = 0;
  // Tells the source that the build was installed; never fails.
  virtual void TrackInstallation() = 0;
};

// An extension or version the application registry does not know.
class EProductExtensionNotFound : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

class TReleasedFile : public rt::TInterfacedObject<IReleasedFile> {
 public:
  explicit TReleasedFile(std::string FileName) : FFileName(std::move(FileName)) {}
  std::string GetFileName() override { return FFileName; }

 private:
  std::string FFileName;
};

// Identifiers, names and GUIDs from descriptions or servers become file names and masks only through
// this check: no path separators, no wildcards, no ".." and nothing empty. Raises
// "Invalid <What> "<Name>"" otherwise. Returns Name.
std::string_view CheckedLocatorFileName(std::string_view Name, std::string_view What);

}  // namespace quenor::engine
