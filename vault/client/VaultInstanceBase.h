#pragma once
// The base of every vault session: the vault's identity (type, GUID, HRID, description, event
// channel), its mode, the instance lock, the parameter text of the identity, the factories of new model
// objects and the default answers of what a vault does not support.
#include <mutex>
#include <string>
#include <string_view>

#include "runtime/text/ParameterList.h"
#include "vault/client/VaultInstanceInterfaces.h"

namespace quenor::vault {

// The session operations of IQuenorVault are the concrete vault's.
class TEDMS_AbstractVaultInstance : public rt::TInterfacedObject<IQuenorVault, rt::IAgileObject> {
 public:
  TEDMS_AbstractVaultInstance* GetInstanceObject() override { return this; }
  std::string GetVaultTypeID() override { return FVaultTypeID; }
  std::string GetEventChannel() override;
  std::string GetVaultGUID() override;
  std::string GetVaultHRID() override;
  std::string GetDescription() override;
  TEDMS_VaultMode GetVaultMode() override;
  bool IsThreadSafe() override { return true; }
  bool NeedSecureLogin() override { return false; }
  void CloseVault() override {}
  // The text is parsed before the lock is taken.
  void SetParametersText(std::string_view Text) override;
  std::string GetParametersText() override;
  void CheckConnection(rt::ComPtr<IEDM_Result>& Result) override;
  bool EditConnection() override { return false; }
  bool EditProperties() override { return false; }
  bool ShowExplorer() override { return false; }
  rt::ComPtr<IULB_ACLEntry> CreateACLEntry() override;
  rt::ComPtr<IULB_Operation> CreateOperation() override;
  rt::ComPtr<IULB_FolderParameter> CreateFolderParameter() override;
  rt::ComPtr<IULB_Item> CreateItem() override;
  rt::ComPtr<IULB_ItemRevision> CreateItemRevision() override;
  rt::ComPtr<IULB_ItemLink> CreateItemLink() override;
  rt::ComPtr<IULB_ItemRevisionLink> CreateItemRevisionLink() override;
  rt::ComPtr<IULB_LifeCycleDefinition> CreateLifeCycleDefinition() override;
  rt::ComPtr<IULB_ContentTypeLink> CreateContentTypeLink() override;
  rt::ComPtr<IULB_LifeCycleStage> CreateLifeCycleStage() override;
  rt::ComPtr<IULB_LifeCycleState> CreateLifeCycleState() override;
  rt::ComPtr<IULB_LifeCycleStateChange> CreateLifeCycleStateChange() override;
  rt::ComPtr<IULB_LifeCycleStateTransition> CreateLifeCycleStateTransition() override;
  rt::ComPtr<IULB_RevisionNamingScheme> CreateRevisionNamingScheme() override;
  rt::ComPtr<IULB_RevisionNameLevel> CreateRevisionNameLevel() override;
  rt::ComPtr<IULB_DataFoldersList> CreateDataFoldersList() override;
  rt::ComPtr<IULB_TagFamily> CreateTagFamily() override;
  rt::ComPtr<IULB_Tag> CreateTag() override;
  rt::ComPtr<IULB_ItemTag> CreateItemTag() override;
  rt::ComPtr<IULB_MoveRecord> CreateMoveRecord() override;
  rt::ComPtr<IULB_Folder> CreateFolder() override;

  // Re-entrant on one thread.
  std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(FCriticalSection); }
  // The callers hold the lock.
  void SetVaultGUID(std::string_view Value) { FVaultGUID = Value; }
  void SetVaultHRID(std::string_view Value) { FHRID = Value; }
  void SetDescription(std::string_view Value) { FDescription = Value; }
  void SetEventChannel(std::string_view Value) { FEventChannel = Value; }
  void SetVaultMode(TEDMS_VaultMode Value);

 protected:
  explicit TEDMS_AbstractVaultInstance(std::string_view AVaultTypeID) : FVaultTypeID(AVaultTypeID) {}

  // Called with the lock held.
  virtual void SaveParameters(rt::TParameterList& Parameters);
  virtual void LoadParameters(const rt::TParameterList& Parameters);

  const std::string FVaultTypeID;
  std::string FVaultGUID;
  std::string FEventChannel;
  std::string FHRID;
  std::string FDescription;
  TEDMS_VaultMode FVaultMode = TEDMS_VaultMode::eVaultMode_Enterprise;
  mutable std::recursive_mutex FCriticalSection;
};

}  // namespace quenor::vault
