/*
 * Checks the converters between the objects sent over the web service and the vault's own model,
 * in both directions. Tests fill the wire fields directly, convert, and read the result through
 * the model's interfaces, or go the other way and look into the wire object. Besides the field
 * mapping they fix what happens with null input, foreign kinds in a list and a failure halfway.
 * Single objects are overwritten by an assignment, whereas list conversion appends.
 */
#include <gtest/gtest.h>

#include "platform/core/text/DateTime.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/EDMResult.h"
#include "vault/model/ULBItemRevision.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

// Hands the new object out through its interface, the form in which a revision's parameter list
// holds it.
rt::ComPtr<wire::IVQZ_ItemRevisionParameter> WireParameter(const std::string& name, const std::string& value) {
  auto parameter = wire::New<wire::TVQZ_ItemRevisionParameter>();
  parameter->fHRID = name;
  parameter->fParameterValue = value;
  return rt::ComPtr<wire::IVQZ_ItemRevisionParameter>(parameter.get());
}

TEST(ConvertersTest, RevisionFromTheWireTable) {
  auto source = wire::New<wire::TVQZ_ItemRevision>();
  source->fGUID = "REV-1";
  source->fHRID = "Pkg-A.1";
  source->fComment = "Draft";
  // Binary 101: two rights are set and two are not, which the checks below see as read and create
  // allowed, update and delete refused.
  source->fAccessRights = 5;
  source->fSharingControl = 3;
  source->fIsVisible = 0;
  source->fLastModifiedAt = win::EncodeDateTime(2024, 7, 15, 12, 0, 0, 0);
  source->fRevisionIdLevels = {"A", "1"};
  source->fRevisionParameters.push_back(WireParameter("Width", "10"));
  auto revision = ConvertToULB_ItemRevision(*source);
  EXPECT_EQ(revision->GetGUID(), "REV-1");
  // Both names come from the wire's comment field, not from fHRID.
  EXPECT_EQ(revision->GetName(), "Draft");
  EXPECT_EQ(revision->GetItemRevisionName(), "Draft");
  // The creation date was left unset and stays 0; it is not shifted by the time zone.
  EXPECT_EQ(revision->GetCreatedDate(), 0);
  // The wire carries UTC and the model local time. The expected value uses the same conversion, so
  // the test holds in any time zone.
  EXPECT_DOUBLE_EQ(revision->GetLastModifiedDate(), win::UniversalToLocalDateTime(source->fLastModifiedAt));
  EXPECT_TRUE(revision->GetCanRead());
  EXPECT_FALSE(revision->GetCanUpdate());
  EXPECT_TRUE(revision->GetCanCreate());
  EXPECT_FALSE(revision->GetCanDelete());
  EXPECT_EQ(revision->GetSharingControl(), 3);
  EXPECT_FALSE(revision->GetIsVisible());
  EXPECT_EQ(revision->GetRevisionIdLevel(1), "1");
  EXPECT_EQ(revision->GetParameterValue("width"), "10");
  EXPECT_EQ(revision->GetParameter(0)->GetHRID(), "Width");
}

TEST(ConvertersTest, RevisionToTheWireSendsNameParametersButNoAccessRights) {
  rt::ComPtr<IULB_ItemRevision> revision = rt::CreateInterfaced<TULB_ItemRevision>();
  revision->SetGUID("REV-9");
  revision->SetName("Draft");
  revision->SetSourceGUID("not sent");
  // Set to show that it does not travel: the rights go out as 2147483647, the largest signed
  // 32-bit value, whatever the model says.
  revision->SetCanUpdate(true);
  revision->SetParameter("Width", "10");
  // The parameter's own HRID is made to differ from the name it is stored under. The wire gets the
  // stored name, Width, and after the way back both agree again.
  revision->GetParameter(0)->SetHRID("something else");
  revision->AddRevisionIdSeparator(".");
  auto sent = ConvertToVQZ_ItemRevision(*revision);
  const auto& fields = wire::WireOf<wire::TVQZ_ItemRevision>(sent);
  EXPECT_EQ(fields.fComment, "Draft");
  EXPECT_EQ(fields.fSourceGUID, "");
  EXPECT_EQ(fields.fAccessRights, 2147483647);
  EXPECT_EQ(fields.fRevisionIdSeparators, std::vector<std::string>{"."});
  ASSERT_EQ(fields.fRevisionParameters.size(), 1u);
  const auto& parameter = wire::WireOf<wire::TVQZ_ItemRevisionParameter>(fields.fRevisionParameters[0]);
  EXPECT_EQ(parameter.fHRID, "Width");
  // Filled in from the revision being sent, since the parameter itself was given no such link.
  EXPECT_EQ(parameter.fItemRevisionGUID, "REV-9");
  auto back = ConvertToULB_ItemRevision(fields);
  EXPECT_EQ(back->GetParameterNameAt(0), "Width");
  EXPECT_EQ(back->GetParameter(0)->GetHRID(), "Width");
}

TEST(ConvertersTest, ListsSkipOtherKindsAndAppend) {
  // The target starts with an object of another kind to show that conversion keeps existing
  // entries. From the two received, the revision is appended and the folder skipped, so 1 + 1
  // gives 2.
  TEDMObjectList revisions{rt::ComPtr<IEDM_Object>(rt::CreateInterfaced<TEDM_Result>())};
  wire::TVaultInterfaceList received{rt::ComPtr<wire::IVQZ_AbstractObject>(wire::New<wire::TVQZ_ItemRevision>().get()),
                                     rt::ComPtr<wire::IVQZ_AbstractObject>(wire::New<wire::TVQZ_Folder>().get())};
  ConvertToULB_ItemRevisionList(revisions, &received);
  ASSERT_EQ(revisions.size(), 2u);
  EXPECT_TRUE(revisions[0].As<IEDM_Result>());
  EXPECT_TRUE(revisions[1].As<IULB_ItemRevision>());
  // A null list adds nothing and is no error.
  ConvertToULB_ItemRevisionList(revisions, nullptr);
  EXPECT_EQ(revisions.size(), 2u);
}

// Assignment writes straight into the target and does not roll back, so after an exception the
// caller holds a partly filled revision.
TEST(ConvertersTest, AConverterThatFailsKeepsWhatItWrote) {
  auto source = wire::New<wire::TVQZ_ItemRevision>();
  source->fHRID = "Pkg-A.1";
  // An entry without a parameter behind it fails the conversion after the fields before it.
  source->fRevisionParameters.push_back(nullptr);
  rt::ComPtr<IULB_ItemRevision> revision = rt::CreateInterfaced<TULB_ItemRevision>();
  EXPECT_THROW(AssignFromVQZ_ItemRevision(*revision, *source), rt::EIntfCastError);
  EXPECT_EQ(revision->GetHRID(), "Pkg-A.1");
}

TEST(ConvertersTest, AddressesUsersAndResults) {
  auto urls = wire::New<wire::TVQZ_URLResult>();
  urls->fURLs = {"a", "b"};
  urls->fSize = 100;
  rt::ComPtr<IULB_URLObject> object = rt::CreateInterfaced<TULB_URLObject>();
  // Must be gone afterwards: the two received addresses replace the list, giving 2 and not 3.
  object->AddURL("old");
  AssignFromVQZ_URLResult(*object, *urls);
  ASSERT_EQ(object->GetURLCount(), 2);
  EXPECT_EQ(object->GetURL(1), "b");
  EXPECT_EQ(object->GetSize(), 100);

  // No account gives no user, rather than an empty one.
  EXPECT_FALSE(ConvertUserAccountToEDM_User(nullptr));
  auto account = wire::New<wire::TTISUserAccount>();
  account->fUserID = "U-1";
  account->fAccountID = "ACC-7";
  account->fPassword = "secret";
  account->fAllowedFeatures = {"A", "B"};
  auto user = ConvertUserAccountToEDM_User(account.get());
  EXPECT_EQ(user->GetGUID(), "U-1");
  // The organization is taken from the account's fAccountID.
  EXPECT_EQ(user->GetOrganizationGUID(), "ACC-7");
  int count = 0;
  user->GetAllowedFeatures()->GetCount(count);
  EXPECT_EQ(count, 2);

  rt::ComPtr<IEDM_Result> result = rt::CreateInterfaced<TEDM_Result>();
  // A missing reply counts as failure and still gets a message, so the caller has something to
  // show.
  EXPECT_FALSE(CopyWebResult(nullptr, *result));
  EXPECT_EQ(result->GetMessage(), "No result returned.");
  auto list = wire::New<wire::TVQZ_Result>();
  list->fMessage = "list message";
  auto first = wire::New<wire::TVQZ_Result>();
  auto second = wire::New<wire::TVQZ_Result>();
  second->fMessage = "second";
  // The first entry has not succeeded and has no text, so the message falls back to that of the
  // list. The text of the second entry is not used.
  EXPECT_FALSE(CopyWebResultList(list.get(), {first.get(), second.get()}, *result));
  EXPECT_EQ(result->GetMessage(), "list message");
  // This alone turns the answer to true; the second entry is unchanged and still not marked
  // successful.
  first->fSuccess = 1;
  EXPECT_TRUE(CopyWebResultList(list.get(), {first.get(), second.get()}, *result));
}

}  // namespace
}  // namespace quenor::vault
