/*
 * Checks the download of a revision's data files: the client looks up the revision, asks for its
 * addresses, fetches the archive into a cache and unpacks it into the target folder. The scripted
 * vault counts the requests, which shows what a cached archive saves and that failed downloads
 * leave nothing in the cache.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/locators/VaultInstance.h"
#include "engine/archives/ZipFile.h"
#include "platform/core/files/Files.h"
#include "runtime/files/FileNames.h"
#include "tests/support/MachineRootTest.h"
#include "tests/vault/client/FakeVault.h"
#include "vault/client/ReleaseClient.h"
#include "vault/client/RevisionCache.h"

namespace quenor::vault {
namespace {

class RevisionDataTest : public test::VaultSessionTest {
 protected:
  // Builds a real archive with one file and returns its bytes, ready to be served. The calling
  // test creates C:\work beforehand.
  std::string Zip() {
    WriteFile("C:\\src\\readme.txt", "hello");
    engine::TZipFile::ZipDirectoryContents("C:\\work\\made.zip", "C:\\src");
    return ReadFile("C:\\work\\made.zip");
  }
};

TEST_F(RevisionDataTest, TheArchiveIsCachedAndTheSecondCallAsksNothing) {
  std::filesystem::create_directories(Host("C:\\work"));
  vault.ServeFile("/files/pkg.zip", Zip());
  rt::ComPtr<IEDM_Result> result;
  session->DownloadItemRevisionDataFiles("REV-1", "C:\\out", false, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  EXPECT_EQ(ReadFile("C:\\out\\readme.txt"), "hello");
  // Unpacked files are marked read-only, so code that later changes or replaces them must clear
  // the attribute first.
  EXPECT_NE(win::GetFileAttributes("C:\\out\\readme.txt") & win::FILE_ATTRIBUTE_READONLY, 0u);
  // The cache path is formed from the vault's GUID and the revision's GUID.
  EXPECT_TRUE(win::FileExists(GetRevisionCachePath("V-1", "REV-1")));
  EXPECT_NE(vault.Requests("GetVQZ_ItemRevisions")[0].Body.find("<Filter>GUID = 'REV-1'</Filter>"), std::string::npos);

  const auto addressRequests = vault.Requests("GetVQZ_ItemRevisionDownloadURLs").size();
  // Counts all requests so far. The second download may add exactly two, the pages of the revision
  // lookup, and so no sign-in, address request or archive transfer.
  const auto files = vault.Server.Requests().size();
  session->DownloadItemRevisionDataFiles("REV-1", "C:\\again", false, result);
  EXPECT_TRUE(result->GetSuccess());
  EXPECT_EQ(vault.Requests("GetVQZ_ItemRevisionDownloadURLs").size(), addressRequests);
  EXPECT_EQ(ReadFile("C:\\again\\readme.txt"), "hello");
  // Only the revision lookup went to the server.
  EXPECT_EQ(vault.Server.Requests().size(), files + 2);
}

// An empty archive arrives as a successful reply and fails only when unpacked; it must not stay in
// the cache, or later calls would keep using it. A 404 fails earlier and may leave no partial
// file.
TEST_F(RevisionDataTest, EmptyAndMissingArchives) {
  vault.ServeFile("/files/pkg.zip", "");
  rt::ComPtr<IEDM_Result> empty;
  session->DownloadItemRevisionDataFiles("REV-1", "C:\\out", false, empty);
  EXPECT_EQ(empty->GetMessage(), "Failed to unzip files for item revision Pkg'1-A.1.\nInvalid zip file.");
  EXPECT_FALSE(win::FileExists(GetRevisionCachePath("V-1", "REV-1")));

  vault.Server.On("/files/pkg.zip",
                  [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
  rt::ComPtr<IEDM_Result> missing;
  session->DownloadItemRevisionDataFiles("REV-1", "C:\\out", false, missing);
  EXPECT_TRUE(missing->GetMessage().starts_with("Failed to download files for revision.\n")) << missing->GetMessage();
  const auto folder = Host(rt::ExtractFilePath(GetRevisionCachePath("V-1", "REV-1")));
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  rt::ComPtr<IEDM_Result> nothing;
  // A blank GUID fails with an empty message, so callers must test GetSuccess and not the text.
  session->DownloadItemRevisionDataFiles("", "C:\\out", false, nothing);
  EXPECT_FALSE(nothing->GetSuccess());
  EXPECT_EQ(nothing->GetMessage(), "");
}

}  // namespace
}  // namespace quenor::vault
