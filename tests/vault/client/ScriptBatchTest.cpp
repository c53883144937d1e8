/*
 * Exercises a script batch from queuing operations to reading the server's reply, against a fake
 * vault reached over HTTP. Operations queued on a script land in atomic groups of commands, which
 * the tests inspect in memory or send through the script's uploader interface or the session. Both
 * script endpoints record what arrives in puts and answer with reply, so the bytes sent can be
 * compared with the script's work folder. When a test drives the uploader itself, PrepareForUpload
 * has to come before Upload, because it writes the file that Upload looks for. When the session
 * runs the script, the test makes neither call.
 */
#include "vault/client/QuenorVaultServerSideScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "runtime/files/PathText.h"
#include "runtime/files/ProductFolders.h"
#include "tests/vault/client/FakeVault.h"
#include "tests/webservices/GoldenFile.h"
#include "vault/client/ScriptReply.h"
#include "vault/client/UploadDownload.h"
#include "vault/model/ULBFolder.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBItemRevision.h"
#include "webservices/xml/XMLDocument.h"

namespace quenor::vault {
namespace {

namespace fs = std::filesystem;

// Builds a record of model type T with the given GUID and the same text plus "-H" as its HRID, so
// "F-1" gets "F-1-H". A caller that writes *Record<T>(...) inline holds its own reference only
// until the end of that statement.
template <class T>
rt::ComPtr<T> Record(const std::string& guid) {
  auto record = rt::CreateInterfaced<T>();
  auto face = record.template As<IEDM_Record>();
  face->SetGUID(guid);
  face->SetHRID(guid + "-H");
  return record;
}

// Operation and record (or GUID) count of every command, group by group.
std::vector<std::string> Layout(const TQuenorVaultServerSideScript& script) {
  std::vector<std::string> layout;
  for (const auto& group : script.Groups()) {
    layout.push_back("[" + group->HRID() + "]");
    for (const auto& command : group->Commands()) {
      // A count of 0 means either that no cast matched or that the matching command holds nothing.
      // The casts are tried independently, so if a command ever matched two of them, the later
      // count would win.
      std::size_t count = 0;
      if (auto* common = dynamic_cast<TScriptCommandCommon*>(command.get())) count = common->Objects().size();
      if (auto* deletion = dynamic_cast<TScriptCommandDeleteByGUID*>(command.get())) count = deletion->GUIDs().size();
      if (auto* release = dynamic_cast<TScriptCommandReleaseItemRevision*>(command.get())) count = release->Items().size();
      layout.push_back(command->OpCode() + " " + std::to_string(count));
    }
  }
  return layout;
}

// The text a parsed copy of the document writes, so that layout does not count.
std::string AsXML(const std::string& text) {
  ws::TXMLDocument document;
  document.SetValue(text);
  return document.Value();
}

// Adds the two script endpoints to the vault session fixture. Googletest builds a new fixture
// object for each test, so puts starts empty and a changed reply or script does not carry over.
class ScriptBatchTest : public test::VaultSessionTest {
 protected:
  void SetUp() override {
    VaultSessionTest::SetUp();
    // One handler serves both endpoints and gives the same answer; the recorded Path is what tells
    // a synchronous run from an asynchronous one.
    for (const std::string endpoint : {"ExecuteScript", "ExecuteScriptAsync"})
      vault.Server.On("/vault/" + endpoint, [this](const httplib::Request& request, httplib::Response& response) {
        // The HTTP library answers on threads of its own, so appending is guarded. The tests read
        // puts without the lock, and do so only after the call that sent the request has returned.
        std::lock_guard guard(lock);
        // The server takes a multipart body apart: the parts' contents are kept.
        std::vector<std::string> parts;
        // The library keeps the parts in a map sorted by part name, so Parts follows that order
        // and not the order of sending. "ExecuteScript.xml" comes before "a.bin" because capitals
        // sort before small letters.
        for (const auto& entry : request.files) parts.push_back(entry.second.content);
        puts.push_back({request.path, request.get_param_value("SessionID"), request.get_header_value("Content-Type"),
                        request.body, parts});
        response.set_content(reply, "text/xml");
      });
    script = rt::CreateInterfaced<TQuenorVaultServerSideScript>();
  }

  // One request as the server saw it. SessionID is the query parameter after URL decoding, so it
  // compares directly with a plain handle. Body holds the raw archive of an ordinary upload, and
  // Parts stays empty unless the request was multipart.
  struct Put {
    std::string Path, SessionID, ContentType, Body;
    std::vector<std::string> Parts;
  };
  std::mutex lock;
  std::vector<Put> puts;
  // Answers with one group holding one AddVQZ_Folders command and two results. The first result's
  // GUID, f-1, differs only in case from the F-1 a test adds; the second, NEW, names nothing that
  // the tests register.
  std::string reply =
      "<ExecuteScriptResult><Success>true</Success><TaskGUID>T-9</TaskGUID><AtomicGroups><item>"
      "<Success>true</Success><HRID>Vault Atomic Group Operation 1</HRID><Commands><item>"
      "<Operation>AddVQZ_Folders</Operation><MethodResult><Success>true</Success><Results>"
      "<item><Success>true</Success><GUID>f-1</GUID></item><item><Success>true</Success><GUID>NEW</GUID></item>"
      "</Results></MethodResult></item></Commands></item></AtomicGroups></ExecuteScriptResult>";
  rt::ComPtr<TQuenorVaultServerSideScript> script;
};

// An operation joins the latest command only if it is of the same kind and in the same group;
// otherwise a new command opens. Earlier commands are not reopened, which keeps the operations in
// the order they were queued.
TEST_F(ScriptBatchTest, OperationsGatherIntoCommandsAndGroups) {
  // One script to build and the exact lines Layout must give for it; name only labels a failure.
  struct Case {
    const char* name;
    std::function<void(IEDM_Script&)> build;
    std::vector<std::string> layout;
  };
  const std::vector<Case> cases{
      {"consecutive operations of one kind share a command",
       [](IEDM_Script& s) {
         // Three folders open and fill the first command, the item opens a second, and F-4 opens a
         // third instead of going back to the first: counts 3, 1, 1. The item and its revision are
         // passed together and count as one.
         for (const char* guid : {"F-1", "F-2", "F-3"}) s.AddFolder(*Record<TULB_Folder>(guid));
         s.AddItem(*Record<TULB_Item>("I-1"), *Record<TULB_ItemRevision>("R-1"));
         s.AddFolder(*Record<TULB_Folder>("F-4"));
       },
       {"[Vault Atomic Group Operation 1]", "AddVQZ_Folders 3", "AddVQZ_Items 1", "AddVQZ_Folders 1"}},
      {"named groups",
       [](IEDM_Script& s) {
         s.BeginAtomicGroup("G1");
         s.DeleteFolder("F-1");
         s.DeleteFolder("F-2");
         // F-3 is deleted by the same operation as F-2, but the new group ends the gathering, so
         // it gets a command of its own under G2.
         s.BeginAtomicGroup("G2");
         s.DeleteFolder("F-3");
       },
       {"[G1]", "DeleteVQZ_Folders 2", "[G2]", "DeleteVQZ_Folders 1"}},
      {"model updates never gather, empty GUIDs are dropped",
       [](IEDM_Script& s) {
         // Both update calls carry the same operation code and still stay two commands. Of the
         // three deletions the empty GUID is dropped, while the repeated I-1 is kept, which leaves
         // a count of 2.
         s.UpdateModelToLatest("M-1");
         s.UpdateModelToLatestEx("M-1", true);
         s.DeleteItem("");
         s.DeleteItem("I-1");
         s.DeleteItem("I-1");
       },
       {"[Vault Atomic Group Operation 1]", "UpdateModelToLatest 0", "UpdateModelToLatest 0", "DeleteVQZ_Items 2"}},
      {"tags without the tag interface are skipped",
       [](IEDM_Script& s) {
         // A folder record does not offer the tag interface, so it is left out, but the command
         // itself is still added with nothing in it. A skipped object therefore does not cancel
         // the operation.
         s.AssignItemTags(TEDMObjectList{Record<TULB_Folder>("F-1").template As<IEDM_Object>()});
         s.UpdateItemRevision(*Record<TULB_ItemRevision>("R-1"));
       },
       {"[Vault Atomic Group Operation 1]", "AssignVQZ_ItemTags 0", "UpdateVQZ_ItemRevisions 1"}},
  };
  for (const Case& c : cases) {
    // Each case needs a script of its own. Several cases expect the default name "Vault Atomic
    // Group Operation 1", which holds only because the numbering begins again with every script.
    auto fresh = rt::CreateInterfaced<TQuenorVaultServerSideScript>();
    c.build(*fresh);
    EXPECT_EQ(Layout(*fresh), c.layout) << c.name;
  }
  script->BeginAtomicGroup("G1");
  EXPECT_EQ(script->GetAtomicGroupCount(), 1);
  EXPECT_EQ(script->GetAtomicGroupHRID(0), "G1");
  // With one group only index 0 is valid. An index past the end or below zero gives empty text and
  // raises nothing.
  EXPECT_EQ(script->GetAtomicGroupHRID(1), "");
  EXPECT_EQ(script->GetAtomicGroupHRID(-1), "");
}

// Deleting an item registers AbC-1 as an item, so adding a folder under abc-1 afterwards leaves
// that kind alone. GUIDs are compared without regard to case, and an empty GUID is not found even
// after a call that tries to register it.
TEST_F(ScriptBatchTest, TheFirstKindRegisteredForAGUIDStays) {
  script->DeleteItem("AbC-1");
  script->AddFolder(*Record<TULB_Folder>("abc-1"));
  script->RegisterGUID("", IULB_Folder::Iid);
  rt::IID kind{};
  ASSERT_TRUE(script->FindGUIDKind("ABC-1", kind));
  EXPECT_EQ(kind, IULB_Item::Iid);
  EXPECT_FALSE(script->FindGUIDKind("", kind));
  EXPECT_FALSE(script->FindGUIDKind("other", kind));
  // The mapper is another interface of the same script object, so it must answer from the same
  // registrations.
  auto mapper = rt::ComPtr<IEDM_Script>(script.get()).As<IScriptGUIDMapper>();
  ASSERT_TRUE(mapper);
  EXPECT_TRUE(mapper->FindGUIDKind("abc-1", kind));
}

// Releases the same revision twice in one script. The first release may use the folder REV-1; the
// second must get a different one, or the files of the two would mix.
TEST_F(ScriptBatchTest, ReleasedRevisionsGetDataFoldersOfTheirOwn) {
  WriteFile("C:\\out\\x.pdf", "pdf");
  WriteFile("C:\\tree\\a\\b.txt", "b");
  auto revision = Record<TULB_ItemRevision>("REV-1");
  TULB_DataFoldersList single;
  single.AddSource(TULB_ReleasedFileType::eReleasedFileType_Released, "C:\\out\\x.pdf");
  TULB_DataFoldersList tree;
  tree.AddSource(TULB_ReleasedFileType::eReleasedFileType_Design, "C:\\tree");
  script->ReleaseItemRevision(revision.get(), nullptr, &single, "first");
  script->ReleaseItemRevision(revision.get(), nullptr, &tree, "second");
  // Without a revision there is nothing to release, so this call adds no entry and the count below
  // stays at 2.
  script->ReleaseItemRevision(nullptr, nullptr, &tree, "nothing");
  // The releases gather like other operations, so both sit in the first command of the first
  // group.
  auto* release = dynamic_cast<TScriptCommandReleaseItemRevision*>(script->Groups()[0]->Commands()[0].get());
  ASSERT_TRUE(release);
  ASSERT_EQ(release->Items().size(), 2u);
  // A single source file makes the data folder name the file itself, below the revision and the
  // released type. A source directory, as in the second release, gives only the folder.
  EXPECT_EQ(release->Items()[0]->DataFolder(), "REV-1\\Released\\x.pdf");
  const std::string second = release->Items()[1]->DataFolder();
  // The substitute name is the prefix "RelItemRev_" of 11 characters plus 8 more, 19 in all. The
  // tail is not compared, only its length.
  EXPECT_EQ(second.size(), 19u) << second;
  EXPECT_EQ(second.rfind("RelItemRev_", 0), 0u) << second;
  // The sources are copied during ReleaseItemRevision, so they can be read here before any upload
  // is prepared. The inner path a\b.txt survives below the type folder Design.
  EXPECT_EQ(ReadFile(script->BaseDataPath() + "\\REV-1\\Released\\x.pdf"), "pdf");
  EXPECT_EQ(ReadFile(script->BaseDataPath() + "\\" + second + "\\Design\\a\\b.txt"), "b");
}

// A missing source raises an error that names it, and the script must look as if the call had not
// happened: Layout returns no group line at all, and the work folder is left empty.
TEST_F(ScriptBatchTest, AReleaseWhoseCopyFailsIsNotAdded) {
  TULB_DataFoldersList folders;
  folders.AddSource(TULB_ReleasedFileType::eReleasedFileType_BOM, "C:\\missing");
  const std::string message = test::MessageOf(
      [&] { script->ReleaseItemRevision(Record<TULB_ItemRevision>("REV-1").get(), nullptr, &folders, ""); });
  EXPECT_NE(message.find("C:\\missing"), std::string::npos) << message;
  EXPECT_TRUE(Layout(*script).empty());
  EXPECT_TRUE(fs::is_empty(Host(script->BaseDataPath())));
}

TEST_F(ScriptBatchTest, TheWorkFolderIsPrivateAndGoesWithTheScript) {
  const std::string folder = script->BaseDataPath();
  EXPECT_EQ(folder.rfind(rt::IncludeTrailingBackslash(rt::GetLongTempPath()) + "QuenorVault_Script\\", 0), 0u);
  struct stat info {};
  ASSERT_EQ(::stat(Host(folder).c_str(), &info), 0);
  // The mask keeps only the permission bits, and 0700 lets the owner alone read, write or enter
  // the folder.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The uploader is taken before the script is let go and stays referenced afterwards. Holding it
  // must not keep the work folder on disk.
  auto uploader = rt::ComPtr<IEDM_Script>(script.get()).As<IScriptUploader>();
  script.Reset();
  EXPECT_FALSE(fs::exists(Host(folder)));
  // An uploader kept past its script has nothing to send.
  EXPECT_FALSE(uploader->PrepareForUpload("S"));
  EXPECT_EQ(uploader->Upload("", false, vault.VaultUrl(), false)->GetMessage(), "ZIP script file not found.");
}

// Sends every kind of content together: plain records, a release with links, and a copied file.
// The "&" in the note also makes the XML writer escape text.
TEST_F(ScriptBatchTest, FoldersAnItemAndAReleaseTravelAsOneArchive) {
  WriteFile("C:\\out\\x", "released");
  TULB_DataFoldersList folders;
  folders.AddSource(TULB_ReleasedFileType::eReleasedFileType_Released, "C:\\out");
  auto link = Record<TULB_ItemRevisionLink>("L-1");
  TEDMObjectList links{link.As<IEDM_Object>()};
  for (const char* guid : {"F-1", "F-2", "F-3"}) script->AddFolder(*Record<TULB_Folder>(guid));
  script->AddItem(*Record<TULB_Item>("I-1"), *Record<TULB_ItemRevision>("R-1"));
  script->ReleaseItemRevision(Record<TULB_ItemRevision>("REV-1").get(), &links, &folders, "Note & more");

  rt::ComPtr<IEDM_ScriptResult> result;
  // The same script is sent twice, and the second request is the one examined. Were anything left
  // over from the first round packed again, such as its archive, the set of names below would have
  // more than two entries.
  for (int round = 0; round < 2; ++round) {
    session->ExecuteScript("", script.get(), false, result);
    ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  }
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[1].Path, "/vault/ExecuteScript");
  // This upload is not multipart, so the request body is the archive itself. Entry names use
  // forward slashes, although the script's own data folders are written with backslashes.
  EXPECT_EQ(test::ZipNames(Host("C:\\got.zip"), puts[1].Body),
            (std::set<std::string>{"ExecuteScript.xml", "REV-1/Released/x"}));
  const std::string xml = ReadFile(script->BaseDataPath() + "\\ExecuteScript.xml");
  ws::test::ExpectGoldenFile(AsXML(xml), std::string(QUENOR_VAULT_DATA) + "/ExecuteScript.xml");

  // Each command result is labelled with the kind its GUID named in the script.
  auto command = result->GetAtomicGroup(0)->GetCommand(0);
  EXPECT_EQ(command->GetObjectType(), IULB_Folder::Iid);
  // The reply's second GUID, NEW, was not registered by any operation, so its command result
  // carries the null kind. The first, f-1, was matched to F-1 in spite of its case.
  EXPECT_EQ(result->GetAtomicGroup(0)->GetCommand(1)->GetObjectType(), win::GUID_NULL);
}

TEST_F(ScriptBatchTest, AnAsynchronousRunNamesTheSessionInTheAddressAndItsTaskIsAskedUnconnected) {
  script->DeleteFolder("F-1");
  auto uploader = rt::ComPtr<IEDM_Script>(script.get()).As<IScriptUploader>();
  // Nothing has been prepared yet, so the upload fails before it contacts the server, and puts
  // stays empty.
  EXPECT_EQ(uploader->Upload("", false, vault.VaultUrl(), true)->GetMessage(), "ZIP script file not found.");
  EXPECT_TRUE(puts.empty());
  // The handle contains "&", "=" and a space, which would split or alter a query string if sent as
  // they are. It arrives unchanged only when it is escaped. The vault address below ends in a
  // slash, which must not be doubled in the request path.
  ASSERT_TRUE(uploader->PrepareForUpload("S&1=x y"));
  auto result = uploader->Upload("", false, vault.VaultUrl() + "/", true);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].Path, "/vault/ExecuteScriptAsync");
  EXPECT_EQ(puts[0].SessionID, "S&1=x y");
  EXPECT_EQ(result->GetTaskGUID(), "T-9");

  session->ExecuteScriptAsync("Caption", script.get(), false, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  // Run through the session, the script travels under the session's own handle, not the one given
  // to PrepareForUpload above.
  EXPECT_EQ(puts.back().SessionID, session->GetSessionHandle());
  vault.Reply("GetVQZ_AsyncScriptTask", "<MethodResult><GUID>T-9</GUID><Status>atsWorking</Status></MethodResult>");
  rt::ComPtr<IEDM_AsyncScriptTask> task;
  rt::ComPtr<IEDM_Result> outcome;
  session->GetAsyncScriptTask(result->GetTaskGUID(), task, outcome);
  ASSERT_TRUE(outcome->GetSuccess()) << outcome->GetMessage();
  EXPECT_EQ(task->GetStatus(), TAsyncTaskStatus::atsWorking);
}

// Compares the prepared body byte for byte, then checks that a server can take it apart again.
TEST_F(ScriptBatchTest, AMultipartBodyIsByteExact) {
  script->DeleteFolder("F-1");
  // The explicit length of 4 is needed because the text contains a zero byte; without it the
  // string would end after "A".
  WriteFile(script->BaseDataPath() + "\\sub\\a.bin", std::string("A\0\r\n", 4));
  auto uploader = rt::ComPtr<IEDM_Script>(script.get()).As<IScriptUploader>();
  EXPECT_EQ(uploader->GetMultipartBoundary().size(), 36u);
  // Both settings come before PrepareForUpload, because that call already writes the complete
  // body, boundary included, to Data.txt.
  uploader->SetMultipart(true);
  uploader->SetMultipartBoundary("BOUND");
  ASSERT_TRUE(uploader->PrepareForUpload("S-1"));
  const std::string xml = ReadFile(script->BaseDataPath() + "\\ExecuteScript.xml");
  // In each part, name is the bare file name, filename is the path relative to the work folder,
  // and filesize counts the content without the line break that follows it. The script's XML comes
  // first, and the last boundary ends in two more dashes.
  const std::string expected = "--BOUND\r\n"
                               "Content-Disposition: form-data; name=\"ExecuteScript.xml\"; "
                               "filename=\"ExecuteScript.xml\"; filesize=" + std::to_string(xml.size()) + "\r\n"
                               "Content-Type: application/octet-stream\r\n\r\n" + xml + "\r\n"
                               "--BOUND\r\n"
                               "Content-Disposition: form-data; name=\"a.bin\"; filename=\"sub\\a.bin\"; filesize=4\r\n"
                               "Content-Type: application/octet-stream\r\n\r\n" + std::string("A\0\r\n", 4) + "\r\n"
                               "--BOUND--\r\n";
  EXPECT_EQ(ReadFile(script->BaseDataPath() + "\\Data.txt"), expected);
  // A second preparation never packs the first body into the second.
  ASSERT_TRUE(uploader->PrepareForUpload("S-1"));
  EXPECT_EQ(ReadFile(script->BaseDataPath() + "\\Data.txt"), expected);

  auto result = uploader->Upload("", true, vault.VaultUrl(), false);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  ASSERT_EQ(puts.size(), 1u);
  // The contents come back without the line breaks that frame them, so a.bin keeps its own
  // trailing CR LF and nothing more.
  EXPECT_EQ(puts[0].Parts, (std::vector<std::string>{xml, std::string("A\0\r\n", 4)}));
  EXPECT_EQ(puts[0].ContentType, "multipart/form-data; boundary=\"BOUND\"");

  // A quote would end the filename value early, and a CR or LF would end the header line. Such a
  // name must raise an error whose message contains it.
  for (const char* name : {"a\"b", "a\rb", "a\nb"}) {
    const std::string message =
        test::MessageOf([&] { MakeMultipartBody("C:\\w", {std::string("C:\\w\\") + name}, "B"); });
    EXPECT_NE(message.find(name), std::string::npos) << message;
  }
}

TEST_F(ScriptBatchTest, RepliesBecomeGroupAndCommandResults) {
  // Success is true only for the word "true" in any case, so "TRUE" passes and "yes" does not. The
  // empty last item still counts as a group, which makes two.
  auto parsed = ParseScriptReply(
      "<R><Success>TRUE</Success><Message>m</Message><AtomicGroups>"
      "<item><Success>yes</Success><Message>g</Message><HRID>G1</HRID><Commands>"
      "<item><Operation>DeleteVQZ_Items</Operation><MethodResult><Success>false</Success><Message>list says</Message>"
      "<Results><item><Success>false</Success><Message>first</Message><GUID>A</GUID></item>"
      "<item><Success>false</Success><GUID>B</GUID></item></Results></MethodResult></item>"
      "<item><Operation>AddVQZ_Folders</Operation><MethodResult><Success>true</Success><Message>none</Message>"
      "</MethodResult></item>"
      "<item><Operation>Ignored</Operation></item>"
      "</Commands></item><item/></AtomicGroups></R>");
  EXPECT_TRUE(parsed->GetSuccess());
  EXPECT_EQ(parsed->GetMessage(), "m");
  ASSERT_EQ(parsed->GetAtomicGroupCount(), 2);
  auto group = parsed->GetAtomicGroup(0);
  EXPECT_FALSE(group->GetSuccess());
  EXPECT_EQ(group->GetHRID(), "G1");
  struct Expected {
    const char* operation;
    const char* guid;
    bool success;
    const char* message;
  };
  // Command results are flattened to one entry per result item: the deletion gives two, the folder
  // command without results gives one with an empty GUID, and the command without a MethodResult
  // gives none. B has no message of its own and takes "list says" from its MethodResult.
  const std::vector<Expected> expected{{"DeleteVQZ_Items", "A", false, "first"},
                                       {"DeleteVQZ_Items", "B", false, "list says"},
                                       {"AddVQZ_Folders", "", true, "none"}};
  ASSERT_EQ(group->GetCommandCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < group->GetCommandCount(); ++i) {
    auto command = group->GetCommand(i);
    EXPECT_EQ(command->GetOperation(), expected[i].operation) << i;
    EXPECT_EQ(command->GetGUID(), expected[i].guid) << i;
    EXPECT_EQ(command->GetSuccess(), expected[i].success) << i;
    EXPECT_EQ(command->GetMessage(), expected[i].message) << i;
  }
  // A reply with no Success element reads as a failure, not as an error.
  EXPECT_FALSE(ParseScriptReply("<R/>")->GetSuccess());
}

TEST_F(ScriptBatchTest, FailedUploadsComeBackAsMessages) {
  script->DeleteFolder("F-1");
  rt::ComPtr<IEDM_ScriptResult> result;
  // Registering the path again has to replace the fixture's handler, otherwise the successful
  // reply would still be served.
  vault.Server.On("/vault/ExecuteScript", [](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
  });
  session->ExecuteScript("", script.get(), false, result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_NE(result->GetMessage().find("Internal Server Error"), std::string::npos) << result->GetMessage();

  // A missing script fails with an empty message. The result variable still holds the previous
  // failure when it is passed in, so the empty text also shows that it was replaced.
  session->ExecuteScript("", nullptr, false, result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetMessage(), "");
}

}  // namespace
}  // namespace quenor::vault
