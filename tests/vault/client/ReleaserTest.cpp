/*
 * Exercises the releaser, which gathers a revision, its links and copies of its files in a work
 * folder, describes them in Release.xml, packs the folder into a zip and uploads it. Some tests
 * drive the releaser step by step: Initialize sets the revision and session, AddFiles and
 * AddItemRevisionLinks fill it, and PrepareXMLInfoAndDataFiles writes the result. Others go
 * through the session's ReleaseItemRevision, which does it all in one call. Much of the checking
 * concerns clean-up, since the work folder may belong to the caller.
 */
#include "vault/client/Releaser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "platform/core/files/Files.h"
#include "runtime/files/ProductFolders.h"
#include "tests/vault/client/FakeVault.h"
#include "tests/webservices/GoldenFile.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBItemRevision.h"

namespace quenor::vault {
namespace {

namespace fs = std::filesystem;

// Tests often pass the result as a temporary through get(), so the pointer is released at the end
// of that statement. The releaser therefore has to keep what it needs from the revision during
// Initialize.
rt::ComPtr<IULB_ItemRevision> Revision(const std::string& guid, const std::string& hrid) {
  rt::ComPtr<IULB_ItemRevision> revision = rt::CreateInterfaced<TULB_ItemRevision>();
  revision->SetGUID(guid);
  revision->SetHRID(hrid);
  return revision;
}

class ReleaserTest : public test::VaultSessionTest {
 protected:
  void SetUp() override {
    VaultSessionTest::SetUp();
    // Keeps the body of each upload and answers in plain text. A refusal goes out with an ordinary
    // HTTP success, so the client has to judge by the text: "OK" is success, anything else is the
    // error message.
    vault.Server.On("/vault/ReleaseItemRevision", [this](const httplib::Request& request, httplib::Response& response) {
      uploads.push_back(request.body);
      response.set_content(refusal.empty() ? "OK" : refusal, "text/plain");
    });
  }

  // Gives the entry names of an uploaded archive as a set, so the order inside the zip does not
  // matter.
  std::set<std::string> Listed(const std::string& body) { return test::ZipNames(Host("C:\\upload.zip"), body); }

  fs::path ReleaseBase() const { return Host(rt::GetLongTempPath()) / "QuenorVault_Release"; }

  std::vector<std::string> uploads;
  std::string refusal;
};

// The revision is checked before the address: the first release has an address but no revision,
// the second a revision but no address. Once the revision is known, even a failed result carries
// its GUID.
TEST_F(ReleaserTest, NothingIsWrittenWithoutARevisionOrAnAddress) {
  TItemRevisionReleaser releaser("C:\\mine");
  auto result = releaser.PrepareXMLInfoAndDataFiles(true);
  EXPECT_EQ(result->GetMessage(), "Invalid item revision.");
  EXPECT_EQ(releaser.PerformRelease("http://127.0.0.1:1/vault", false)->GetMessage(), "Invalid item revision.");
  releaser.Initialize(Revision("REV-1", "R-1").get(), "S");
  result = releaser.PerformRelease("", false);
  EXPECT_EQ(result->GetMessage(), "Invalid server address.");
  EXPECT_EQ(result->GetGUID(), "REV-1");
  // is_empty throws for a missing folder, so this also shows that the folder exists while nothing
  // was written into it.
  EXPECT_TRUE(fs::is_empty(Host("C:\\mine")));
}

// A null list of links is refused, but a list holding something other than a link is accepted, and
// so is a null revision update. The description written afterwards must show no trace of either.
TEST_F(ReleaserTest, LinksAndRevisionsAreTakenAsTheyCome) {
  TItemRevisionReleaser releaser;
  EXPECT_FALSE(releaser.AddItemRevisionLinks(nullptr));
  TEDMObjectList mixed{rt::ComPtr<IEDM_Object>(Revision("X", "Y").get())};
  EXPECT_TRUE(releaser.AddItemRevisionLinks(&mixed));
  EXPECT_TRUE(releaser.UpdateItemRevision(nullptr));
  // The ampersand in the session checks escaping: it has to appear as an entity in the
  // description.
  releaser.Initialize(Revision("REV-1", "R-1").get(), "S&1");
  ASSERT_TRUE(releaser.PrepareXMLInfoAndDataFiles(false)->GetSuccess());
  const std::string xml = ReadFile(releaser.ReleaseXMLFile());
  for (const char* part : {"<ReleaseItemRevision", "encoding=\"utf-8\"", "<ReleaseInfo>",
                           "<ItemRevisionGUID>REV-1</ItemRevisionGUID>", "<SessionHandle>S&amp;1</SessionHandle>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  EXPECT_EQ(xml.find("xsi:type"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<item"), std::string::npos) << xml;
}

TEST_F(ReleaserTest, TheDescriptionHoldsTheRevisionItsLinksAndTheSession) {
  TItemRevisionReleaser releaser("C:\\mine");
  releaser.Initialize(Revision("REV-1", "R-1").get(), "S-1");
  rt::ComPtr<IULB_ItemRevisionLink> link = rt::CreateInterfaced<TULB_ItemRevisionLink>();
  link->SetGUID("L-1");
  link->SetChildItemRevisionGUID("REV-2");
  TEDMObjectList links{link.As<IEDM_Object>()};
  ASSERT_TRUE(releaser.AddItemRevisionLinks(&links));
  ASSERT_TRUE(releaser.UpdateItemRevision(Revision("REV-1", "R-1").get()));
  ASSERT_TRUE(releaser.PrepareXMLInfoAndDataFiles(false)->GetSuccess());
  // The description is compared as a whole with the stored file, so a wanted change to its format
  // needs that file updated too.
  ws::test::ExpectGoldenFile(ReadFile(releaser.ReleaseXMLFile()), std::string(QUENOR_VAULT_DATA) + "/Release.xml");
}

// The folder for the kind is made before the copy is tried, so it remains, empty, when the source
// does not exist.
TEST_F(ReleaserTest, AMissingSourceLeavesAnEmptyKindFolder) {
  TItemRevisionReleaser releaser;
  EXPECT_FALSE(releaser.AddFiles("C:\\nowhere", TULB_ReleasedFileType::eReleasedFileType_BOM));
  EXPECT_TRUE(fs::is_directory(Host(releaser.BasePath() + "\\Files\\BOM")));
}

TEST_F(ReleaserTest, TheWorkFolderIsPrivateAndGoesWithTheReleaser) {
  std::string base;
  {
    TItemRevisionReleaser releaser;
    // The path is copied out because the folder must be looked for again after the releaser, which
    // removes it, is gone.
    base = releaser.BasePath();
    struct stat info {};
    ASSERT_EQ(::stat(Host(base).c_str(), &info), 0);
    // The mask drops the file type bits; what is left must give access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  EXPECT_FALSE(fs::exists(Host(base)));
}

// With a folder given by the caller, destruction removes Release.xml, Files and the zip, but
// neither the folder nor what it held before.
TEST_F(ReleaserTest, ACallersFolderKeepsItsOwnFiles) {
  WriteFile("C:\\mine\\keep.txt", "mine");
  WriteFile("C:\\src\\x", "x");
  {
    TItemRevisionReleaser releaser("C:\\mine");
    releaser.Initialize(Revision("REV-1", "R-1").get(), "S");
    EXPECT_EQ(ReadFile("C:\\mine\\keep.txt"), "mine");
    ASSERT_TRUE(releaser.AddFiles("C:\\src", TULB_ReleasedFileType::eReleasedFileType_Released));
    // Passing true also builds the archive, named after the revision's GUID; with false only the
    // description is needed.
    ASSERT_TRUE(releaser.PrepareXMLInfoAndDataFiles(true)->GetSuccess());
    EXPECT_TRUE(fs::exists(Host("C:\\mine\\REV-1.zip")));
  }
  EXPECT_EQ(ReadFile("C:\\mine\\keep.txt"), "mine");
  for (const char* written : {"Release.xml", "Files", "REV-1.zip"})
    EXPECT_FALSE(fs::exists(Host("C:\\mine") / written)) << written;
}

// The caller's folder already had a "Files" folder: only the copies the releaser wrote go from it.
TEST_F(ReleaserTest, ACallersFilesFolderKeepsWhatTheReleaserDidNotWrite) {
  WriteFile("C:\\src\\x", "x");
  WriteFile("C:\\src\\Sub\\y", "y");
  WriteFile("C:\\Elsewhere\\z", "z");
  // The files lie at three depths: beside the kind folder, inside it, and inside Sub, a subfolder
  // the releaser copies into as well. Removing any of these folders whole would take one of them
  // along.
  const std::vector<std::string> others = {"C:\\mine\\Files\\notes.txt", "C:\\mine\\Files\\Released\\theirs.txt",
                                           "C:\\mine\\Files\\Released\\Sub\\read only.txt"};
  for (const auto& file : others) WriteFile(file, "mine");
  // A clean-up that clears the read-only attribute before deleting would lose this file.
  ASSERT_TRUE(win::SetFileAttributes(others[2], win::FILE_ATTRIBUTE_READONLY));
  // The link leads out of the work folder; a clean-up that followed it would delete z in
  // C:\Elsewhere.
  ASSERT_TRUE(win::CreateSymbolicLink("C:\\mine\\Files\\Released\\Linked", "C:\\Elsewhere", true));
  {
    TItemRevisionReleaser releaser("C:\\mine");
    releaser.Initialize(Revision("REV-1", "R-1").get(), "S");
    ASSERT_TRUE(releaser.AddFiles("C:\\src", TULB_ReleasedFileType::eReleasedFileType_Released));
    // Proves that the copy was there, so that its absence later means it was removed.
    ASSERT_EQ(ReadFile("C:\\mine\\Files\\Released\\Sub\\y"), "y");
  }
  for (const auto& file : others) EXPECT_EQ(ReadFile(file), "mine") << file;
  EXPECT_TRUE(fs::is_symlink(Host("C:\\mine\\Files\\Released\\Linked")));
  EXPECT_EQ(ReadFile("C:\\Elsewhere\\z"), "z");
  for (const char* written : {"C:\\mine\\Files\\Released\\x", "C:\\mine\\Files\\Released\\Sub\\y"})
    EXPECT_FALSE(fs::exists(Host(written))) << written;
}

TEST_F(ReleaserTest, TheRevisionIsReleasedInOneUploadThatNeverHoldsItself) {
  WriteFile("C:\\out\\x", "released");
  TULB_DataFoldersList folders;
  folders.AddSource(TULB_ReleasedFileType::eReleasedFileType_Released, "C:\\out");
  auto revision = Revision("REV-1", "R-1");
  rt::ComPtr<IEDM_RecordResult> result;
  // The second round would show leftovers of the first. The archive is built in the very folder it
  // packs, so its listing must hold only the description and the released file.
  for (int round = 0; round < 2; ++round) {
    session->ReleaseItemRevision(revision.get(), nullptr, &folders, false, result);
    ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  }
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(Listed(uploads[1]), (std::set<std::string>{"Release.xml", "Files/Released/x"}));
  // The shared base folder may be missing or empty, but no work folder may remain in it.
  EXPECT_TRUE(!fs::exists(ReleaseBase()) || fs::is_empty(ReleaseBase()));

  refusal = "Revision is locked.";
  session->ReleaseItemRevision(revision.get(), nullptr, &folders, false, result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetMessage(), "Revision is locked.");
}

// The first source is copied without trouble and the second fails, which must stop the release
// before any upload. The message names the kind that failed, here BOM.
TEST_F(ReleaserTest, AFailedCopyNamesItsKindAndUploadsNothing) {
  WriteFile("C:\\out\\x", "released");
  TULB_DataFoldersList folders;
  folders.AddSource(TULB_ReleasedFileType::eReleasedFileType_Released, "C:\\out");
  folders.AddSource(TULB_ReleasedFileType::eReleasedFileType_BOM, "C:\\missing");
  rt::ComPtr<IEDM_RecordResult> result;
  session->ReleaseItemRevision(Revision("REV-1", "R-1").get(), nullptr, &folders, false, result);
  EXPECT_EQ(result->GetMessage(), "Failed to copy BOM files.");
  EXPECT_TRUE(uploads.empty());
  session->ReleaseItemRevision(nullptr, nullptr, &folders, false, result);
  EXPECT_EQ(result->GetMessage(), "Invalid item revision.");
  EXPECT_TRUE(uploads.empty());
}

}  // namespace
}  // namespace quenor::vault
