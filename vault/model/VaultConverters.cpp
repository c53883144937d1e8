/*
 * Moves base records, item revisions, results, download addresses and the signed-in user between
 * wire and model. Base and revision fields run through two tables that serve both directions, and
 * the revision functions then handle lists, parameters and access rights by hand. Assign functions
 * fill an object the caller supplies, Convert functions create one and call Assign, and list
 * functions call Convert for each matching entry. The CopyWeb functions reduce a wire outcome to a
 * result and a bool.
 */
#include "vault/model/VaultConverters.h"

#include "vault/model/ConverterTable.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/EDMResult.h"
#include "vault/model/LifeCycleConverters.h"
#include "vault/model/EDMUser.h"
#include "vault/model/ULBItemRevision.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

using namespace converter;
using wire::WireOf;

using M = IEDM_Record;
using W = wire::TVQZ_Object;

// The table is a local static: it is built on the first call, once even with several threads, and
// then shared. Each row names setter, getter and wire field, so a new plain field needs one row
// here and no change in the Assign functions.
const TConverterTable<IEDM_Record, wire::TVQZ_Object>& ObjectTable() {
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetGUID, &M::GetGUID, &W::fGUID),
      Text<M, W>(&M::SetHRID, &M::GetHRID, &W::fHRID),
      Date<M, W>(&M::SetCreatedDate, &M::GetCreatedDate, &W::fCreatedAt),
      Text<M, W>(&M::SetCreatedByName, &M::GetCreatedByName, &W::fCreatedByName),
      Text<M, W>(&M::SetCreatedByGUID, &M::GetCreatedByGUID, &W::fCreatedByGUID),
      Date<M, W>(&M::SetLastModifiedDate, &M::GetLastModifiedDate, &W::fLastModifiedAt),
      Text<M, W>(&M::SetLastModifiedByName, &M::GetLastModifiedByName, &W::fLastModifiedByName),
      Text<M, W>(&M::SetLastModifiedByGUID, &M::GetLastModifiedByGUID, &W::fLastModifiedByGUID),
  };
  return table;
}

const TConverterTable<IULB_ItemRevision, wire::TVQZ_ItemRevision>& ItemRevisionTable() {
  using R = IULB_ItemRevision;
  using V = wire::TVQZ_ItemRevision;
  // Most rows serve both directions; the five marked TTravel::FromWire are for receiving. Name is
  // paired with fComment, not with a wire field of its own name, so text put into fComment shows
  // up as the revision's name.
  static const TConverterTable<R, V> table{
      Text<R, V>(&R::SetHRID, &R::GetHRID, &V::fHRID),
      Text<R, V>(&R::SetRevisionId, &R::GetRevisionId, &V::fRevisionId),
      Text<R, V>(&R::SetAncestorRevisionGUID, &R::GetAncestorRevisionGUID, &V::fAncestorItemRevisionGUID),
      Text<R, V>(&R::SetDescription, &R::GetDescription, &V::fDescription),
      Text<R, V>(&R::SetName, &R::GetName, &V::fComment),
      Text<R, V>(&R::SetLifeCycleStateGUID, &R::GetLifeCycleStateGUID, &V::fLifeCycleStateGUID),
      Text<R, V>(&R::SetItemGUID, &R::GetItemGUID, &V::fItemGUID),
      Text<R, V>(&R::SetItemHRID, &R::GetItemHRID, &V::fItemHRID),
      Text<R, V>(&R::SetItemDescription, &R::GetItemDescription, &V::fItemDescription),
      Date<R, V>(&R::SetReleaseDate, &R::GetReleaseDate, &V::fReleaseDate),
      Text<R, V>(&R::SetContentTypeGUID, &R::GetContentTypeGUID, &V::fContentTypeGUID),
      Text<R, V>(&R::SetFolderGUID, &R::GetFolderGUID, &V::fFolderGUID),
      Integer<R, V>(&R::SetSharingControl, &R::GetSharingControl, &V::fSharingControl),
      Flag<R, V>(&R::SetIsPayloadShared, &R::GetIsPayloadShared, &V::fIsPayloadShared),
      Text<R, V>(&R::SetSourceVaultGUID, &R::GetSourceVaultGUID, &V::fSourceVaultGUID, TTravel::FromWire),
      Text<R, V>(&R::SetSourceGUID, &R::GetSourceGUID, &V::fSourceGUID, TTravel::FromWire),
      Flag<R, V>(&R::SetIsVisible, &R::GetIsVisible, &V::fIsVisible, TTravel::FromWire),
      Flag<R, V>(&R::SetIsApplicable, &R::GetIsApplicable, &V::fIsApplicable, TTravel::FromWire),
      Flag<R, V>(&R::SetIsActive, &R::GetIsActive, &V::fIsActive, TTravel::FromWire),
  };
  return table;
}

}  // namespace

// ToWire and FromWire both take the model object second and the wire object third. That is why
// Source and Dest change places between this function and the next.
void AssignToVQZ_Object(IEDM_Record& Source, wire::TVQZ_Object& Dest) { ToWire(ObjectTable(), Source, Dest); }

void AssignFromVQZ_Object(IEDM_Record& Dest, const wire::TVQZ_Object& Source) { FromWire(ObjectTable(), Dest, Source); }

void AssignFromVQZ_Result(IEDM_Result& Dest, const wire::TVQZ_Result& Source) {
  // Only the value 1 means success; 0 and any other number read as failure.
  Dest.SetSuccess(Source.fSuccess == 1);
  Dest.SetMessage(Source.fMessage);
  Dest.SetFaultCode(Source.fFaultCode);
}

void AssignFromVQZ_EditResult(IEDM_RecordResult& Dest, const wire::TVQZ_EditResult& Source) {
  AssignFromVQZ_Result(Dest, Source);
  Dest.SetGUID(Source.fGUID);
}

// The list's own outcome and those of its entries are kept apart: a successful list may hold
// failed records, so callers need to look at both.
void AssignFromVQZ_EditResultList(IEDM_RecordResultList& Dest, const wire::TVQZ_EditResultList& Source) {
  AssignFromVQZ_Result(Dest, Source);
  for (const auto& result : Source.fResults)
    AssignFromVQZ_EditResult(*Dest.AddRecord(), WireOf<wire::TVQZ_EditResult>(result));
}

void AssignToVQZ_ItemRevision(IULB_ItemRevision& Source, wire::TVQZ_ItemRevision& Dest) {
  // The base fields go first, then the revision's own table, so where both write the same field
  // the revision's row has the last word.
  AssignToVQZ_Object(Source, Dest);
  ToWire(ItemRevisionTable(), Source, Dest);
  // Emptied first so that a wire object used twice does not gather the values of both revisions.
  // fStateChanges is cleared and not refilled: state changes are received from the server but not
  // sent.
  Dest.fRevisionParameters.clear();
  Dest.fStateChanges.clear();
  Dest.fRevisionIdLevels.clear();
  Dest.fRevisionIdSeparators.clear();
  SendParameters<wire::TVQZ_ItemRevisionParameter>(Source, &wire::TVQZ_ItemRevisionParameter::fItemRevisionGUID,
                                                   Dest.fRevisionParameters);
  // Levels and separators are copied as two independent lists, each in its own order and by its
  // own count. Two levels with one separator give two entries in one list and one in the other.
  for (int i = 0; i < Source.GetRevisionIdLevelCount(); ++i)
    Dest.fRevisionIdLevels.push_back(Source.GetRevisionIdLevel(i));
  for (int i = 0; i < Source.GetRevisionIdSeparatorCount(); ++i)
    Dest.fRevisionIdSeparators.push_back(Source.GetRevisionIdSeparator(i));
}

// Unlike the sending side, nothing is cleared here: levels, separators and state changes are added
// to what Dest already holds. A newly created revision, as ConvertToULB_ItemRevision passes,
// therefore gives an exact copy of those lists.
void AssignFromVQZ_ItemRevision(IULB_ItemRevision& Dest, const wire::TVQZ_ItemRevision& Source) {
  AssignFromVQZ_Object(Dest, Source);
  FromWire(ItemRevisionTable(), Dest, Source);
  AssignAccessRights(Dest, Source.fAccessRights);
  ReceiveParameters<wire::TVQZ_ItemRevisionParameter>(Dest, Source.fRevisionParameters);
  for (const auto& level : Source.fRevisionIdLevels) Dest.AddRevisionIdLevel(level);
  for (const auto& separator : Source.fRevisionIdSeparators) Dest.AddRevisionIdSeparator(separator);
  for (const auto& change : Source.fStateChanges)
    Dest.GetStateChanges().push_back(
        AsObject(ConvertToULB_LifeCycleStateChange(WireOf<wire::TVQZ_LifeCycleStateChange>(change))));
}

rt::ComPtr<wire::IVQZ_ItemRevision> ConvertToVQZ_ItemRevision(IULB_ItemRevision& Source) {
  auto revision = wire::New<wire::TVQZ_ItemRevision>();
  AssignToVQZ_ItemRevision(Source, *revision);
  // The result is a second counted pointer to the same object under its interface, so the object
  // outlives the local one.
  return rt::ComPtr<wire::IVQZ_ItemRevision>(revision.get());
}

rt::ComPtr<IULB_ItemRevision> ConvertToULB_ItemRevision(const wire::TVQZ_ItemRevision& Source) {
  rt::ComPtr<IULB_ItemRevision> revision = rt::CreateInterfaced<TULB_ItemRevision>();
  AssignFromVQZ_ItemRevision(*revision, Source);
  return revision;
}

void ConvertToVQZ_ItemRevisionList(const TEDMObjectList& Source, wire::TVaultInterfaceList& Dest) {
  // Converts in list order and leaves out objects that are not item revisions, so indices in Dest
  // may differ from those in Source.
  for (const auto& item : Source)
    if (auto revision = item.As<IULB_ItemRevision>())
      Dest.push_back(rt::ComPtr<wire::IVQZ_AbstractObject>(ConvertToVQZ_ItemRevision(*revision).get()));
}

void ConvertToULB_ItemRevisionList(TEDMObjectList& Dest, const wire::TVaultInterfaceList* Source) {
  if (!Source) return;
  // Supports is asked before WireOf treats the entry as a TVQZ_ItemRevision. A list of one null,
  // one entry of another kind and one revision adds a single object to Dest.
  for (const auto& item : *Source)
    if (item && wire::Supports(item, wire::IVQZ_ItemRevision::Iid))
      Dest.push_back(rt::ComPtr<IEDM_Object>(ConvertToULB_ItemRevision(WireOf<wire::TVQZ_ItemRevision>(item)).get()));
}

void AssignFromVQZ_URLResult(IULB_URLObject& Dest, const wire::TVQZ_URLResult& Source) {
  Dest.SetSize(Source.fSize);
  // The addresses are replaced, not extended: old ones are dropped first, so filling the same
  // object again leaves just the latest set.
  Dest.ClearURLs();
  for (const auto& url : Source.fURLs) Dest.AddURL(url);
}

rt::ComPtr<IULB_URLObject> ConvertToULB_URLObject(const wire::TVQZ_URLResult& Source) {
  rt::ComPtr<IULB_URLObject> urls = rt::CreateInterfaced<TULB_URLObject>();
  AssignFromVQZ_URLResult(*urls, Source);
  return urls;
}

rt::ComPtr<IEDM_User> ConvertUserAccountToEDM_User(const wire::TTISUserAccount* Account) {
  if (!Account) return nullptr;
  rt::ComPtr<IEDM_User> user = rt::CreateInterfaced<TEDM_User>();
  user->SetGUID(Account->fUserID);
  user->SetOrganizationGUID(Account->fAccountID);
  user->SetUserName(Account->fUsername);
  user->SetEmail(Account->fEmail);
  user->SetFirstName(Account->fFirstName);
  user->SetLastName(Account->fLastName);
  user->SetFullName(Account->fFullName);
  user->SetOrganizationName(Account->fOrganisation);
  // The features are added to the list the new user already owns, in the account's order.
  // ConvertIDSUserToEDM_User fills no features, so only a user converted here brings them along.
  for (const auto& feature : Account->fAllowedFeatures) user->GetAllowedFeatures()->Add(feature);
  return user;
}

// Works like AssignFromVQZ_Result but accepts a null outcome and does not touch the fault code, so
// Result keeps whatever code it had.
bool CopyWebResult(const wire::TVQZ_Result* Wire, IEDM_Result& Result) {
  if (!Wire) {
    Result.SetSuccess(false);
    Result.SetMessage("No result returned.");
    return false;
  }
  Result.SetSuccess(Wire->fSuccess == 1);
  Result.SetMessage(Wire->fMessage);
  return Wire->fSuccess == 1;
}

bool CopyWebResultList(const wire::TVQZ_Result* List, const std::vector<const wire::TVQZ_Result*>& Records,
                       IEDM_Result& Result) {
  // Without a list the records are ignored, and the result is the failure for a missing outcome
  // even if Records has entries. An empty Records leaves the list's own outcome as the answer.
  if (!List || Records.empty()) return CopyWebResult(List, Result);
  // Only the first record counts; later ones are not looked at, so a failure in the second goes
  // unseen here.
  const bool success = CopyWebResult(Records.front(), Result);
  // If the list reports 1 with message "Denied" and the first record reports 0 with no message,
  // Result becomes a failure with "Denied" and the function answers false. A null first record
  // already has its own message from CopyWebResult, so the list's is not used.
  if (!Result.GetSuccess() && Result.GetMessage().empty()) Result.SetMessage(List->fMessage);
  return success;
}

}  // namespace quenor::vault
