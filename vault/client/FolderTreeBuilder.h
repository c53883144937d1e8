#pragma once
// Arranges a flat list of folders (or operations), each naming its parent by GUID, into a tree: every
// record becomes a sub-record of its parent and only the roots stay in the list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vault/model/EDMInterfaces.h"

namespace quenor::vault {

class TIEDMRecordHolder;

// Holders kept in GUID order (ignoring case); a second holder of a GUID already listed is dropped.
class TIEDMRecordHolderList {
 public:
  TIEDMRecordHolderList();
  ~TIEDMRecordHolderList();
  TIEDMRecordHolderList(const TIEDMRecordHolderList&) = delete;
  TIEDMRecordHolderList& operator=(const TIEDMRecordHolderList&) = delete;

  void Clear();
  int Count() const { return static_cast<int>(FFolders.size()); }
  TIEDMRecordHolder& GetItem(int Index) const;
  // Null when no holder has the GUID (searching the children too when ARecursive).
  TIEDMRecordHolder* GetFolderByGuid(std::string_view GUID, bool ARecursive) const;
  // Every record of the list becomes a holder; holders whose parent is listed move below it.
  void BuildFolderTree(const TEDMObjectList* AFolders);
  void BuildFolderTreeWithFilter(const TEDMObjectList* AFolders, std::string_view AContentTypes);
  // Keeps the holders whose type the filter names, with their ancestors; frees the others. An empty
  // filter keeps everything.
  void FilterTree(std::string_view AContentTypes);
  // Adds a holder in GUID order; false (and the holder freed) when its GUID is listed already.
  bool Add(std::unique_ptr<TIEDMRecordHolder> Holder);

 private:
  friend class TIEDMRecordHolder;
  std::unique_ptr<TIEDMRecordHolder> Take(int Index);
  std::size_t LowerBound(std::string_view GUID) const;

  std::vector<std::unique_ptr<TIEDMRecordHolder>> FFolders;
};

class TIEDMRecordHolder {
 public:
  // A record must be given.
  explicit TIEDMRecordHolder(rt::ComPtr<IEDM_Record> AFolder);

  std::string GUID() const;
  // The parent folder or parent operation; any other record raises "interface is not supported".
  std::string ParentGUID() const;
  void AddChild(std::unique_ptr<TIEDMRecordHolder> Holder);
  // Makes Record a sub-folder or sub-operation of this holder's record.
  void AttachChildRecord(IEDM_Record& Record);

  rt::ComPtr<IEDM_Record> FolderObject;
  TIEDMRecordHolder* Parent = nullptr;
  TIEDMRecordHolderList Children;
};

// Rearranges Records in place: the roots in GUID order, every other record below its parent.
void BuildRecordTree(TEDMObjectList& Records);

}  // namespace quenor::vault
