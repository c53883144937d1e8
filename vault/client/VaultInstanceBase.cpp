/*
 * Keeps a vault session's identity fields behind one re-entrant lock, turns them into parameter
 * text and back, and makes new model objects. Text comes in through SetParametersText, which
 * parses it and hands the parameters to the virtual LoadParameters; GetParametersText goes the
 * other way through SaveParameters. Those two virtual methods take no lock themselves and rely on
 * their callers for it. The factories touch no shared state, so they run without the lock.
 */
#include "vault/client/VaultInstanceBase.h"

#include "vault/model/EDMResult.h"
#include "vault/model/ULBFolder.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBItemRevision.h"
#include "vault/model/ULBLifeCycle.h"
#include "vault/model/ULBTag.h"

namespace quenor::vault {

// Returns a copy made under the lock, as the getters below do, so no caller holds a reference to a
// string another thread may be replacing.
std::string TEDMS_AbstractVaultInstance::GetEventChannel() {
  auto lock = Lock();
  return FEventChannel;
}

std::string TEDMS_AbstractVaultInstance::GetVaultGUID() {
  auto lock = Lock();
  return FVaultGUID;
}

std::string TEDMS_AbstractVaultInstance::GetVaultHRID() {
  auto lock = Lock();
  return FHRID;
}

std::string TEDMS_AbstractVaultInstance::GetDescription() {
  auto lock = Lock();
  return FDescription;
}

TEDMS_VaultMode TEDMS_AbstractVaultInstance::GetVaultMode() {
  auto lock = Lock();
  return FVaultMode;
}

// Takes the lock itself, unlike the inline setters of the identity, whose callers must already
// hold it. Calling it with the lock held also works, as the mutex is recursive.
void TEDMS_AbstractVaultInstance::SetVaultMode(TEDMS_VaultMode Value) {
  auto lock = Lock();
  FVaultMode = Value;
}

// The names must match those read by LoadParameters, or a saved identity would not come back. The
// type ID and the mode are not part of the text.
void TEDMS_AbstractVaultInstance::SaveParameters(rt::TParameterList& Parameters) {
  Parameters.SetState_AddParameter("VaultHRID", FHRID, false);
  Parameters.SetState_AddParameter("VaultGUID", FVaultGUID, false);
  Parameters.SetState_AddParameter("VaultDescription", FDescription, false);
  Parameters.SetState_AddParameter("VaultEventChannel", FEventChannel, false);
}

// Each field changes only when its parameter is present, so a text with just "VaultDescription"
// leaves the GUID, HRID and event channel as they were.
void TEDMS_AbstractVaultInstance::LoadParameters(const rt::TParameterList& Parameters) {
  std::string value;
  // "VaultHRID" wins over the older "VaultName".
  if (Parameters.GetState_ParameterAsString("VaultName", value)) FHRID = value;
  // Read after "VaultName" so that it overwrites it: with "VaultName" A and "VaultHRID" B the HRID
  // is B, while "VaultName" alone gives A. Swapping the two lines would reverse that.
  if (Parameters.GetState_ParameterAsString("VaultHRID", value)) FHRID = value;
  if (Parameters.GetState_ParameterAsString("VaultGUID", value)) FVaultGUID = value;
  if (Parameters.GetState_ParameterAsString("VaultDescription", value)) FDescription = value;
  if (Parameters.GetState_ParameterAsString("VaultEventChannel", value)) FEventChannel = value;
}

// The new values are applied under a single lock, so a reader of one field never sees it half
// written. The call is virtual, so a derived vault that overrides LoadParameters reads its own
// parameters in the same step.
void TEDMS_AbstractVaultInstance::SetParametersText(std::string_view Text) {
  rt::TParameterList parameters;
  parameters.SetState_FromString(Text, false);
  auto lock = Lock();
  LoadParameters(parameters);
}

std::string TEDMS_AbstractVaultInstance::GetParametersText() {
  rt::TParameterList parameters;
  {
    // The inner block ends the lock as soon as the fields are copied; the text is then built from
    // the local list without holding up other threads.
    auto lock = Lock();
    SaveParameters(parameters);
  }
  return parameters.GetState_ToString();
}

// The default contacts no server: it only replaces Result with a new outcome, so the caller never
// keeps an old one. A vault with a real connection overrides it.
void TEDMS_AbstractVaultInstance::CheckConnection(rt::ComPtr<IEDM_Result>& Result) {
  Result = rt::CreateInterfaced<TEDM_Result>();
}

// Like the factories that follow, it makes a new object on every call and keeps no reference to
// it. The object is not stored in the vault by being created.
rt::ComPtr<IULB_ACLEntry> TEDMS_AbstractVaultInstance::CreateACLEntry() {
  return rt::CreateInterfaced<TULB_ACLEntry>();
}

rt::ComPtr<IULB_Operation> TEDMS_AbstractVaultInstance::CreateOperation() {
  return rt::CreateInterfaced<TULB_Operation>();
}

rt::ComPtr<IULB_FolderParameter> TEDMS_AbstractVaultInstance::CreateFolderParameter() {
  return rt::CreateInterfaced<TULB_FolderParameter>();
}

rt::ComPtr<IULB_Item> TEDMS_AbstractVaultInstance::CreateItem() {
  return rt::CreateInterfaced<TULB_Item>();
}

rt::ComPtr<IULB_ItemRevision> TEDMS_AbstractVaultInstance::CreateItemRevision() {
  return rt::CreateInterfaced<TULB_ItemRevision>();
}

rt::ComPtr<IULB_ItemLink> TEDMS_AbstractVaultInstance::CreateItemLink() {
  return rt::CreateInterfaced<TULB_ItemLink>();
}

rt::ComPtr<IULB_ItemRevisionLink> TEDMS_AbstractVaultInstance::CreateItemRevisionLink() {
  return rt::CreateInterfaced<TULB_ItemRevisionLink>();
}

rt::ComPtr<IULB_LifeCycleDefinition> TEDMS_AbstractVaultInstance::CreateLifeCycleDefinition() {
  return rt::CreateInterfaced<TULB_LifeCycleDefinition>();
}

rt::ComPtr<IULB_ContentTypeLink> TEDMS_AbstractVaultInstance::CreateContentTypeLink() {
  return rt::CreateInterfaced<TULB_ContentTypeLink>();
}

rt::ComPtr<IULB_LifeCycleStage> TEDMS_AbstractVaultInstance::CreateLifeCycleStage() {
  return rt::CreateInterfaced<TULB_LifeCycleStage>();
}

rt::ComPtr<IULB_LifeCycleState> TEDMS_AbstractVaultInstance::CreateLifeCycleState() {
  return rt::CreateInterfaced<TULB_LifeCycleState>();
}

rt::ComPtr<IULB_LifeCycleStateChange> TEDMS_AbstractVaultInstance::CreateLifeCycleStateChange() {
  return rt::CreateInterfaced<TULB_LifeCycleStateChange>();
}

rt::ComPtr<IULB_LifeCycleStateTransition> TEDMS_AbstractVaultInstance::CreateLifeCycleStateTransition() {
  return rt::CreateInterfaced<TULB_LifeCycleStateTransition>();
}

rt::ComPtr<IULB_RevisionNamingScheme> TEDMS_AbstractVaultInstance::CreateRevisionNamingScheme() {
  return rt::CreateInterfaced<TULB_RevisionNamingScheme>();
}

rt::ComPtr<IULB_RevisionNameLevel> TEDMS_AbstractVaultInstance::CreateRevisionNameLevel() {
  return rt::CreateInterfaced<TULB_RevisionNameLevel>();
}

rt::ComPtr<IULB_DataFoldersList> TEDMS_AbstractVaultInstance::CreateDataFoldersList() {
  return rt::CreateInterfaced<TULB_DataFoldersList>();
}

rt::ComPtr<IULB_TagFamily> TEDMS_AbstractVaultInstance::CreateTagFamily() {
  return rt::CreateInterfaced<TULB_TagFamily>();
}

rt::ComPtr<IULB_Tag> TEDMS_AbstractVaultInstance::CreateTag() {
  return rt::CreateInterfaced<TULB_Tag>();
}

rt::ComPtr<IULB_ItemTag> TEDMS_AbstractVaultInstance::CreateItemTag() {
  return rt::CreateInterfaced<TULB_ItemTag>();
}

rt::ComPtr<IULB_MoveRecord> TEDMS_AbstractVaultInstance::CreateMoveRecord() {
  return rt::CreateInterfaced<TULB_MoveRecord>();
}


// The one factory that does more than construct: a new folder starts with one parameter, whose
// HRID is NamingSchemeMarker. Code that counts or lists a new folder's parameters has to expect
// it.
rt::ComPtr<IULB_Folder> TEDMS_AbstractVaultInstance::CreateFolder() {
  rt::ComPtr<IULB_Folder> folder = rt::CreateInterfaced<TULB_Folder>();
  // Made through the virtual factory, so a vault that overrides CreateFolderParameter has its own
  // kind of parameter used here too.
  auto parameter = CreateFolderParameter();
  parameter->SetHRID(NamingSchemeMarker);
  folder->AddParameter(parameter);
  return folder;
}

}  // namespace quenor::vault
