/*
 * Builds the products that engine tests install and drives the engine through them. Package lists
 * become ZIP archives on disk plus an XML description carrying their sizes and MD5 sums, and that
 * text reaches a schema through a temporary file. The test fixture creates the event loop and the
 * manager, loads the descriptions and prepares, then runs the download to its end before the
 * installation starts. The connector gathers the engine's calls under a lock, so a test can read
 * them while others are still being added.
 */
#include "tests/engine/EngineTestSupport.h"

#include <cstring>

#include "engine/installation/InstallationAnalyzer.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/archives/MD5.h"
#include "engine/archives/ZipFile.h"
#include "platform/app/EventLoop.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"

namespace quenor::engine::test {

namespace {

// Replaces in a single pass over the input, so an ampersand it has just written is not escaped a
// second time. Apostrophes stay as they are, which is enough because the attributes built here use
// double quotes.
std::string XmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

void WriteZip(const std::string& fileName, const std::vector<std::pair<std::string, std::string>>& entries) {
  rt::ForceFolders(rt::ExtractFilePath(fileName));
  TZipFile zip;
  zip.Open(fileName, TZipMode::zmWrite);
  for (const auto& [name, content] : entries) zip.Add(TBytes(content.begin(), content.end()), name);
  zip.Close();
}

// Collects the file elements and totals first, then writes the archive, and only then builds the
// package element, whose size and MD5 are read back from the finished file. Name and file id go
// into the XML unescaped, so they must hold no markup characters. The 22 bytes given for an empty
// package are the length of a ZIP with nothing but its end record.
std::string WritePackage(const std::string& folder, const FixturePackage& package) {
  // A package without files is an empty archive, which is never fetched.
  if (package.files.empty())
    return rt::Format("<package name=\"%s\" fileid=\"%s\" compressedFilesSize=\"22\"/>", {package.name, package.fileId});
  std::string fileName = rt::Path::Combine(folder, package.name + "_" + package.fileId + ".cache");
  std::vector<std::pair<std::string, std::string>> entries;
  std::string files;
  std::int64_t uncompressed = 0;
  for (const auto& file : package.files) {
    entries.emplace_back(file.entry, file.content);
    uncompressed += static_cast<std::int64_t>(file.content.size());
    TFileBase base;
    std::string relative;
    SplitPackageEntryName(file.entry, base, relative);
    // The archive entry keeps the patch extension, while the description lists the path of the
    // file being patched.
    if (IsPatchEntry(relative)) relative.resize(relative.size() - PatchFileExtension.size());
    // Only the file's own element takes the described size. A 10-byte delta described as 500 gives
    // fileSize 500 but adds 10 to the package's uncompressed total.
    std::int64_t size = file.describedSize.value_or(static_cast<std::int64_t>(file.content.size()));
    files += rt::Format("<file base=\"%s\" path=\"%s\" fileSize=\"%d\"/>",
                        {FileBaseToText(base), XmlText(relative), size});
  }
  WriteZip(fileName, entries);
  // The filename attribute differs from the name on disk: package Core with id 7 is stored as
  // Core_7.cache and described as Core.zip.
  return rt::Format(
      "<package name=\"%s\" filename=\"%s.zip\" fileid=\"%s\" uncompressedFilesSize=\"%d\" compressedFilesSize=\"%d\" "
      "md5=\"%s\"><files>%s</files></package>",
      {package.name, package.name, package.fileId, uncompressed, static_cast<std::int64_t>(rt::FileSizeByName(fileName)),
       FileMD5Hex(fileName), files});
}

// Only the locator parameters are escaped. The body is inserted as ready XML and the version as it
// stands.
std::string DescriptionXml(const std::string& version, const std::string& body, const std::string& locatorParams) {
  return rt::Format(
      "<installation><Settings><productName>Quenor Test</productName><productVersion>%s</productVersion>"
      "<productBuild>1</productBuild><productFolder>Quenor Test</productFolder>"
      "<mainExeFileName>QTest.exe</mainExeFileName><locatorType>Offline</locatorType>"
      "<locatorParams>%s</locatorParams><windowsPlatform>x64</windowsPlatform></Settings>%s</installation>",
      {version, XmlText(locatorParams), body});
}

// Has a side effect: the archives are written while the text is built. Packages A and B give
// components A and B, each holding the package of its own name, and both listed under Main. The
// extra features become siblings of Main, not children. The default locator parameters name the
// same folder the archives go to.
std::string ProductXml(const std::string& version, const std::vector<FixturePackage>& packages,
                       const std::string& extraFeatures) {
  std::string featureComponents, components, packageElements;
  for (const auto& package : packages) {
    featureComponents += "<component name=\"" + package.name + "\"/>";
    components += "<component name=\"" + package.name + "\"><packages><package name=\"" + package.name +
                  "\"/></packages></component>";
    packageElements += WritePackage(kOfflineFolder, package);
  }
  return DescriptionXml(version, "<features><feature name=\"Main\" selected=\"true\"><components>" +
                                     featureComponents + "</components></feature>" + extraFeatures +
                                     "</features><components>" + components + "</components><packages>" +
                                     packageElements + "</packages>");
}

void LoadDescription(TInstallationSchema& schema, const std::string& xml, TDescriptionSource source) {
  std::string fileName = rt::NewTempFileName();
  {
    // The block ends the file object's life before the load opens the same name.
    auto file = win::CreateFile(fileName, win::GENERIC_WRITE, 0, win::CREATE_ALWAYS);
    file->Write(xml.data(), xml.size());
  }
  // The temporary file goes on both paths, and a load failure is passed on unchanged, so that
  // tests can check its message.
  try {
    schema.LoadFromFile(fileName, {}, source);
  } catch (...) {
    rt::DeleteFileIfExists(fileName);
    throw;
  }
  rt::DeleteFileIfExists(fileName);
}

// Fills in just a few header fields of a 512-byte image and leaves the rest zero. The signature at
// 64 takes 4 bytes and the file header 20, so the optional header starts at 88. Its size is the
// fixed part plus 16 directories of 8 bytes: 112 + 128 = 240 for 0x20B, 96 + 128 = 224 for other
// magics. The integers are copied in host byte order, which must be little-endian.
std::string ProgramImage(std::uint16_t magic, bool clr) {
  std::string image(512, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  std::uint32_t pe = 64;
  std::memcpy(&image[0x3C], &pe, 4);
  std::memcpy(&image[64], "PE\0\0", 4);
  std::uint16_t optionalSize = magic == 0x20B ? 240 : 224;
  std::memcpy(&image[64 + 20], &optionalSize, 2);
  std::size_t optional = 64 + 24;
  std::memcpy(&image[optional], &magic, 2);
  std::uint32_t fixed = magic == 0x20B ? 112 : 96;
  std::uint32_t count = 16;
  // The directory count is the last field of the fixed part, at 88 + 112 - 4 = 196 for 0x20B and
  // at 180 otherwise.
  std::memcpy(&image[optional + fixed - 4], &count, 4);
  if (clr) {
    // The CLR entry is directory 14, at 88 + 112 + 14 * 8 = 312 for 0x20B. No section is written,
    // so the address leads to nothing inside the image.
    std::uint32_t rva = 0x2008, size = 72;
    std::memcpy(&image[optional + fixed + 14 * 8], &rva, 4);
    std::memcpy(&image[optional + fixed + 14 * 8 + 4], &size, 4);
  }
  return image;
}

void FakeConnector::Record(std::string call) {
  std::lock_guard guard(lock_);
  calls_.push_back(std::move(call));
}

// Returns a copy made under the lock, so the caller can walk it while further calls are recorded.
std::vector<std::string> FakeConnector::Calls() const {
  std::lock_guard guard(lock_);
  return calls_;
}

// Must not take the lock itself: Calls() does, and a std::mutex cannot be locked twice by one
// thread.
std::vector<std::string> FakeConnector::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const auto& call : Calls())
    if (call.starts_with(prefix)) found.push_back(call);
  return found;
}

void FakeConnector::UpdateInstallStatus(std::string_view Status, std::string_view SubStatus) {
  Record(rt::Format("UpdateInstallStatus: %s|%s", {Status, SubStatus}));
}

void FakeConnector::UpdateInstallProgress(std::string_view Status, std::string_view SubStatus, std::int64_t Progress) {
  LastInstallProgress = Progress;
  Record(rt::Format("UpdateInstallProgress: %s|%s|%d", {Status, SubStatus, Progress}));
}

void FakeConnector::UpdateDownloadStatus(std::string_view Status, std::string_view SubStatus) {
  Record(rt::Format("UpdateDownloadStatus: %s|%s", {Status, SubStatus}));
}

// Adds to the running total and records nothing, so download progress never shows up in Calls().
void FakeConnector::UpdateDownloadProgress(std::int64_t Delta) { DownloadedBytes += Delta; }

void FakeConnector::ShowError(std::string_view AMessage) { Record("ShowError: " + std::string(AMessage)); }

// Recorded before it is answered, so the question is listed whatever the answer. Unattended gives
// no without asking Answer.
void FakeConnector::ConfirmRetry(std::string_view AMessage, bool& Retry, TExtraOption AExtraOption) {
  Record(rt::Format("ConfirmRetry(%d): %s", {static_cast<int>(AExtraOption), AMessage}));
  Retry = Unattended ? false : Answer(AMessage);
}

// Recorded under the name ConfirmRetry, as the question goes through it. Unattended with a count
// of 2 says yes twice, leaving 1 and then 0, and says no the third time. Attended, the count stays
// untouched.
void FakeConnector::ConfirmRetryUnattended(std::string_view AMessage, bool& Retry, TExtraOption AExtraOption,
                                           std::int32_t& RetryCount) {
  ConfirmRetry(AMessage, Retry, AExtraOption);
  if (Unattended && RetryCount >= 1 && !Retry) {
    --RetryCount;
    Retry = true;
  }
}

void FakeConnector::ShowMessage(std::string_view MessageStr) { Record("ShowMessage: " + std::string(MessageStr)); }

void FakeConnector::HideMessage() { Record("HideMessage"); }

void EngineTest::SetUp() {
  MachineRootTest::SetUp();
  app::EventLoop::Create();
  manager = std::make_unique<TInstallationManager>();
  // The clock reads the fixture's ticks, so a test moves time by changing that member. Pauses
  // return at once.
  manager->SetTiming({[this] { return ticks; }, [](int) {}});
}

// Undoes SetUp in reverse. Messages still queued when the manager goes are handled while the
// test's machine root exists.
void EngineTest::TearDown() {
  manager.reset();
  app::EventLoop::ProcessMessages();
  MachineRootTest::TearDown();
}

void EngineTest::Prepare(const std::string& oldXml, const std::string& newXml) {
  if (!oldXml.empty()) LoadDescription(manager->SchemaOld(), oldXml, TDescriptionSource::InstalledRecord);
  if (!newXml.empty()) LoadDescription(manager->SchemaNew(), newXml);
  manager->SetTargetLocations(TFileBase::Programs, kPrograms);
  manager->PrepareInstallation();
}

// The installation is started only after the download has ended without failure. A false result
// does not tell which of the two failed.
bool EngineTest::DownloadAndInstall() {
  manager->StartDataDownload();
  manager->WaitForDataDownload();
  if (manager->DataDownloadFailed()) return false;
  manager->StartInstallation();
  manager->WaitForInstallation();
  return !manager->InstallationFailed();
}

// The manager and the test share one connector, so call this before the work whose calls are to be
// seen.
rt::ComPtr<FakeConnector> EngineTest::Connect() {
  auto connector = rt::CreateInterfaced<FakeConnector>();
  manager->SetGUIConnector(connector);
  return connector;
}

}  // namespace quenor::engine::test
