/*
 * Checks the model records on their own, without any wire object: their defaults, their lookups,
 * their list access and above all their copies. The copy tests build a small tree, call Clone or
 * CopyTo and compare pointers, where equal pointers mean a shared child and different ones a child
 * that was copied. The rules vary by type, from a definition whose stages are copied down to their
 * states to a component that shares its revision and lists, so one type's behaviour says nothing
 * about another's. Bad indexes are treated differently too: some lists ignore them or return null,
 * others throw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vault/model/EDMScript.h"
#include "vault/model/EDMSearch.h"
#include "vault/model/ULBAccess.h"
#include "vault/model/ULBFolder.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBLifeCycle.h"
#include "vault/model/ULBStructure.h"
#include "vault/model/ULBTag.h"
#include "tests/vault/model/NewObject.h"

namespace quenor::vault {
namespace {

using test::New;

TEST(RecordModelTest, NewRecordsCarryTheirDefaults) {
  auto item = New<IULB_Item, TULB_Item>();
  EXPECT_TRUE(item->GetCanRead() && item->GetCanUpdate() && item->GetCanCreate() && item->GetCanDelete());
  EXPECT_TRUE(item->GetIsActive());
  auto definition = New<IULB_LifeCycleDefinition, TULB_LifeCycleDefinition>();
  EXPECT_EQ(definition->GetLifeCycleManagement(), TULB_LifeCycleManagement::eLifeCycleManagement_Simple);
  EXPECT_FALSE(definition->GetLinkToRevisionScheme() || definition->GetControlPerContentType());
  // Counts are not negative, so a sum of zero means that stages, transitions and links are all
  // empty.
  EXPECT_EQ(definition->GetStageCount() + definition->GetStateTransitionCount() +
                definition->GetContentTypeLinkCount(),
            0);
  EXPECT_TRUE(definition->GetCanRead() && definition->GetCanDelete());
  auto state = New<IULB_LifeCycleState, TULB_LifeCycleState>();
  EXPECT_TRUE(state->GetIsVisible() && state->GetIsApplicable());
  EXPECT_FALSE(state->GetIsInitialState());
  auto entry = New<IULB_ACLEntry, TULB_ACLEntry>();
  EXPECT_EQ(entry->GetUserScopeMode(), TEDM_ACLUserScopeMode::eUserScopeMode_User);
  EXPECT_EQ(entry->GetAllowPermissions(), 0);
  EXPECT_FALSE(entry->GetAllowed());
  auto parameter = New<IULB_ItemParameter, TULB_ItemParameter>();
  // A parameter without a number holds NaN, which is unequal even to itself, so it has to be
  // tested with isnan and not by comparison.
  EXPECT_TRUE(std::isnan(parameter->GetParameterRealValue()));
  EXPECT_EQ(parameter->GetParameterType(), DefaultParameterType);
  auto hit = New<IEDM_SearchItem, TEDM_SearchItem>();
  EXPECT_EQ(hit->GetObjectClass(), TEDM_ObjectClass::eObjectClass_ItemRevision);
  EXPECT_EQ(hit->GetParameterCount() + hit->GetTypedParameterCount() + hit->GetDynamicParameterCount(), 0);
  auto task = New<IEDM_AsyncScriptTask, TEDM_AsyncScriptTask>();
  EXPECT_EQ(task->GetStatus(), TAsyncTaskStatus::atsWorking);
}

// The content type overrules the stored right: GetCanUpdate returns false even after
// SetCanUpdate(true). The match is case-sensitive, so the lower-case spelling of the same GUID
// does not deny updates, unlike the GUID lookups further down, which ignore case.
TEST(RecordModelTest, AReadOnlyContentTypeDeniesUpdatesOnlyWhenWrittenExactly) {
  auto item = New<IULB_Item, TULB_Item>();
  item->SetCanUpdate(true);
  item->SetContentTypeGUID("16C6919C-C9B4-49F1-B756-7133C0A6963D");
  EXPECT_FALSE(item->GetCanUpdate());
  item->SetContentTypeGUID("16c6919c-c9b4-49f1-b756-7133c0a6963d");
  EXPECT_TRUE(item->GetCanUpdate());
}

TEST(RecordModelTest, AnItemsTwoFacesShareItsParametersAndACopySharesItsRevisions) {
  auto item = New<IULB_Item, TULB_Item>();
  // The value is set through the IEDM_ParameterizedRecord face and read through IULB_Item, so both
  // must work on one parameter list. Reading "width" also shows that names are matched without
  // regard to case.
  rt::ComPtr<IULB_Item>(item).As<IEDM_ParameterizedRecord>()->SetParameter("Width", "5");
  EXPECT_EQ(item->GetParameterValue("width"), "5");
  item->GetItemRevisions().push_back(rt::ComPtr<IEDM_Object>(New<IULB_ItemRevision, TULB_ItemRevision>().get()));
  item->SetSharingControl(3);
  auto copy = item->Clone().Cast<IULB_Item>();
  EXPECT_EQ(copy->GetSharingControl(), 3);
  ASSERT_EQ(copy->GetItemRevisions().size(), 1u);
  // The copy has its revisions in common with the original, so a change to a revision is seen from
  // both items. Parameters are new objects with equal values and can be changed separately.
  EXPECT_EQ(copy->GetItemRevisions()[0].get(), item->GetItemRevisions()[0].get());
  EXPECT_NE(copy->GetParameter(0).get(), item->GetParameter(0).get());
  EXPECT_EQ(copy->GetParameterValue("Width"), "5");
}

TEST(RecordModelTest, ARevisionCopyAppendsStateChangesAfterTheDestinationsOwn) {
  auto source = New<IULB_ItemRevision, TULB_ItemRevision>();
  auto dest = New<IULB_ItemRevision, TULB_ItemRevision>();
  // Returns the change as IEDM_Object, the element type of the state change list; the note tells
  // the entries apart later.
  auto change = [](const std::string& note) {
    auto made = New<IULB_LifeCycleStateChange, TULB_LifeCycleStateChange>();
    made->SetNote(note);
    return rt::ComPtr<IEDM_Object>(made.get());
  };
  source->GetStateChanges().push_back(change("new"));
  dest->GetStateChanges().push_back(change("old"));
  // The source's size is never set, so 42 surviving the copy shows that CopyTo leaves the
  // destination's data size alone.
  dest->SetDataSize(42);
  source->CopyTo(dest.get());
  // The copy adds to the list instead of replacing it: "old" stays at 0 and "new" follows at 1.
  // The added entry is the source's own object, not a duplicate.
  ASSERT_EQ(dest->GetStateChanges().size(), 2u);
  EXPECT_EQ(dest->GetStateChanges()[0].Cast<IULB_LifeCycleStateChange>()->GetNote(), "old");
  EXPECT_EQ(dest->GetStateChanges()[1].get(), source->GetStateChanges()[0].get());
  EXPECT_EQ(dest->GetDataSize(), 42);
}

TEST(RecordModelTest, ADefinitionsCloneIsDeepAndItsListsKeepTheIndexRules) {
  auto definition = New<IULB_LifeCycleDefinition, TULB_LifeCycleDefinition>();
  for (int s = 0; s < 2; ++s) {
    auto stage = New<IULB_LifeCycleStage, TULB_LifeCycleStage>();
    for (int i = 0; i < 3; ++i) stage->AddState(New<IULB_LifeCycleState, TULB_LifeCycleState>());
    stage->SetGUID("STAGE-" + std::to_string(s));
    definition->AddStage(stage);
  }
  auto link = New<IULB_ContentTypeLink, TULB_ContentTypeLink>();
  link->SetContentTypeGUID("ABC-DEF");
  definition->AddContentTypeLink(link);
  auto copy = definition->Clone().Cast<IULB_LifeCycleDefinition>();
  ASSERT_EQ(copy->GetStageCount(), 2);
  EXPECT_EQ(copy->GetStage(1)->GetStateCount(), 3);
  // Different pointers two levels down show that states are copied along with their stages. The
  // changed description then confirms that the original is untouched.
  EXPECT_NE(copy->GetStage(0)->GetState(0).get(), definition->GetStage(0)->GetState(0).get());
  copy->GetStage(0)->GetState(0)->SetDescription("changed");
  EXPECT_EQ(definition->GetStage(0)->GetState(0)->GetDescription(), "");
  // With two stages the valid indexes are 0 and 1. Outside them, reading gives null, while
  // deleting and setting do nothing; none of the three throws.
  EXPECT_EQ(definition->GetStage(2), nullptr);
  definition->DeleteStage(5);
  definition->SetStage(-1, nullptr);
  EXPECT_EQ(definition->GetStageCount(), 2);
  EXPECT_EQ(definition->FindStageByGUID("stage-1")->GetGUID(), "STAGE-1");
  // An empty GUID finds nothing, so callers must be ready for null here just as for an unknown
  // GUID.
  EXPECT_EQ(definition->FindStageByGUID(""), nullptr);
  EXPECT_EQ(definition->FindContentTypeLink("abc-def").get(), link.get());
  EXPECT_EQ(definition->FindContentTypeLink(""), nullptr);
}

TEST(RecordModelTest, TagsAreFoundDepthFirstAndSourcesRaiseOutsideTheirList) {
  auto root = New<IULB_Tag, TULB_Tag>();
  auto child = New<IULB_Tag, TULB_Tag>();
  auto grandchild = New<IULB_Tag, TULB_Tag>();
  root->SetGUID("T-0");
  child->SetGUID("T-1");
  grandchild->SetGUID("T-2");
  child->AddSubTag(grandchild);
  root->AddSubTag(child);
  // The match lies two levels below the root, so the search has to go beyond direct children;
  // "t-2" finds "T-2" because case is ignored.
  EXPECT_EQ(root->FindTagByGUID("t-2").get(), grandchild.get());
  EXPECT_EQ(root->FindTagByGUID(""), nullptr);

  rt::ComPtr<IULB_DataFoldersList> sources = rt::CreateInterfaced<TULB_DataFoldersList>();
  // Unlike the stage list, this one throws on a bad index: 0 while it is empty, and later 1 when
  // it holds a single source.
  EXPECT_THROW(sources->GetSourceDirectory(0), rt::Exception);
  sources->AddSource(TULB_ReleasedFileType::eReleasedFileType_BOM, "C:\\Bom");
  EXPECT_EQ(sources->GetSourceDirectory(0), "C:\\Bom");
  EXPECT_EQ(sources->GetSourceFileType(0), TULB_ReleasedFileType::eReleasedFileType_BOM);
  EXPECT_THROW(sources->DeleteSource(1), rt::Exception);
}

TEST(RecordModelTest, OperationsKeepOneParameterPerGUIDAndCopyDeeply) {
  auto operation = New<IULB_Operation, TULB_Operation>();
  // "p-1" counts as a repeat of "P-1", so the two leave one parameter. Blank GUIDs are not treated
  // as repeats of each other and both stay, which makes 1 + 2 = 3.
  for (const char* guid : {"P-1", "p-1", "", ""}) {
    auto parameter = New<IULB_OperationParameter, TULB_OperationParameter>();
    parameter->SetGUID(guid);
    operation->AddParameter(parameter);
  }
  EXPECT_EQ(operation->GetParameterCount(), 3);
  EXPECT_THROW(operation->GetParameter(3), rt::Exception);
  auto sub = New<IULB_Operation, TULB_Operation>();
  sub->SetGUID("SUB");
  operation->AddSubOperation(sub);
  operation->SetSharedName("shared");
  auto copy = operation->Clone().Cast<IULB_Operation>();
  EXPECT_EQ(copy->GetSharedName(), "shared");
  EXPECT_EQ(copy->GetParameterCount(), 3);
  // The suboperation is cloned with its parent, so the copy has its own object, still found by
  // GUID.
  EXPECT_NE(copy->GetSubOperation(0).get(), sub.get());
  EXPECT_EQ(copy->FindOperationByGUID("sub")->GetGUID(), "SUB");
  // Deleting by a blank GUID takes away one parameter, not every blank one, so three become two.
  operation->DeleteParameterByGUID("");
  EXPECT_EQ(operation->GetParameterCount(), 2);
}

TEST(RecordModelTest, AComponentsCopySharesItsRevisionAndLists) {
  auto component = New<IULB_Component, TULB_Component>();
  component->GetSymbols()->push_back(rt::ComPtr<IEDM_Object>(New<IULB_ItemRevision, TULB_ItemRevision>().get()));
  auto copy = component->Clone().Cast<IULB_Component>();
  // This copy is shallow: revision and symbol list are the very same objects, so a symbol added
  // through the copy also appears in the original.
  EXPECT_EQ(copy->GetRevision().get(), component->GetRevision().get());
  EXPECT_EQ(copy->GetSymbols().get(), component->GetSymbols().get());
}

TEST(RecordModelTest, SearchHitsFindPlainAndPackedParameters) {
  auto hit = New<IEDM_SearchItem, TEDM_SearchItem>();
  hit->AddParameter("Plain", "1");
  // RP_COUNT says how many packed entries follow as RP_0, RP_1 and so on, each holding name and
  // value around a colon. The split is at the first colon, so "Height:7:8" gives Height the value
  // "7:8".
  hit->AddParameter("RP_COUNT", "2");
  hit->AddParameter("RP_0", "Width:5mm");
  hit->AddParameter("RP_1", "Height:7:8");
  EXPECT_EQ(hit->FindParameterValue("height"), "7:8");
  EXPECT_TRUE(hit->HasParameter("WIDTH"));
  EXPECT_EQ(hit->FindParameterValue("Depth"), "");
  EXPECT_FALSE(hit->HasParameter("Depth"));
  // Access by index sees the entries as they were added, without unpacking; the four here have
  // indexes 0 to 3. A negative index gives an empty text, but 4, one past the end, throws.
  EXPECT_EQ(hit->GetParameterNameAt(0), "Plain");
  EXPECT_EQ(hit->GetParameterValueAt(-1), "");
  EXPECT_THROW(hit->GetParameterValueAt(4), rt::Exception);

  auto broken = New<IEDM_SearchItem, TEDM_SearchItem>();
  // Adding a count that is not a number succeeds; the error comes when a lookup has to read the
  // packed entries.
  broken->AddParameter("RP_COUNT", "many");
  EXPECT_THROW(broken->HasParameter("Width"), rt::Exception);

  hit->AddTypedParameterEx("Width", "Length", "5mm", 0.005, true);
  // A typed lookup needs both name and type to match. Width exists as Length but not as Mass, so
  // the answer is NaN.
  EXPECT_TRUE(std::isnan(hit->FindTypedParameterRealValue("Width", "Mass")));
  EXPECT_TRUE(hit->HasTypedParameter("width", "LENGTH"));
  auto copy = hit->Clone().Cast<IEDM_SearchItem>();
  // The system flag was set to true but is not carried into the clone, while the value is.
  EXPECT_FALSE(copy->GetTypedParameterIsSystem(0));
  EXPECT_EQ(copy->FindTypedParameterValue("Width", "Length"), "5mm");
}

TEST(RecordModelTest, ResultCopiesFollowTheirOwnRules) {
  auto suggestions = New<IEDM_SuggestionsResult, TEDM_SuggestionsResult>();
  suggestions->AddSuggestion("b");
  auto other = New<IEDM_SuggestionsResult, TEDM_SuggestionsResult>();
  other->AddSuggestion("a");
  suggestions->CopyTo(other.get());
  // CopyTo appends here as well: "a" was there first, so "b" lands at index 1.
  EXPECT_EQ(other->GetSuggestionCount(), 2);
  EXPECT_EQ(other->GetSuggestion(1), "b");

  auto found = New<IEDM_SearchResult, TEDM_SearchResult>();
  found->SetTotalHits(9);
  found->AddSearchItem(New<IEDM_SearchItem, TEDM_SearchItem>());
  found->SetSuccess(true);
  auto copy = found->Clone().Cast<IEDM_SearchResult>();
  // Cloning a result keeps its items and its success flag but resets the hit total from 9 to 0.
  EXPECT_EQ(copy->GetTotalHits(), 0);
  EXPECT_EQ(copy->GetSearchItemCount(), 1);
  EXPECT_TRUE(copy->GetSuccess());

  auto script = New<IEDM_ScriptResult, TEDM_ScriptResult>();
  auto group = New<IEDM_ScriptAtomicGroupResult, TEDM_ScriptAtomicGroupResult>();
  group->SetHRID("Group1");
  auto command = New<IEDM_ScriptCommandResult, TEDM_ScriptCommandResult>();
  command->SetOperation("AddFolder");
  command->SetObjectType(win::MakeGUID("{11111111-2222-3333-4444-555555555555}"));
  group->AddCommand(command);
  script->AddAtomicGroup(group);
  // Group HRIDs are matched exactly, so "group1" does not find "Group1".
  EXPECT_EQ(script->FindAtomicGroupByHRID("group1"), nullptr);
  auto scriptCopy = script->Clone().Cast<IEDM_ScriptResult>();
  auto copiedCommand = scriptCopy->FindAtomicGroupByHRID("Group1")->GetCommand(0);
  EXPECT_EQ(copiedCommand->GetOperation(), "AddFolder");
  // The clone reaches down to the command and keeps its operation, but the object type comes out
  // as a zeroed GUID.
  EXPECT_EQ(copiedCommand->GetObjectType(), win::GUID{});
}

}  // namespace
}  // namespace quenor::vault
