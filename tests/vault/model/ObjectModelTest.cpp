/*
 * Pins down how the vault's model objects behave on their own, without server or dialogs:
 * defaults, parameter lookup, copying, result lists, users and folder trees. Objects are made
 * through CreateInterfaced and queried for their interfaces, where an unsupported one gives an
 * empty pointer. Clone and CopyTo get the most attention, because copies must not share
 * parameters, records or feature lists with their source, and some fields are left out on purpose
 * of the comparison. Out-of-range access differs by method: some return an empty value, others
 * throw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vault/model/EDMResult.h"
#include "vault/model/EDMUser.h"
#include "vault/model/ULBFolder.h"
#include "vault/model/ULBItemRevision.h"

namespace quenor::vault {
namespace {

TEST(ObjectModelTest, NewObjectsCarryTheirDefaults) {
  auto parameter = rt::CreateInterfaced<TEDM_Parameter>();
  // NaN stands for a real value that was never set. It compares unequal even to itself, hence
  // isnan.
  EXPECT_TRUE(std::isnan(parameter->GetParameterRealValue()));
  EXPECT_EQ(parameter->GetParameterType(), "4884412E-AAD1-4E69-922A-23C1C75250B1");
  auto shareable = rt::CreateInterfaced<TEDM_ShareableRecord>();
  EXPECT_TRUE(shareable->GetCanRead() && shareable->GetCanUpdate() && shareable->GetCanCreate() &&
              shareable->GetCanDelete());
  auto revision = rt::CreateInterfaced<TULB_ItemRevision>();
  // The revision starts with no rights at all, in contrast to the plain shareable record above, so
  // its rights have to be granted explicitly.
  EXPECT_FALSE(revision->GetCanRead() || revision->GetCanUpdate() || revision->GetCanCreate() ||
               revision->GetCanDelete());
  EXPECT_TRUE(revision->GetIsVisible() && revision->GetIsApplicable() && revision->GetIsActive());
  EXPECT_EQ(revision->GetDataSize(), 0);
  EXPECT_EQ(revision->GetRevisionIdLevelCount(), 0);
  EXPECT_TRUE(revision.As<rt::IAgileObject>());
  EXPECT_TRUE(revision.As<IEDM_Record>());
  // Asking for an interface the object lacks yields an empty pointer instead of an exception.
  EXPECT_FALSE(revision.As<IEDM_Result>());
}

TEST(ObjectModelTest, ParametersAreFoundByTrimmedNameIgnoringCase) {
  auto record = rt::CreateInterfaced<TEDM_ParameterizedRecord>();
  record->SetParameter("Width", "10");
  EXPECT_EQ(record->GetParameterValue("  width "), "10");
  // Matches the existing Width, so the entry is updated rather than added. It also takes over the
  // new spelling, which is why the name reads WIDTH afterwards.
  record->SetParameter("WIDTH", "12");
  ASSERT_EQ(record->GetParameterCount(), 1);
  EXPECT_EQ(record->GetParameterNameAt(0), "WIDTH");
  EXPECT_EQ(record->GetParameterValueAt(0), "12");

  // Missing names and indexes read the not-found values and change nothing.
  EXPECT_TRUE(std::isnan(record->GetParameterRealValue("Height")));
  EXPECT_EQ(record->GetParameterType("Height"), DefaultParameterType);
  EXPECT_EQ(record->IndexOfParameter("Height"), -1);
  EXPECT_EQ(record->GetParameterNameAt(-1), "");
  EXPECT_FALSE(record->GetParameter(3));
  // Writing or deleting past the end is ignored, as the unchanged count shows.
  record->SetParameterValueAt(3, "x");
  record->DeleteParameter(3);
  EXPECT_EQ(record->GetParameterCount(), 1);
  record->GetParameter(0)->SetGUID("abc");
  EXPECT_TRUE(record->GetParameterByGUID("ABC"));
  // An empty GUID matches nothing, so it cannot be used to find a parameter.
  EXPECT_FALSE(record->GetParameterByGUID(""));
}

TEST(ObjectModelTest, CloneIsDeepAndTheTwoCopyShapes) {
  auto record = rt::CreateInterfaced<TEDM_ParameterizedRecord>();
  record->SetHRID("R");
  record->SetParameter("Width", "10");
  auto copy = record->Clone().Cast<IEDM_ParameterizedRecord>();
  EXPECT_EQ(copy->GetHRID(), "R");
  // Changes the clone alone: the source still reads 10, so the parameters were duplicated and not
  // shared.
  copy->SetParameter("Width", "20");
  EXPECT_EQ(record->GetParameterValue("Width"), "10");

  // Record shape: a destination of another kind receives nothing, not even the audit fields.
  auto plainRecord = rt::CreateInterfaced<TEDM_Record>();
  // A parameterized record copied into a plain one: even the HRID, which both have, stays behind.
  record->CopyTo(plainRecord.get());
  EXPECT_EQ(plainRecord->GetHRID(), "");
  auto result = rt::CreateInterfaced<TEDM_Result>();
  plainRecord->CopyTo(result.get());
  EXPECT_EQ(result->GetMessage(), "");

  // Result shape: the common ancestor's fields travel.
  auto recordResult = rt::CreateInterfaced<TEDM_RecordResult>();
  recordResult->SetError("failed");
  recordResult->SetFaultCode("F");
  recordResult->SetGUID("G");
  // Works across classes, unlike the records above: the message and the fault code arrive although
  // the destination is the plainer result.
  recordResult->CopyTo(result.get());
  EXPECT_EQ(result->GetMessage(), "failed");
  EXPECT_EQ(result->GetFaultCode(), "F");
  EXPECT_FALSE(result->GetSuccess());
}

// Copying replaces the name, the levels and the parameters, but leaves the target's data size at 7
// rather than taking over 100.
TEST(ObjectModelTest, RevisionCopyKeepsTheDestinationsDataSize) {
  auto source = rt::CreateInterfaced<TULB_ItemRevision>();
  source->SetName("Draft");
  source->AddRevisionIdLevel("A");
  source->SetDataSize(100);
  source->SetParameter("Width", "10");
  auto target = rt::CreateInterfaced<TULB_ItemRevision>();
  target->SetDataSize(7);
  // Replaced and not extended: after the copy there is one level, A.
  target->AddRevisionIdLevel("old");
  source->CopyTo(target.get());
  EXPECT_EQ(target->GetDataSize(), 7);
  EXPECT_EQ(target->GetItemRevisionName(), "Draft");
  EXPECT_EQ(target->GetRevisionIdLevelCount(), 1);
  EXPECT_EQ(target->GetRevisionIdLevel(0), "A");
  // Reading a level past the end gives an empty text, whereas inserting at position 3 of a list
  // with one level throws further down.
  EXPECT_EQ(target->GetRevisionIdLevel(1), "");
  EXPECT_EQ(target->GetParameterValue("width"), "10");
  // Different objects with equal contents, so a later change to one revision's parameter does not
  // reach the other.
  EXPECT_NE(target->GetParameter(0), source->GetParameter(0));
  EXPECT_THROW(target->InsertRevisionIdLevel(3, "x"), rt::Exception);

  // The content type masks the right without erasing it: under the read-only type it reads false,
  // and with another type the true set here shows again.
  target->SetCanUpdate(true);
  target->SetContentTypeGUID(ReadOnlyContentType);
  EXPECT_FALSE(target->GetCanUpdate());
  target->SetContentTypeGUID("16c6919c-c9b4-49f1-b756-7133c0a6963d");
  EXPECT_TRUE(target->GetCanUpdate());
}

TEST(ObjectModelTest, RecordResultListReportsTheFirstFailure) {
  auto list = rt::CreateInterfaced<TEDM_RecordResultList>();
  list->SetMessage("list message");
  EXPECT_EQ(list->GetFirstFailedIndex(), -1);
  list->AddRecord()->SetSuccess(true);
  // An empty error text still marks the record as failed, so it is the first failure, at index 1,
  // ahead of the one with a text.
  list->AddRecord()->SetError("");
  list->AddRecord()->SetError("later");
  EXPECT_EQ(list->GetFirstFailedIndex(), 1);
  // The first failed record has no message of its own, so the list's message is used. The search
  // does not go on to the later failure; once record 1 has a text, that one is reported.
  EXPECT_EQ(list->GetErrorMessage(), "list message");
  list->GetRecord(1)->SetMessage("second");
  EXPECT_EQ(list->GetErrorMessage(), "second");
  EXPECT_THROW(list->GetRecord(5), rt::Exception);

  auto copy = list->Clone().Cast<IEDM_RecordResultList>();
  ASSERT_EQ(copy->GetRecordCount(), 3);
  // The clone holds records of its own.
  EXPECT_NE(copy->GetRecord(0), list->GetRecord(0));
}

TEST(ObjectModelTest, URLObjectAndUser) {
  auto urls = rt::CreateInterfaced<TULB_URLObject>();
  EXPECT_THROW(urls->GetURL(0), rt::Exception);
  urls->AddURL("a");
  // An empty address is kept and counted, giving 2.
  urls->AddURL("");
  urls->SetSize(100);
  auto copy = urls->Clone().Cast<IULB_URLObject>();
  EXPECT_EQ(copy->GetURLCount(), 2);
  EXPECT_EQ(copy->GetSize(), 100);

  auto user = rt::CreateInterfaced<TEDM_User>();
  user->GetAllowedFeatures()->Add("A");
  auto clone = user->Clone().Cast<IEDM_User>();
  // Added to the clone alone; the original user must not gain the feature.
  clone->GetAllowedFeatures()->Add("B");
  EXPECT_TRUE(clone->IsFeatureAllowed("A"));
  EXPECT_FALSE(user->IsFeatureAllowed("B"));
  // Feature names are case-sensitive, unlike parameter names.
  EXPECT_FALSE(user->IsFeatureAllowed("a"));
}

TEST(ObjectModelTest, FolderNamingSchemeTypeFilterAndSearch) {
  auto folder = rt::CreateInterfaced<TULB_Folder>();
  // Reading the scheme has a side effect: it adds the marker parameter when that is absent. The
  // second call has to find it, so the count stays at 1.
  EXPECT_EQ(folder->GetNamingScheme(), "");
  EXPECT_EQ(folder->GetNamingScheme(), "");
  ASSERT_EQ(folder->GetParameterCount(), 1);
  EXPECT_EQ(folder->GetParameter(0)->GetHRID(), NamingSchemeMarker);

  folder->SetFolderTypeGUID(ReadOnlyFolderType);
  EXPECT_FALSE(folder->GetCanUpdate());

  const auto child = [](const char* guid, const char* type) {
    auto sub = rt::CreateInterfaced<TULB_Folder>();
    sub->SetGUID(guid);
    sub->SetFolderTypeGUID(type);
    return sub;
  };
  // The tree is R with the children K and GONE, and LEAF below K. LEAF alone has a wanted type,
  // which puts the match two levels below the root.
  auto root = child("R", "T-ROOT");
  auto kept = child("K", "T-OTHER");
  kept->AddSubFolder(child("LEAF", "T-WANTED"));
  root->AddSubFolder(kept);
  root->AddSubFolder(child("GONE", "T-OTHER"));
  root->SetWeight(5);
  // Searches below the direct children and ignores case.
  EXPECT_EQ(root->FindFolderByGUID("leaf")->GetGUID(), "LEAF");
  // The weight is not carried over by Clone: 5 on the source reads 0 on the copy.
  EXPECT_EQ(root->Clone().Cast<IULB_Folder>()->GetWeight(), 0);

  // An empty filter means no filtering, so both children stay.
  root->FilterByFolderType("");
  EXPECT_EQ(root->GetSubFolderCount(), 2);
  // Types are separated by semicolons and compared without regard to case. K has another type but
  // stays because LEAF below it matches; GONE has no match in itself or below and is removed.
  root->FilterByFolderType("t-wanted;T-X");
  ASSERT_EQ(root->GetSubFolderCount(), 1);
  EXPECT_EQ(root->GetSubFolder(0)->GetGUID(), "K");
  // An index past the end gives an empty pointer here, where the record list above throws.
  EXPECT_FALSE(root->GetSubFolder(1));
}

}  // namespace
}  // namespace quenor::vault
