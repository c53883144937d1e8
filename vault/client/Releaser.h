#pragma once
// Gathers one item-revision release in a work folder (the description "Release.xml" and the data files
// under "Files\<kind>"), packs it into "<GUID>.zip" and PUTs that to the vault's "ReleaseItemRevision".
#include <string>
#include <string_view>
#include <vector>

#include "vault/model/EDMInterfaces.h"
#include "vault/model/ULBAccess.h"
#include "vault/model/ULBItemRevision.h"
#include "vault/proxy/VaultObject.h"
#include "webservices/serialization/Serializable.h"

namespace quenor::vault {

class TItemRevisionReleaser : public ws::Serializable<TItemRevisionReleaser> {
 public:
  static constexpr std::string_view ClassName = "TItemRevisionReleaser";

  // An empty base path gives a private folder of its own under the temporary folder; a caller's folder
  // is created when missing and is never emptied or removed: only what the releaser wrote goes.
  explicit TItemRevisionReleaser(std::string_view ABasePath = {});
  ~TItemRevisionReleaser() override;

  bool Clear();
  void Initialize(IULB_ItemRevision* AItemRevision, std::string_view ASessionHandle);
  bool AddFiles(std::string_view ASourceDirectory, TULB_ReleasedFileType AFileType);
  bool AddItemRevisionLinks(const TEDMObjectList* AItemRevisionLinks);
  bool UpdateItemRevision(IULB_ItemRevision* AItemRevision);
  rt::ComPtr<IEDM_RecordResult> PrepareXMLInfoAndDataFiles(bool PackDataFiles);
  rt::ComPtr<IEDM_RecordResult> PerformRelease(std::string_view AServerAddress, bool AShowDialog);

  void Serialize(ws::TSerializer& Serializer) const override;

  const std::string& BasePath() const { return FBasePath; }
  std::string ReleaseXMLFile() const;
  std::string ArchiveFile() const;

 private:
  bool WriteReleaseXML();
  bool PackRelease();
  // Removes "Release.xml", "Files" and the archive; the caller's other files stay.
  bool RemoveWrittenFiles();

  std::string FBasePath;
  bool FOwnsBasePath = false;
  std::string FItemRevisionGUID;
  std::string FItemRevisionId;
  std::string FSessionHandle;
  ::vault::proxy::TVaultInterfaceList FUpdateItemRevision;
  ::vault::proxy::TVaultInterfaceList FItemRevisionLinks;
  // The archive names this releaser packed, so a cleared GUID still finds its old archive.
  std::string FWrittenArchive;
  // What the copies wrote below "Files", relative to it: in a caller's folder only these go.
  std::vector<std::string> FWrittenFiles;
};

// A new folder of mode 0700 named Base followed by Length random characters; a name that exists
// (links included) is drawn again. Base's parents are created.
std::string MakePrivateWorkFolder(std::string_view Base, int Length);

}  // namespace quenor::vault
