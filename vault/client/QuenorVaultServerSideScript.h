#pragma once
// A server-side script and its uploader. The script lives in a private work folder of its own
// ("QuenorVault_Script\<5 characters>", mode 0700) that holds "ExecuteScript.xml", the data folders of
// released revisions and the packed file; the folder goes with the script.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vault/client/ScriptCommands.h"
#include "vault/client/ScriptInterfaces.h"
#include "webservices/serialization/Serializable.h"

namespace quenor::vault {

class TQuenorVaultServerSideScript;

// Packs the script's folder and sends it to the vault. It outlives its script only as an empty shell:
// the script tells it when it goes.
class TScriptUploader : public rt::TInterfacedObject<IScriptUploader> {
 public:
  // Raises "Cannot create guid" when no boundary can be made.
  explicit TScriptUploader(TQuenorVaultServerSideScript* AScriptObject);

  void SetTimeOut(int Value) override { FTimeOut = Value; }
  int GetTimeOut() override { return FTimeOut; }
  bool PrepareForUpload(std::string_view ASessionHandle) override;
  rt::ComPtr<IEDM_ScriptResult> Upload(std::string_view ACaption, bool AShowDialog, std::string_view AVaultServiceURL,
                                       bool AAsync) override;
  void SetMultipart(bool Value) override { FMultipart = Value; }
  bool GetMultipart() override { return FMultipart; }
  void SetMultipartBoundary(std::string_view Value) override { FMultipartBoundary = Value; }
  std::string GetMultipartBoundary() override { return FMultipartBoundary; }

  void ScriptGone() { FScriptObject = nullptr; }

 private:
  TQuenorVaultServerSideScript* FScriptObject;
  int FTimeOut = 0;
  bool FMultipart = false;
  std::string FMultipartBoundary;
  std::string FSessionHandle;
};

struct TLessIgnoreCase {
  bool operator()(const std::string& A, const std::string& B) const;
};

class TQuenorVaultServerSideScript : public rt::TInterfacedObject<IEDM_Script, IScriptGUIDMapper>,
                                     public ws::Serializable<TQuenorVaultServerSideScript> {
 public:
  static constexpr std::string_view ClassName = "TQuenorVaultServerSideScript";

  TQuenorVaultServerSideScript();
  ~TQuenorVaultServerSideScript() override;

  // The uploader is handed out for IScriptUploader.
  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override;

  void BeginAtomicGroup(std::string_view HRID) override;
  void AddFolder(IULB_Folder& Folder) override;
  void AddItem(IULB_Item& Item, IULB_ItemRevision& ItemRevision) override;
  void AddItemLink(IULB_ItemLink& ItemLink) override;
  void AddRevisionNamingScheme(IULB_RevisionNamingScheme& Scheme) override;
  void AddLifeCycleDefinition(IULB_LifeCycleDefinition& Definition) override;
  void AddItemRevision(IULB_ItemRevision& ItemRevision) override;
  void AssignItemTags(const TEDMObjectList& ItemTags) override;
  void ReleaseItemRevision(IULB_ItemRevision* ItemRevision, const TEDMObjectList* ItemRevisionLinks,
                           IULB_DataFoldersList* DataFolders, std::string_view ReleaseNote) override;
  void UpdateFolder(IULB_Folder& Folder) override;
  void UpdateItemRevision(IULB_ItemRevision& ItemRevision) override;
  void UpdateRevisionNamingScheme(IULB_RevisionNamingScheme& Scheme) override;
  void UpdateLifeCycleDefinition(IULB_LifeCycleDefinition& Definition) override;
  void DeleteFolder(std::string_view GUID) override;
  void DeleteItem(std::string_view GUID) override;
  void DeleteItemRevision(std::string_view GUID) override;
  void DeleteRevisionNamingScheme(std::string_view GUID) override;
  void DeleteLifeCycleDefinition(std::string_view GUID) override;
  int GetAtomicGroupCount() override { return static_cast<int>(FCommandGroups.size()); }
  std::string GetAtomicGroupHRID(int Index) override;
  void SetTimeOut(int Value) override { fScriptUploader->SetTimeOut(Value); }
  int GetTimeOut() override { return fScriptUploader->GetTimeOut(); }
  void DeleteItemLink(std::string_view GUID) override;
  void UpdateModelToLatest(std::string_view ModelRevisionGUID) override;
  void UpdateModelToLatestEx(std::string_view ModelRevisionGUID, bool SkipRestrictedFromUse) override;

  void RegisterGUID(std::string_view GUIDText, const rt::IID& Kind) override;
  bool FindGUIDKind(std::string_view GUIDText, rt::IID& Kind) override;

  // Writes "ExecuteScript.xml" and packs the folder ("Data.zip", or with the uploader's multipart switch
  // the body "Data.txt"); the session handle is kept only while this runs.
  bool Prepare(std::string_view ASessionHandle);
  void Serialize(ws::TSerializer& Serializer) const override;

  const std::string& BaseDataPath() const { return fBaseDataPath; }
  const std::vector<std::unique_ptr<TAtomicCommandGroup>>& Groups() const { return FCommandGroups; }
  std::string ZipFile() const;
  std::string MultipartFile() const;

 private:
  // The current group's last command when it has the operation, else a new one in the current group.
  TScriptCommandBase& GetCommand(std::string_view Operation, bool AlwaysNew = false);
  template <class Command>
  Command& CommandOf(std::string_view Operation);
  void AddRecord(std::string_view Operation, rt::ComPtr<::vault::proxy::IVQZ_AbstractObject> Record);
  void DeleteByGUID(std::string_view Operation, std::string_view GUID, const rt::IID& Kind);
  bool PackFiles(bool Multipart, std::string_view Boundary);

  rt::ComPtr<TScriptUploader> fScriptUploader;
  std::string fSessionHandle;
  std::map<std::string, rt::IID, TLessIgnoreCase> fStringGuidToTGUID;
  std::vector<std::unique_ptr<TAtomicCommandGroup>> FCommandGroups;
  TAtomicCommandGroup* FLastCommandGroup = nullptr;
  std::string fBaseDataPath;
};

// The body of a multipart upload of Files (full names below Folder), each part named by its file name and
// relative path. A name holding a quote, CR or LF raises, naming the file.
std::string MakeMultipartBody(std::string_view Folder, const std::vector<std::string>& Files,
                              std::string_view Boundary);

}  // namespace quenor::vault
