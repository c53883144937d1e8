#pragma once
// A server-side script: a batch of edits collected in atomic groups that the vault carries out on the
// server in one request, the map from each GUID it was given to the kind of record it named, and the
// uploader that packs and sends it.
#include <cstdint>
#include <string>
#include <string_view>

#include "vault/model/EDMInterfaces.h"
#include "vault/model/EDMScript.h"
#include "vault/model/ULBAccess.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBLifeCycle.h"

namespace quenor::vault {

// Operations raise on failure; a command built so far stays in the script.
class IEDM_Script : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{BD61BF49-5343-478D-A8CF-C759430126AE}");
  // A new group, current from now on.
  virtual void BeginAtomicGroup(std::string_view HRID) = 0;
  virtual void AddFolder(IULB_Folder& Folder) = 0;
  // The revision travels inside the item.
  virtual void AddItem(IULB_Item& Item, IULB_ItemRevision& ItemRevision) = 0;
  virtual void AddItemLink(IULB_ItemLink& ItemLink) = 0;
  virtual void AddRevisionNamingScheme(IULB_RevisionNamingScheme& Scheme) = 0;
  virtual void AddLifeCycleDefinition(IULB_LifeCycleDefinition& Definition) = 0;
  virtual void AddItemRevision(IULB_ItemRevision& ItemRevision) = 0;
  // Entries that are not item tags are skipped.
  virtual void AssignItemTags(const TEDMObjectList& ItemTags) = 0;
  // Copies the data files into the script at once; a null revision does nothing.
  virtual void ReleaseItemRevision(IULB_ItemRevision* ItemRevision, const TEDMObjectList* ItemRevisionLinks,
                                   IULB_DataFoldersList* DataFolders, std::string_view ReleaseNote) = 0;
  virtual void UpdateFolder(IULB_Folder& Folder) = 0;
  virtual void UpdateItemRevision(IULB_ItemRevision& ItemRevision) = 0;
  virtual void UpdateRevisionNamingScheme(IULB_RevisionNamingScheme& Scheme) = 0;
  virtual void UpdateLifeCycleDefinition(IULB_LifeCycleDefinition& Definition) = 0;
  virtual void DeleteFolder(std::string_view GUID) = 0;
  virtual void DeleteItem(std::string_view GUID) = 0;
  virtual void DeleteItemRevision(std::string_view GUID) = 0;
  virtual void DeleteRevisionNamingScheme(std::string_view GUID) = 0;
  virtual void DeleteLifeCycleDefinition(std::string_view GUID) = 0;
  virtual int GetAtomicGroupCount() = 0;
  // Empty outside 0 to count minus 1.
  virtual std::string GetAtomicGroupHRID(int Index) = 0;
  // Milliseconds, handed to the uploader.
  virtual void SetTimeOut(int Value) = 0;
  virtual int GetTimeOut() = 0;
  virtual void DeleteItemLink(std::string_view GUID) = 0;
  // Always a command of its own.
  virtual void UpdateModelToLatest(std::string_view ModelRevisionGUID) = 0;
  virtual void UpdateModelToLatestEx(std::string_view ModelRevisionGUID, bool SkipRestrictedFromUse) = 0;
};

// GUID texts compared ignoring case; the first kind registered for a text stays.
class IScriptGUIDMapper : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{BCE305FB-AA2D-4CA5-8229-283ACC00AA5F}");
  // An empty text is ignored.
  virtual void RegisterGUID(std::string_view GUIDText, const rt::IID& Kind) = 0;
  virtual bool FindGUIDKind(std::string_view GUIDText, rt::IID& Kind) = 0;
};

class IScriptUploader : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{D7958531-7DA2-478F-B8F1-4D4F52ECF9CA}");
  virtual void SetTimeOut(int Value) = 0;
  virtual int GetTimeOut() = 0;
  // Writes and packs the script for the session; false when nothing could be packed.
  virtual bool PrepareForUpload(std::string_view ASessionHandle) = 0;
  // Never raises and never answers null: a failure is a result with Success false.
  virtual rt::ComPtr<IEDM_ScriptResult> Upload(std::string_view ACaption, bool AShowDialog,
                                               std::string_view AVaultServiceURL, bool AAsync) = 0;
  virtual void SetMultipart(bool Value) = 0;
  virtual bool GetMultipart() = 0;
  virtual void SetMultipartBoundary(std::string_view Value) = 0;
  virtual std::string GetMultipartBoundary() = 0;
};

}  // namespace quenor::vault
