/*
 * Checks the conversions between model records and the wire objects of ::vault::proxy, in both
 * directions. A test fills a record on one side, runs a Convert or Assign function and compares
 * the fields on the other side; outgoing results are interface pointers, so WireOf opens them
 * before their plain fields can be read. Much of the checking is about where the two directions
 * differ: child lists that are left out when sending but read as whole trees when receiving, and
 * fields that stay behind both ways. The tests share no state, so the order of steps matters only
 * within a test.
 */
#include <gtest/gtest.h>

#include "vault/model/FolderConverters.h"
#include "vault/model/ItemConverters.h"
#include "vault/model/LifeCycleConverters.h"
#include "vault/model/UserConverters.h"
#include "tests/vault/model/NewObject.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

using test::New;

// Rewraps a typed wire pointer as the base interface, which lets typed records go into a
// TVaultInterfaceList.
template <class W>
rt::ComPtr<wire::IVQZ_AbstractObject> Entry(const rt::ComPtr<W>& Record) {
  return rt::ComPtr<wire::IVQZ_AbstractObject>(Record.get());
}

TEST(RecordConvertersTest, LifeCycleDefinitionsTravelWithTheirStagesAndManagementText) {
  auto definition = New<IULB_LifeCycleDefinition, TULB_LifeCycleDefinition>();
  // Structured is chosen because a new definition starts as Simple; a converter that lost this
  // field would show up as Simple on the way back.
  definition->SetLifeCycleManagement(TULB_LifeCycleManagement::eLifeCycleManagement_Structured);
  // Levels 0 and 1 and indexes 0 to 2 differ from one another, so the checks below can tell a
  // wrong order from a wrong count.
  for (int s = 0; s < 2; ++s) {
    auto stage = New<IULB_LifeCycleStage, TULB_LifeCycleStage>();
    stage->SetLevel(s);
    for (int i = 0; i < 3; ++i) {
      auto state = New<IULB_LifeCycleState, TULB_LifeCycleState>();
      state->SetIndex(i);
      stage->AddState(state);
    }
    definition->AddStage(stage);
  }
  auto sent = ConvertToVQZ_LifeCycleDefinition(*definition);
  const auto& fields = wire::WireOf<wire::TVQZ_LifeCycleDefinition>(sent);
  EXPECT_EQ(fields.fLifeCycleManagement, "Structured");
  ASSERT_EQ(fields.fStages.size(), 2u);
  // The model's level travels as fStageIndex, so the second stage, made with s = 1, must arrive as
  // 1 together with its three states.
  EXPECT_EQ(wire::WireOf<wire::TVQZ_LifeCycleStage>(fields.fStages[1]).fStageIndex, 1);
  EXPECT_EQ(wire::WireOf<wire::TVQZ_LifeCycleStage>(fields.fStages[1]).fStates.size(), 3u);

  auto back = ConvertToULB_LifeCycleDefinition(fields);
  EXPECT_EQ(back->GetLifeCycleManagement(), TULB_LifeCycleManagement::eLifeCycleManagement_Structured);
  ASSERT_EQ(back->GetStageCount(), 2);
  EXPECT_EQ(back->GetStage(0)->GetState(2)->GetIndex(), 2);
  // Sending writes "Structured", but reading must also take the lower-case spelling. An empty text
  // must give Simple instead of failing.
  for (const char* text : {"structured", ""}) {
    wire::TVQZ_LifeCycleDefinition received;
    received.fLifeCycleManagement = text;
    // 15 is 8 + 4 + 2 + 1, one bit for each of the four rights checked below. Later tests pin two
    // of them: 8 alone gives delete, and 9 gives read and delete.
    received.fAccessRights = 15;
    auto model = ConvertToULB_LifeCycleDefinition(received);
    EXPECT_EQ(model->GetLifeCycleManagement(), *text ? TULB_LifeCycleManagement::eLifeCycleManagement_Structured
                                                     : TULB_LifeCycleManagement::eLifeCycleManagement_Simple);
    EXPECT_TRUE(model->GetCanRead() && model->GetCanUpdate() && model->GetCanCreate() && model->GetCanDelete());
  }
}

TEST(RecordConvertersTest, StateChangesNeverCarryTheirHRIDAndTagsTravelAlone) {
  auto change = New<IULB_LifeCycleStateChange, TULB_LifeCycleStateChange>();
  change->SetHRID("Release 1");
  change->SetNote("done");
  auto sent = ConvertToVQZ_LifeCycleStateChange(*change);
  const auto& fields = wire::WireOf<wire::TVQZ_LifeCycleStateChange>(sent);
  // The HRID stays behind while the note is sent, so reading the same fields back has no "Release
  // 1" to restore.
  EXPECT_EQ(fields.fHRID, "");
  EXPECT_EQ(fields.fNote, "done");
  EXPECT_EQ(ConvertToULB_LifeCycleStateChange(fields)->GetHRID(), "");

  auto tag = New<IULB_Tag, TULB_Tag>();
  tag->AddSubTag(New<IULB_Tag, TULB_Tag>());
  tag->AddSubTag(New<IULB_Tag, TULB_Tag>());
  auto sentTag = ConvertToVQZ_Tag(*tag);
  // Sending a tag does not descend: the two subtags must be missing from the wire list. Reading,
  // checked next, does descend.
  EXPECT_TRUE(wire::WireOf<wire::TVQZ_Tag>(sentTag).fSubTags.empty());
  // The chain is built from the inside out, T-2 in middle and middle in outer. Finding T-2 two
  // levels down shows that reading recurses beyond the direct children.
  auto inner = wire::New<wire::TVQZ_Tag>();
  inner->fGUID = "T-2";
  auto middle = wire::New<wire::TVQZ_Tag>();
  middle->fSubTags.push_back(rt::ComPtr<wire::IVQZ_Tag>(inner.get()));
  wire::TVQZ_Tag outer;
  outer.fSubTags.push_back(rt::ComPtr<wire::IVQZ_Tag>(middle.get()));
  EXPECT_EQ(ConvertToULB_Tag(outer)->GetSubTag(0)->GetSubTag(0)->GetGUID(), "T-2");
}

TEST(RecordConvertersTest, ItemsLeaveTheirDescriptionAndSendTheirOwnParametersOnly) {
  auto item = New<IULB_Item, TULB_Item>();
  item->SetGUID("I-1");
  item->SetDescription("not sent");
  item->SetParameter("Width", "5");
  item->SetParameter("Height", "7");
  wire::TVQZ_Item dest;
  // The destination starts with a description and one parameter of its own, to show what the
  // assignment leaves alone and what it replaces.
  dest.fDescription = "initial";
  dest.fItemParameters.push_back(rt::ComPtr<wire::IVQZ_ItemParameter>(wire::New<wire::TVQZ_ItemParameter>().get()));
  AssignToVQZ_Item(*item, dest);
  EXPECT_EQ(dest.fDescription, "initial");
  // The parameter list is replaced, not extended: one old entry and two from the item would
  // otherwise make three.
  ASSERT_EQ(dest.fItemParameters.size(), 2u);
  const auto& width = wire::WireOf<wire::TVQZ_ItemParameter>(dest.fItemParameters[0]);
  EXPECT_EQ(width.fHRID, "Width");
  // SetParameter was given just a name and a value; the converter adds the GUID of the owning item
  // to the wire parameter.
  EXPECT_EQ(width.fItemGUID, "I-1");

  wire::TVQZ_Item received;
  received.fDescription = "ignored";
  // 9 is 8 + 1, delete and read, so update must come out false although a new item allows it.
  received.fAccessRights = 9;
  received.fRevisions.push_back(rt::ComPtr<wire::IVQZ_ItemRevision>(wire::New<wire::TVQZ_ItemRevision>().get()));
  // A null entry in the list must be skipped: two entries go in and one revision comes out.
  received.fRevisions.push_back(nullptr);
  received.fItemParameters.push_back(rt::ComPtr<wire::IVQZ_ItemParameter>(wire::New<wire::TVQZ_ItemParameter>().get()));
  auto model = ConvertToULB_Item(received);
  EXPECT_EQ(model->GetDescription(), "");
  EXPECT_EQ(model->GetItemRevisions().size(), 1u);
  EXPECT_EQ(model->GetParameterCount(), 1);
  EXPECT_TRUE(model->GetCanRead() && model->GetCanDelete());
  EXPECT_FALSE(model->GetCanUpdate());

  auto link = New<IULB_ItemLink, TULB_ItemLink>();
  link->SetParameter("Kind", "x");
  link->SetParameter("Order", "1");
  // Links follow the opposite rule from items: their parameters are appended to what the
  // destination holds, so 1 + 2 gives 3.
  wire::TVQZ_ItemLink sentLink;
  sentLink.fLinkParameters.push_back(
      rt::ComPtr<wire::IVQZ_ItemLinkParameter>(wire::New<wire::TVQZ_ItemLinkParameter>().get()));
  AssignToVQZ_ItemLink(*link, sentLink);
  EXPECT_EQ(sentLink.fLinkParameters.size(), 3u);
}

TEST(RecordConvertersTest, ParameterRecordsComponentsAndWhereUsedFromTheWire) {
  wire::TVQZ_ItemParameter parameter;
  parameter.fHRID = "Width";
  parameter.fItemGUID = "I-1";
  parameter.fParameterValue = "5";
  auto record = ConvertToULB_ItemParameter(parameter);
  EXPECT_EQ(record->GetHRID(), "Width");
  EXPECT_EQ(record->GetItemGUID(), "I-1");

  wire::TVQZ_Component component;
  // FRevision is already there on a fresh component, so the GUID is written into it in place
  // instead of a new revision being assigned.
  wire::WireOf<wire::TVQZ_ItemRevision>(component.FRevision).fGUID = "REV-C";
  for (int i = 0; i < 3; ++i)
    component.FSymbols.push_back(rt::ComPtr<wire::IVQZ_ItemRevision>(wire::New<wire::TVQZ_ItemRevision>().get()));
  auto model = ConvertToULB_Component(component);
  EXPECT_EQ(model->GetRevision()->GetGUID(), "REV-C");
  EXPECT_EQ(model->GetSymbols()->size(), 3u);

  wire::TVQZ_WhereUsedRelation relation;
  relation.FChildRevisionGuid = "C";
  relation.FParentRevisionGuid = "P";
  auto used = ConvertToULB_WhereUsedRelation(relation);
  // Joining both GUIDs checks them in one go; swapped fields would give "PC".
  EXPECT_EQ(used->GetChildRevisionGuid() + used->GetParentRevisionGuid(), "CP");
}

TEST(RecordConvertersTest, OnlyKnownTypesAreReadInWireOrder) {
  struct Case {
    std::string GUID;
    bool Kept;
  };
  // Lower-case and upper-case spellings are both kept, while the same GUID in braces is refused,
  // so the text has to match without the braces.
  const Case cases[] = {
      {"cb3c11c4-e317-11df-b822-12313f0024a2", true},
      {"{CB3C11C4-E317-11DF-B822-12313F0024A2}", false},
      {"", false},
      {"563CF1D7-BC13-4252-B278-28F6135636BC", true},
      {"00000000-0000-0000-0000-000000000000", false},
  };
  wire::TVaultInterfaceList types;
  for (const auto& c : cases) {
    auto type = wire::New<wire::TVQZ_ContentType>();
    type->fGUID = c.GUID;
    types.push_back(Entry(type));
  }
  TEDMObjectList read;
  ConvertToULB_ContentTypeList(read, &types);
  // Refused types leave no gap: cases 0 and 3 become entries 0 and 1, in wire order, with their
  // GUIDs spelled as received.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Cast<IULB_ContentType>()->GetGUID(), cases[0].GUID);
  EXPECT_EQ(read[1].Cast<IULB_ContentType>()->GetGUID(), cases[3].GUID);
  EXPECT_TRUE(IsKnownFolderType("9a7daaea-ca99-43d5-b8b4-fcab074f82ad"));
  // This GUID passes as a content type above, so folder types are checked against a separate set.
  EXPECT_FALSE(IsKnownFolderType("CB3C11C4-E317-11DF-B822-12313F0024A2"));
}

TEST(RecordConvertersTest, FoldersTravelOneAtATimeAndComeBackAsTrees) {
  auto folder = New<IULB_Folder, TULB_Folder>();
  for (int i = 0; i < 3; ++i) {
    auto parameter = New<IULB_FolderParameter, TULB_FolderParameter>();
    parameter->SetGUID("FP-" + std::to_string(i));
    folder->AddParameter(parameter);
  }
  folder->AddSubFolder(New<IULB_Folder, TULB_Folder>());
  folder->AddSubFolder(New<IULB_Folder, TULB_Folder>());
  folder->SetIsShared(true);
  auto sentFolder = ConvertToVQZ_Folder(*folder);
  const auto& sent = wire::WireOf<wire::TVQZ_Folder>(sentFolder);
  EXPECT_EQ(sent.fFolderParameters.size(), 3u);
  // As with tags, subfolders are not sent along, although the folder's parameters are. Reading a
  // folder rebuilds the whole tree, as the F-3 chain below shows.
  EXPECT_TRUE(sent.fSubFolders.empty());
  EXPECT_EQ(sent.fIsShared, 1);

  auto deepest = wire::New<wire::TVQZ_Folder>();
  deepest->fGUID = "F-3";
  auto middle = wire::New<wire::TVQZ_Folder>();
  middle->fSubFolders.push_back(rt::ComPtr<wire::IVQZ_Folder>(deepest.get()));
  wire::TVQZ_Folder top;
  top.fSubFolders.push_back(rt::ComPtr<wire::IVQZ_Folder>(middle.get()));
  EXPECT_EQ(ConvertToULB_Folder(top)->GetSubFolder(0)->GetSubFolder(0)->GetGUID(), "F-3");

  wire::TVQZ_Operation operation;
  // 8 on its own must grant delete and take away the other three rights.
  operation.fAccessRights = 8;
  auto model = ConvertToULB_Operation(operation);
  EXPECT_TRUE(model->GetCanDelete());
  EXPECT_FALSE(model->GetCanRead() || model->GetCanUpdate() || model->GetCanCreate());
}

TEST(RecordConvertersTest, AccessEntriesMapTheirScopeModesByName) {
  using M = TEDM_ACLUserScopeMode;
  using W = wire::TTACLUserScopeMode;
  // The pairs are spelled out because the mapping goes by name. Casting the number across would
  // work only if both enumerations listed their modes in the same order.
  const std::pair<M, W> modes[] = {{M::eUserScopeMode_User, W::aclUser},
                                   {M::eUserScopeMode_Organization, W::aclOrganization},
                                   {M::eUserScopeMode_All, W::aclAll},
                                   {M::eUserScopeMode_Group, W::aclGroup},
                                   {M::eUserScopeMode_Owner, W::aclOwner},
                                   {M::eUserScopeMode_Collaborator, W::aclCollaborator}};
  for (const auto& [model, sent] : modes) {
    auto entry = New<IULB_ACLEntry, TULB_ACLEntry>();
    entry->SetUserScopeMode(model);
    entry->SetGroupName("Designers");
    auto sentEntry = ConvertToTACLEntry(*entry);
    const auto& wireEntry = wire::WireOf<wire::TTACLEntry>(sentEntry);
    EXPECT_EQ(wireEntry.fUserScopeMode, sent);
    // The group name travels as fDisplayName in every mode of the table, not just for groups, and
    // returns as the group name.
    EXPECT_EQ(wireEntry.fDisplayName, "Designers");
    auto back = ConvertToULB_ACLEntry(wireEntry);
    EXPECT_EQ(back->GetUserScopeMode(), model);
    EXPECT_EQ(back->GetGroupName(), "Designers");
  }
}

TEST(RecordConvertersTest, MovesAndTasks) {
  auto move = New<IULB_MoveRecord, TULB_MoveRecord>();
  move->SetGUID("X");
  move->SetParentGUID("P");
  auto folderMove = ConvertToVQZ_MoveFolder(*move);
  auto itemMove = ConvertToVQZ_MoveItem(*move);
  // One move record serves both wire types; its parent GUID lands in fParentFolderGUID for a
  // folder and in fFolderGUID for an item.
  EXPECT_EQ(wire::WireOf<wire::TVQZ_MoveFolder>(folderMove).fParentFolderGUID, "P");
  EXPECT_EQ(wire::WireOf<wire::TVQZ_MoveItem>(itemMove).fFolderGUID, "P");

  wire::TVQZ_AsyncScriptTask task;
  // A new task starts as atsWorking, so atsFinished on the model can only have come from the wire.
  task.fStatus = wire::TVQZ_AsyncTaskStatus::atsFinished;
  task.fScriptResult = "<Result/>";
  auto model = New<IEDM_AsyncScriptTask, TEDM_AsyncScriptTask>();
  AssignFromVQZ_AsyncScriptTask(*model, task);
  EXPECT_EQ(model->GetStatus(), TAsyncTaskStatus::atsFinished);
  EXPECT_EQ(model->GetScriptResult(), "<Result/>");
}

}  // namespace
}  // namespace quenor::vault
