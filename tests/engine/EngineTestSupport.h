#pragma once
// Shared by the tests of the installation engine: fixture products (ZIP packages written with the
// engine's own writer into an offline package folder, and the description that lists them), a recording
// connector that stands in for the wizard, and an engine with a fast clock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/installation/GUIConnector.h"
#include "engine/installation/InstallationManager.h"
#include "engine/locators/OfflineFileLocator.h"
#include "platform/core/files/Files.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine::test {

inline constexpr const char* kOfflineFolder = "C:\\Setup\\Quenor Cache";
inline constexpr const char* kPrograms = "C:\\Program Files\\Quenor Test";

struct FixtureFile {
  // The archive name with its package folder prefix ("Application\\Bin\\a.dll").
  std::string entry;
  std::string content;
  // The size the description gives, when it differs from the content's (deltas).
  std::optional<std::int64_t> describedSize;
};

struct FixturePackage {
  std::string name;
  std::string fileId;
  std::vector<FixtureFile> files;
};

// Writes the package (without files: an empty archive, not written) as "<name>_<fileId>.cache" into the Windows folder and gives its "package" element.
std::string WritePackage(const std::string& folder, const FixturePackage& package);
// A ZIP archive of the entries (name, content) at a Windows path.
void WriteZip(const std::string& fileName, const std::vector<std::pair<std::string, std::string>>& entries);

// An offline product description: settings (product "Quenor Test", folder "Quenor Test", Win64), then
// the body ("features", "components", "packages" elements).
std::string DescriptionXml(const std::string& version, const std::string& body,
                           const std::string& locatorParams = kOfflineFolder);
// One selected feature "Main" with one component per package, the packages written to the offline folder.
std::string ProductXml(const std::string& version, const std::vector<FixturePackage>& packages,
                       const std::string& extraFeatures = {});
// Loads XML text into a description through a file.
void LoadDescription(TInstallationSchema& schema, const std::string& xml,
                     TDescriptionSource source = TDescriptionSource::NewDescription);

// A program image (optional-header magic 0x10B or 0x20B) whose CLR directory is set when asked.
std::string ProgramImage(std::uint16_t magic, bool clr);

// Stands in for the wizard page: records each call and answers questions as told.
class FakeConnector : public rt::TInterfacedObject<IGUIConnector> {
 public:
  void UpdateInstallStatus(std::string_view Status, std::string_view SubStatus) override;
  void UpdateInstallProgress(std::string_view Status, std::string_view SubStatus, std::int64_t Progress) override;
  void UpdateDownloadStatus(std::string_view Status, std::string_view SubStatus) override;
  void UpdateDownloadProgress(std::int64_t Delta) override;
  void ShowError(std::string_view AMessage) override;
  void ConfirmRetry(std::string_view AMessage, bool& Retry, TExtraOption AExtraOption) override;
  // With Unattended: retries by itself while the count lasts, as the wizard does with its UI off.
  void ConfirmRetryUnattended(std::string_view AMessage, bool& Retry, TExtraOption AExtraOption,
                              std::int32_t& RetryCount) override;
  void ShowMessage(std::string_view MessageStr) override;
  void HideMessage() override;

  std::vector<std::string> Calls() const;
  // The calls that start with prefix.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;

  // The answer to a retry question; no by default.
  std::function<bool(std::string_view message)> Answer = [](std::string_view) { return false; };
  bool Unattended = false;
  std::atomic<std::int64_t> DownloadedBytes{0};
  std::atomic<std::int64_t> LastInstallProgress{-1};

 private:
  void Record(std::string call);
  mutable std::mutex lock_;
  std::vector<std::string> calls_;
};

// The offline locator of the fixture folder, which also serves preferences files
// ("C:\Setup\Preferences\<id>.QZVPrf") and lets a test hold or watch each package fetch and extension look-up.
class FixtureLocator : public TOfflineFileLocator {
 public:
  explicit FixtureLocator(std::string_view folders, std::function<void(std::string_view)> onFetch)
      : TOfflineFileLocator(folders), onFetch_(std::move(onFetch)) {}
  rt::ComPtr<IReleasedFile> GetReleasedFile(std::string_view FileId) override {
    if (onFetch_) onFetch_(FileId);
    return TOfflineFileLocator::GetReleasedFile(FileId);
  }
  std::unique_ptr<TProductExtension> GetLastExtension(std::string_view HRID) override {
    auto extension = TOfflineFileLocator::GetLastExtension(HRID);
    if (onFetch_) onFetch_(HRID);
    return extension;
  }
  rt::ComPtr<IReleasedFile> GetPreferences(std::string_view PreferencesId) override {
    std::string fileName = "C:\\Setup\\Preferences\\" + std::string(PreferencesId) + ".QZVPrf";
    return win::FileExists(fileName) ? rt::CreateInterfaced<TReleasedFile>(fileName) : nullptr;
  }

 private:
  std::function<void(std::string_view)> onFetch_;
};

// A fresh machine, the main thread's event loop and an engine whose retry pauses take no time.
class EngineTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads both descriptions (an empty old text leaves the old one unloaded; the old one is read as an
  // installed record) and prepares the installation.
  void Prepare(const std::string& oldXml, const std::string& newXml);
  // Downloads and installs; true when both succeeded.
  bool DownloadAndInstall();
  rt::ComPtr<FakeConnector> Connect();

  std::unique_ptr<TInstallationManager> manager;
  std::uint32_t ticks = 1000;
};

}  // namespace quenor::engine::test
