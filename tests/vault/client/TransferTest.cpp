/*
 * Checks the file side of the vault client: uploads and downloads against a loopback HTTP server,
 * the local revision cache, unpacking of archives, and the making and removing of the portal's
 * table cache folder. Paths are written in Windows form, and Host turns them into the real ones
 * beneath the test's machine root. The table cache tests depend on call order, because
 * RemoveUnusedPortalTableCache acts on what the preceding CreatePortalTableCache made.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/archives/ZipFile.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/SharedFolder.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/text/StringMD5Hex.h"
#include "tests/support/MachineRootTest.h"
#include "tests/webservices/LoopbackServer.h"
#include "vault/client/OutsideLibraries.h"
#include "vault/client/RevisionCache.h"
#include "vault/client/UploadDownload.h"

namespace quenor::vault {
namespace {

class TransferTest : public quenor::test::MachineRootTest {
 protected:
  void Serve(const std::string& path, int status, const std::string& body) {
    // The handler runs after Serve has returned, so it must hold copies of the status and body,
    // not references.
    server.On(path, [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "text/plain");
    });
  }
  ws::test::LoopbackServer server;
};

TEST_F(TransferTest, AnUploadIsAcceptedOnlyWhenTheServerAnswersOK) {
  WriteFile("C:\\work\\image.png", "picture");
  struct Case {
    int status;
    std::string body;
    bool accepted;
    std::string error;
  };
  // A 200 status is not enough: the body must be the bare "ok", and even "OK" with a line break is
  // refused. The error is the trimmed body, or "Unknown error." when that is empty; with status
  // 500 the status line is reported and "boom" is not.
  const Case cases[] = {
      {200, "ok", true, ""},
      {200, "", false, "Unknown error."},
      {200, "OK\r\n", false, "OK"},
      {200, "  Quota exceeded\n", false, "Quota exceeded"},
      {500, "boom", false, "500 Internal Server Error"},
  };
  for (const auto& [status, body, accepted, error] : cases) {
    Serve("/UploadImage", status, body);
    // The old text must be gone even after an accepted upload, which leaves the message empty.
    std::string message = "old";
    EXPECT_EQ(UploadVaultFile(false, "C:\\work\\image.png", server.Url("/UploadImage"), "", "", {}, 0, message),
              accepted)
        << body;
    EXPECT_EQ(message, error) << body;
  }
  EXPECT_EQ(server.Requests().back().Method, "PUT");
  EXPECT_EQ(server.Requests().back().Body, "picture");
}

TEST_F(TransferTest, AFailedDownloadLeavesNoFile) {
  Serve("/data.zip", 200, "zip bytes");
  std::filesystem::create_directories(Host("C:\\cache"));
  std::string error;
  ASSERT_TRUE(DownloadVaultFile(true, server.Url("/data.zip"), "C:\\cache\\data.zip", "", "", {}, error)) << error;
  EXPECT_EQ(ReadFile("C:\\cache\\data.zip"), "zip bytes");
  EXPECT_FALSE(DownloadVaultFile(false, server.Url("/missing.zip"), "C:\\cache\\missing.zip", "", "", {}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\cache\\missing.zip")));
  // Counting the entries also catches a partial download left under another name, which the check
  // for missing.zip would not see.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host("C:\\cache")), {}), 1);
  EXPECT_EQ(GetVaultHttpBaseURL("http://x/vault"), "http://x/vault");
  EXPECT_TRUE(HttpGetSucceeded(server.Url("/data.zip"), {}));
  EXPECT_FALSE(HttpGetSucceeded(server.Url("/missing.zip"), {}));
}

TEST_F(TransferTest, TheCacheIsPrivateAndKeyedByVaultAndRevision) {
  // The vault's ID enters the path only as an MD5 folder name, while the revision names the
  // archive itself.
  const std::string path = GetRevisionCachePath("VAULT-1", "REV-1");
  EXPECT_EQ(path, rt::GetApplicationDataPath() + "\\QuenorVaultCache\\" + rt::StringMD5Hex("VAULT-1") + "\\REV-1.zip");
  // Takes the path of the archive and makes the folders above it, not the file. The cache root
  // must end up open to its owner alone.
  CreateRevisionCacheFolder(path);
  const auto root = Host(rt::GetApplicationDataPath() + "\\QuenorVaultCache");
  EXPECT_EQ(std::filesystem::status(root).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST_F(TransferTest, ArchivesUnpackReadOnlyAndBadOnesAreDropped) {
  WriteFile("C:\\src\\a.txt", "a");
  WriteFile("C:\\src\\sub\\b.txt", "b");
  std::filesystem::create_directories(Host("C:\\cache"));
  engine::TZipFile::ZipDirectoryContents("C:\\cache\\good.zip", "C:\\src");
  std::string error;
  ASSERT_TRUE(ExtractRevisionArchive("C:\\cache\\good.zip", "C:\\out", error)) << error;
  EXPECT_EQ(ReadFile("C:\\out\\sub\\b.txt"), "b");
  // The read-only mark must reach files at every depth, not just those at the top.
  EXPECT_NE(win::GetFileAttributes("C:\\out\\sub\\b.txt") & win::FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_NE(win::GetFileAttributes("C:\\out\\a.txt") & win::FILE_ATTRIBUTE_READONLY, 0u);

  WriteFile("C:\\cache\\empty.zip", "");
  EXPECT_FALSE(ExtractRevisionArchive("C:\\cache\\empty.zip", "C:\\out2", error));
  EXPECT_EQ(error, "Invalid zip file.");
  // A refused archive is removed from the cache, so it is not found there again. An empty file and
  // one that is not a zip differ only in the message.
  EXPECT_FALSE(win::FileExists("C:\\cache\\empty.zip"));

  WriteFile("C:\\cache\\broken.zip", "not a zip");
  EXPECT_FALSE(ExtractRevisionArchive("C:\\cache\\broken.zip", "C:\\out3", error));
  EXPECT_EQ(error, "Failed to unzip archive");
  EXPECT_FALSE(win::FileExists("C:\\cache\\broken.zip"));

  // An entry that would climb out of the folder is refused and lands nowhere.
  {
    // Unpacked into C:\target\out, the entry "../x" would resolve to C:\target\x, which is the
    // path looked at below.
    engine::TZipFile zip;
    zip.Open("C:\\cache\\evil.zip", engine::TZipMode::zmWrite);
    const std::string evil = "evil";
    zip.Add(engine::TBytes(evil.begin(), evil.end()), "../x");
    zip.Close();
  }
  EXPECT_FALSE(ExtractRevisionArchive("C:\\cache\\evil.zip", "C:\\target\\out", error));
  EXPECT_EQ(error, "Failed to unzip archive");
  EXPECT_FALSE(win::FileExists("C:\\target\\x"));

  // A missing archive returns false and leaves the error text as it was, so a caller cannot rely
  // on that text being set.
  error = "kept";
  EXPECT_FALSE(ExtractRevisionArchive("C:\\cache\\none.zip", "C:\\out4", error));
  EXPECT_EQ(error, "kept");
}

TEST_F(TransferTest, PortalTableCacheIsMadeAgain) {
  CreatePortalTableCache();
  EXPECT_TRUE(win::DirectoryExists(rt::GetPortalTableCachePath()));
  // With the folder gone, the second call must make it again, so having run once may not turn it
  // into a no-op.
  std::filesystem::remove_all(Host(rt::GetPortalTableCachePath()));
  CreatePortalTableCache();
  EXPECT_TRUE(win::DirectoryExists(rt::GetPortalTableCachePath()));
  EXPECT_FALSE(GetEDMS_QZVServerManager());
  EXPECT_FALSE(GetPortal());
}

TEST_F(TransferTest, TheCacheFoldersAStartMadeGoAtTheEndWhenNothingWasPutThere) {
  const std::string data = rt::GetCommonAppDataPath() + rt::GetApplicationPreferenceLocation();
  const std::string cache = data + "\\PortalTableCache";
  auto exists = [&](const std::string& path) { return std::filesystem::exists(Host(path)); };
  // Clearing the whole data folder first means that the start has to make both it and the cache
  // folder in it.
  std::filesystem::remove_all(Host(data));

  CreatePortalTableCache();
  ASSERT_TRUE(exists(cache));
  RemoveUnusedPortalTableCache();
  // Both folders made by the start go, the cache and its parent, but the common application data
  // folder above them stays.
  EXPECT_FALSE(exists(data));
  EXPECT_TRUE(exists(rt::GetCommonAppDataPath()));

  CreatePortalTableCache();
  WriteFile(cache + "\\table.dat", "kept");
  RemoveUnusedPortalTableCache();
  EXPECT_EQ(ReadFile(cache + "\\table.dat"), "kept");

  // One that was there before the start is not the run's to take.
  std::filesystem::remove(Host(cache + "\\table.dat"));
  // The folder is empty but already exists, so this start makes nothing and the removal after it
  // must leave the folder alone.
  CreatePortalTableCache();
  RemoveUnusedPortalTableCache();
  EXPECT_TRUE(exists(cache));
}

// Two installers started together: one's end takes the empty folders it made away just as the other's
// start makes the cache folder in them, and one's end finds the other still holding the folder.
TEST_F(TransferTest, TheCacheFolderOutlastsAnotherRunAtOnce) {
  const std::string data = rt::GetCommonAppDataPath() + rt::GetApplicationPreferenceLocation();
  const std::string cache = data + "\\PortalTableCache";
  std::filesystem::remove_all(Host(data));

  bool taken = false;
  // Plays the other run's part just before the cache folder is created. Removing the parent works
  // only while it is empty, and taken stops it from happening again, so a second attempt can
  // succeed.
  win::SetBeforeCreateDirectoryHook([&](std::string_view path) {
    if (!taken && path.ends_with("\\PortalTableCache")) taken = std::filesystem::remove(Host(data));
  });
  EXPECT_EQ(CreatePortalTableCache(), "");
  // The hook refers to locals of this test and must be cleared before they go.
  win::SetBeforeCreateDirectoryHook({});
  // Without this check the test could pass although the parent was never removed.
  EXPECT_TRUE(taken);
  ASSERT_TRUE(win::DirectoryExists(cache));

  // The hold lasts as long as this variable, which therefore has to outlive the removal below. The
  // cache folder is empty, so only the hold keeps it.
  win::UniqueFd otherRun = win::HoldSharedFolder(cache);
  ASSERT_TRUE(otherRun);
  RemoveUnusedPortalTableCache();
  EXPECT_TRUE(win::DirectoryExists(cache));
}

// What keeps the cache folder from being had keeps no run from going on: the start goes on without it, saying
// which folder and why, and makes nothing where it leads out of the machine.
TEST_F(TransferTest, ACacheFolderThatCannotBeHadIsGoneWithout) {
  const std::string data = rt::GetCommonAppDataPath() + rt::GetApplicationPreferenceLocation();
  const std::string cache = data + "\\PortalTableCache";
  const auto outside = Outside() / "cache";
  std::filesystem::create_directories(outside);
  // Place is where the obstacle goes, Plant puts it there, and Reason is the end of the expected
  // message.
  struct TCase {
    std::string Place;
    std::function<void(const std::filesystem::path&)> Plant;
    std::string Reason;
  };
  // Obstacles are placed at the cache folder, its parent and the common application data folder.
  // Most links point at nothing, so they must be recognised as links without being followed. In
  // the last case the target exists, and the message names the place outside that the cache would
  // have reached.
  const TCase cases[] = {
      {cache, [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, cache + " is no folder"},
      {cache, [](const auto& at) { std::ofstream(at) << "x"; }, cache + " is no folder"},
      {cache, [](const auto& at) { std::filesystem::create_directory_symlink("/nonexistent/cache", at); }, cache + " is a link"},
      {data, [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, data + " is no folder"},
      {data, [](const auto& at) { std::filesystem::create_directory_symlink(at.parent_path() / "Elsewhere", at); },
       data + " is a link"},
      {rt::GetCommonAppDataPath(), [&](const auto& at) { std::filesystem::create_directory_symlink(outside, at); },
       "it leads out of the machine, to " + (outside / rt::GetApplicationPreferenceLocation().substr(1) / "PortalTableCache").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Place);
    std::filesystem::remove_all(Host(data));
    const auto place = Host(c.Place);
    // Whatever already stands at the place is moved aside and put back at the end of the round,
    // since later cases need the common application data folder intact.
    if (std::filesystem::exists(place)) std::filesystem::rename(place, place.string() + ".aside");
    std::filesystem::create_directories(place.parent_path());
    c.Plant(place);
    EXPECT_EQ(CreatePortalTableCache(), "Going on without the portal's table cache \"" + cache + "\": " + c.Reason + ".");
    // After a start that got no folder, the removal must leave everything as it is, including the
    // directory outside.
    RemoveUnusedPortalTableCache();
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    // Removes the planted link itself and not its target, so the outside directory is still there
    // afterwards.
    std::filesystem::remove(place);
    if (std::filesystem::exists(place.string() + ".aside")) std::filesystem::rename(place.string() + ".aside", place);
  }
}

}  // namespace
}  // namespace quenor::vault
