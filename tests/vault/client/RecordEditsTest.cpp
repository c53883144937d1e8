/*
 * Drives the add, update, delete and move calls of a releaser session and checks both directions:
 * the operation and records that go out, and the result list made from the reply. Tables pair a
 * SOAP operation with a member pointer, so one loop covers all calls of the same shape. Refused
 * calls are recognised by their message and by a vault that has recorded no request.
 */
#include <gtest/gtest.h>

#include "tests/vault/client/FakeVault.h"
#include "vault/client/ReleaseClient.h"
#include "vault/model/ULBAccess.h"
#include "vault/model/ULBFolder.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBLifeCycle.h"
#include "vault/model/ULBTag.h"

namespace quenor::vault {
namespace {

// Three records, the second refused.
const std::string ThreeResults =
    "<MethodResult><Success>false</Success><Results>"
    "<item><Success>true</Success><GUID>A</GUID></item>"
    "<item><Success>false</Success><Message>Taken</Message><GUID>B</GUID></item>"
    "<item><Success>true</Success><GUID>C</GUID></item></Results></MethodResult>";

// Count new records of class T named G-0, G-1, ...
template <class T>
TEDMObjectList Records(int Count) {
  TEDMObjectList records;
  for (int i = 0; i < Count; ++i) {
    // The clone is held through the general interface, so records of different classes fit into
    // one list and T stays out of the return type.
    rt::ComPtr<IEDM_Object> record = rt::CreateInterfaced<T>()->Clone();
    const std::string guid = "G-" + std::to_string(i);
    // Move records do not offer IEDM_Record, so their GUID is set through their own interface.
    if (auto plain = record.As<IEDM_Record>())
      plain->SetGUID(guid);
    else
      record.Cast<IULB_MoveRecord>()->SetGUID(guid);
    records.push_back(record);
  }
  return records;
}

// The request without the line breaks and indentation between its elements.
std::string Compact(const std::string& Body) {
  // Drops line breaks and the spaces that follow them, up to the next other character; spaces
  // inside a text stay. A break, two spaces and "<item>" become just "<item>".
  std::string compact;
  bool lineStart = false;
  for (char c : Body) {
    if (c == '\n' || c == '\r') lineStart = true;
    else if (!(lineStart && c == ' ')) {
      lineStart = false;
      compact += c;
    }
  }
  return compact;
}

using TEditRecords = void (IEDMS_VaultInstance::*)(const TEDMObjectList*, rt::ComPtr<IEDM_RecordResultList>&);
using TDeleteRecords = void (IEDMS_VaultInstance::*)(std::string_view, rt::ComPtr<IEDM_RecordResultList>&);

class RecordEditsTest : public test::VaultSessionTest {};

TEST_F(RecordEditsTest, EveryEditSendsItsRecordsToItsOperation) {
  struct Case {
    std::string Operation;
    // Each instance of Records has this same signature, whatever its class, so a plain function
    // pointer can hold it.
    TEDMObjectList (*Make)(int);
    TEditRecords Edit;
  };
  using I = IEDMS_VaultInstance;
  // AddItems is not in the table because it takes a second list with the revisions and so has
  // another signature; it is tested further down.
  const Case cases[] = {
      {"AddVQZ_Folders", Records<TULB_Folder>, &I::AddFolders},
      {"AddVQZ_ItemLinks", Records<TULB_ItemLink>, &I::AddItemLinks},
      {"AddVQZ_ItemRevisions", Records<TULB_ItemRevision>, &I::AddItemRevisions},
      {"AddVQZ_LifeCycleDefinitions", Records<TULB_LifeCycleDefinition>, &I::AddLifeCycleDefinitions},
      {"AddVQZ_LifeCycleStateChanges", Records<TULB_LifeCycleStateChange>, &I::AddLifeCycleStateChanges},
      {"AddVQZ_RevisionNamingSchemes", Records<TULB_RevisionNamingScheme>, &I::AddRevisionNamingSchemes},
      {"AddVQZ_TagFamilies", Records<TULB_TagFamily>, &I::AddTagFamilies},
      {"AddVQZ_Tags", Records<TULB_Tag>, &I::AddTags},
      {"AddVQZ_ItemTags", Records<TULB_ItemTag>, &I::AddItemTags},
      {"AssignVQZ_ItemTags", Records<TULB_ItemTag>, &I::AssignItemTags},
      {"UpdateVQZ_Folders", Records<TULB_Folder>, &I::UpdateFolders},
      {"UpdateVQZ_Items", Records<TULB_Item>, &I::UpdateItems},
      {"UpdateVQZ_ItemLinks", Records<TULB_ItemLink>, &I::UpdateItemLinks},
      {"UpdateVQZ_ItemRevisions", Records<TULB_ItemRevision>, &I::UpdateItemRevisions},
      {"UpdateVQZ_LifeCycleDefinitions", Records<TULB_LifeCycleDefinition>, &I::UpdateLifeCycleDefinitions},
      {"UpdateVQZ_RevisionNamingSchemes", Records<TULB_RevisionNamingScheme>, &I::UpdateRevisionNamingSchemes},
      {"UpdateVQZ_TagFamilies", Records<TULB_TagFamily>, &I::UpdateTagFamilies},
      {"UpdateVQZ_Tags", Records<TULB_Tag>, &I::UpdateTags},
  };
  for (const auto& c : cases) {
    vault.Reply(c.Operation, ThreeResults);
    auto records = c.Make(2);
    // None of these operations is meant for a move record. Its presence must not keep the two
    // fitting records from being sent.
    records.push_back(rt::ComPtr<IEDM_Object>(rt::CreateInterfaced<TULB_MoveRecord>().get()));
    rt::ComPtr<IEDM_RecordResultList> result;
    ((*session).*c.Edit)(&records, result);
    // Stops the test unless there is exactly one request, which also makes the index on the next
    // line valid.
    ASSERT_EQ(vault.Requests(c.Operation).size(), 1u) << c.Operation;
    const std::string body = vault.Requests(c.Operation)[0].Body;
    EXPECT_NE(body.find("<GUID>G-0</GUID>"), std::string::npos) << c.Operation;
    EXPECT_NE(body.find("<GUID>G-1</GUID>"), std::string::npos) << c.Operation;
    // The result follows the reply, not the request: it has the three entries of ThreeResults.
    ASSERT_EQ(result->GetRecordCount(), 3) << c.Operation;
    EXPECT_FALSE(result->GetRecord(1)->GetSuccess());
    EXPECT_EQ(result->GetRecord(1)->GetGUID(), "B");
    // Indexes start at 0, so the refused second record is 1. The reply has no message of its own,
    // and the list takes over that of the refused record.
    EXPECT_EQ(result->GetFirstFailedIndex(), 1);
    EXPECT_EQ(result->GetMessage(), "Taken") << c.Operation;
  }
}

TEST_F(RecordEditsTest, DeletionsSendTheNonBlankGUIDs) {
  struct Case {
    std::string Operation;
    TDeleteRecords Delete;
  };
  using I = IEDMS_VaultInstance;
  // The soft deletions take the same arguments and build the same GUID list; only the operation
  // differs.
  const Case cases[] = {
      {"DeleteVQZ_Folders", &I::DeleteFolders},
      {"DeleteVQZ_Items", &I::DeleteItems},
      {"DeleteVQZ_ItemLinks", &I::DeleteItemLinks},
      {"DeleteVQZ_ItemRevisions", &I::DeleteItemRevisions},
      {"DeleteVQZ_LifeCycleDefinitions", &I::DeleteLifeCycleDefinitions},
      {"DeleteVQZ_RevisionNamingSchemes", &I::DeleteRevisionNamingSchemes},
      {"DeleteVQZ_TagFamilies", &I::DeleteTagFamilies},
      {"DeleteVQZ_Tags", &I::DeleteTags},
      {"DeleteVQZ_ItemTags", &I::DeleteItemTags},
      {"SoftDeleteVQZ_Folders", &I::SoftDeleteFolders},
      {"SoftDeleteVQZ_Items", &I::SoftDeleteItems},
  };
  for (const auto& c : cases) {
    vault.Reply(c.Operation, ThreeResults);
    rt::ComPtr<IEDM_RecordResultList> result;
    ((*session).*c.Delete)("|A| |B", result);
    ASSERT_EQ(vault.Requests(c.Operation).size(), 1u) << c.Operation;
    // The expected text spans several elements, so the layout between them has to go first.
    const std::string body = Compact(vault.Requests(c.Operation)[0].Body);
    EXPECT_NE(body.find("<GUIDList><item>A</item><item>B</item></GUIDList>"), std::string::npos)
        << c.Operation << ": " << body;
    // Two GUIDs were sent, but the prepared reply reports on three.
    EXPECT_EQ(result->GetRecordCount(), 3);
  }
}

TEST_F(RecordEditsTest, RefusalsBeforeAnythingIsSent) {
  rt::ComPtr<IEDM_RecordResultList> result;
  auto items = Records<TULB_Item>(2);
  auto revisions = Records<TULB_ItemRevision>(1);
  // Two items against one revision: they are paired by position, so the counts have to agree.
  session->AddItems(&items, &revisions, result);
  EXPECT_EQ(result->GetMessage(), "Count of items and revisions do not match.");
  session->AddItems(&items, nullptr, result);
  // The result variable is used again, so an empty message also shows that the one from the call
  // before is gone.
  EXPECT_EQ(result->GetMessage(), "");
  EXPECT_FALSE(result->GetSuccess());
  auto moves = Records<TULB_MoveRecord>(1);
  session->MoveObjects(&moves, TEDM_ObjectClass::eObjectClass_ItemRevision, result);
  EXPECT_EQ(result->GetMessage(), "Unsupported object type.");
  TEDMObjectList none;
  // An empty list is not sent and does not count as a success; it leaves a failed result without a
  // message.
  session->AddFolders(&none, result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetMessage(), "");
  session->DeleteItems("", result);
  // The server records sign-ins too, so an empty record shows that these calls ended before the
  // session connected.
  EXPECT_TRUE(vault.Server.Requests().empty());

  // The fixture's session may write, so a second vault is made from a parameter text whose entries
  // are separated by "|".
  auto readOnly = rt::CreateInterfaced<TReleaserVault>(
      "QuenorVault", "QuenorVault_ServiceURL=" + vault.VaultUrl() + "|QuenorVault_ReadOnly=True", false);
  // The same call gave "Unsupported object type." above, so the read-only check comes before the
  // check of the class.
  readOnly->MoveObjects(&moves, TEDM_ObjectClass::eObjectClass_ItemRevision, result);
  EXPECT_EQ(result->GetMessage(), "This is a read-only Server.");
  readOnly->DeleteItems("A", result);
  EXPECT_EQ(result->GetMessage(), "This is a read-only Server.");
  EXPECT_TRUE(vault.Server.Requests().empty());
}

TEST_F(RecordEditsTest, ItemsTravelWithTheRevisionOfTheirPositionAndMovesByKind) {
  vault.Reply("AddVQZ_Items", ThreeResults);
  auto items = Records<TULB_Item>(2);
  auto revisions = Records<TULB_ItemRevision>(2);
  // Records gives items and revisions the same GUIDs. With this one renamed, G-1 stands for the
  // second item alone and its revision can be told apart in the body.
  revisions[1].Cast<IULB_ItemRevision>()->SetGUID("REV-OF-SECOND");
  rt::ComPtr<IEDM_RecordResultList> result;
  session->AddItems(&items, &revisions, result);
  const std::string body = vault.Requests("AddVQZ_Items").at(0).Body;
  const auto second = body.find("<GUID>G-1</GUID>");
  ASSERT_NE(second, std::string::npos);
  // Compares positions in the text: the second revision has to come after the second item.
  EXPECT_GT(body.find("REV-OF-SECOND"), second);

  vault.Reply("MoveVQZ_Folders", ThreeResults);
  vault.Reply("MoveVQZ_Items", ThreeResults);
  auto moves = Records<TULB_MoveRecord>(1);
  moves[0].Cast<IULB_MoveRecord>()->SetParentGUID("P");
  // The class argument picks both the operation and the name of the parent element:
  // ParentFolderGUID for folders, FolderGUID for items, from the same move record.
  session->MoveObjects(&moves, TEDM_ObjectClass::eObjectClass_Folder, result);
  EXPECT_NE(vault.Requests("MoveVQZ_Folders").at(0).Body.find("<ParentFolderGUID>P</ParentFolderGUID>"),
            std::string::npos);
  session->MoveObjects(&moves, TEDM_ObjectClass::eObjectClass_Item, result);
  // The opening bracket belongs to the search text; without it "ParentFolderGUID>P" would match as
  // well.
  EXPECT_NE(vault.Requests("MoveVQZ_Items").at(0).Body.find("<FolderGUID>P</FolderGUID>"), std::string::npos);
}

}  // namespace
}  // namespace quenor::vault
