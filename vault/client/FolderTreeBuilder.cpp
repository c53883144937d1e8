/*
 * Turns a flat list of records into a tree by parent GUID, can filter it, and writes the result
 * back into the records themselves. BuildRecordTree drives the whole path: records get holders in
 * a GUID-sorted list, BuildFolderTree moves holders below their parents, and AttachChildren
 * repeats that shape on the records. Lists own their holders through unique_ptr, while Parent is a
 * plain back pointer. Lookups are binary searches, so a list must stay sorted by the comparison
 * LowerBound uses.
 */
#include "vault/client/FolderTreeBuilder.h"

#include <algorithm>

#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

// Marked noreturn so that ParentGUID can end with this call and needs no return value there.
[[noreturn]] void RaiseNotSupported() { throw rt::Exception("interface is not supported"); }

bool Matches(const TIEDMRecordHolder& Holder, std::string_view ContentTypes) {
  if (ContentTypes.empty()) return true;
  // A record that is no IULB_Folder fails a non-empty filter. The folder's type GUID is looked for
  // inside the filter text, so one text can name several types.
  auto folder = rt::ComPtr<IEDM_Record>(Holder.FolderObject).As<IULB_Folder>();
  return folder && ContainsTextIgnoreCase(folder->GetFolderTypeGUID(), ContentTypes) &&
         !folder->GetFolderTypeGUID().empty();
}

void AttachChildren(TIEDMRecordHolder& Holder) {
  for (int i = 0; i < Holder.Children.Count(); ++i) {
    TIEDMRecordHolder& child = Holder.Children.GetItem(i);
    Holder.AttachChildRecord(*child.FolderObject);
    AttachChildren(child);
  }
}

}  // namespace

TIEDMRecordHolderList::TIEDMRecordHolderList() = default;
// Defined here because the holder type is still incomplete where the list class is declared, and
// unique_ptr needs the complete type to delete it.
TIEDMRecordHolderList::~TIEDMRecordHolderList() = default;

void TIEDMRecordHolderList::Clear() { FFolders.clear(); }

TIEDMRecordHolder& TIEDMRecordHolderList::GetItem(int Index) const {
  // A negative Index becomes a huge unsigned number, so at() throws for it as for one past the
  // end.
  return *FFolders.at(static_cast<std::size_t>(Index));
}

std::size_t TIEDMRecordHolderList::LowerBound(std::string_view GUID) const {
  const auto at = std::lower_bound(
      FFolders.begin(), FFolders.end(), GUID,
      [](const auto& holder, std::string_view guid) { return win::CompareText(holder->GUID(), guid) < 0; });
  return static_cast<std::size_t>(at - FFolders.begin());
}

bool TIEDMRecordHolderList::Add(std::unique_ptr<TIEDMRecordHolder> Holder) {
  const std::string guid = Holder->GUID();
  const std::size_t at = LowerBound(guid);
  // LowerBound gives the first entry not less than the GUID, so a duplicate can only stand at this
  // position.
  if (at < FFolders.size() && win::CompareText(FFolders[at]->GUID(), guid) == 0) return false;
  FFolders.insert(FFolders.begin() + static_cast<std::ptrdiff_t>(at), std::move(Holder));
  return true;
}

std::unique_ptr<TIEDMRecordHolder> TIEDMRecordHolderList::Take(int Index) {
  auto holder = std::move(FFolders[static_cast<std::size_t>(Index)]);
  FFolders.erase(FFolders.begin() + Index);
  return holder;
}

TIEDMRecordHolder* TIEDMRecordHolderList::GetFolderByGuid(std::string_view GUID, bool ARecursive) const {
  const std::size_t at = LowerBound(GUID);
  if (at < FFolders.size() && win::CompareText(FFolders[at]->GUID(), GUID) == 0) return FFolders[at].get();
  if (ARecursive)
    for (const auto& holder : FFolders)
      if (auto* found = holder->Children.GetFolderByGuid(GUID, true)) return found;
  return nullptr;
}

void TIEDMRecordHolderList::BuildFolderTree(const TEDMObjectList* AFolders) {
  Clear();
  if (!AFolders) return;
  for (const auto& item : *AFolders)
    if (auto record = item.As<IEDM_Record>()) Add(std::make_unique<TIEDMRecordHolder>(record));
  // Parents are looked up before anything moves: a holder already moved below another would no
  // longer be found in this list. The plain pointers stay valid because moving a unique_ptr does
  // not move its holder.
  std::vector<TIEDMRecordHolder*> parents(FFolders.size(), nullptr);
  for (std::size_t i = 0; i < FFolders.size(); ++i) {
    TIEDMRecordHolder* parent = GetFolderByGuid(FFolders[i]->ParentGUID(), false);
    if (parent != FFolders[i].get()) parents[i] = parent;
  }
  // From the last entry to the first, so the indexes of the entries still to move stay valid.
  for (int i = static_cast<int>(FFolders.size()) - 1; i >= 0; --i) {
    // With A naming B and B naming A, B is handled first and goes below A. For A the walk then
    // goes from B up to A itself, so A stays a root.
    TIEDMRecordHolder* parent = parents[static_cast<std::size_t>(i)];
    // Records naming each other as parents would own each other: the one that closes the ring stays a root.
    for (auto* above = parent; above; above = above->Parent)
      if (above == FFolders[static_cast<std::size_t>(i)].get()) parent = nullptr;
    if (parent) parent->AddChild(Take(i));
  }
}

void TIEDMRecordHolderList::BuildFolderTreeWithFilter(const TEDMObjectList* AFolders, std::string_view AContentTypes) {
  BuildFolderTree(AFolders);
  FilterTree(AContentTypes);
}

void TIEDMRecordHolderList::FilterTree(std::string_view AContentTypes) {
  for (int i = Count() - 1; i >= 0; --i) {
    TIEDMRecordHolder& holder = GetItem(i);
    if (Matches(holder, AContentTypes)) continue;
    // Children are filtered first, so an empty list afterwards means nothing below matched and the
    // holder can go.
    holder.Children.FilterTree(AContentTypes);
    if (holder.Children.Count() == 0) Take(i);
  }
}

TIEDMRecordHolder::TIEDMRecordHolder(rt::ComPtr<IEDM_Record> AFolder) : FolderObject(std::move(AFolder)) {
  if (!FolderObject) throw rt::Exception("A record holder needs a record");
}

std::string TIEDMRecordHolder::GUID() const { return FolderObject->GetGUID(); }

std::string TIEDMRecordHolder::ParentGUID() const {
  if (auto folder = FolderObject.As<IULB_Folder>()) return folder->GetParentFolderGUID();
  if (auto operation = FolderObject.As<IULB_Operation>()) return operation->GetParentOperationGUID();
  RaiseNotSupported();
}

void TIEDMRecordHolder::AddChild(std::unique_ptr<TIEDMRecordHolder> Holder) {
  Holder->Parent = this;
  Children.Add(std::move(Holder));
}

void TIEDMRecordHolder::AttachChildRecord(IEDM_Record& Record) {
  rt::ComPtr<IEDM_Record> child(&Record);
  auto folder = FolderObject.As<IULB_Folder>();
  auto childFolder = child.As<IULB_Folder>();
  if (folder && childFolder) return folder->AddSubFolder(childFolder);
  auto operation = FolderObject.As<IULB_Operation>();
  auto childOperation = child.As<IULB_Operation>();
  if (operation && childOperation) return operation->AddSubOperation(childOperation);
  RaiseNotSupported();
}

void BuildRecordTree(TEDMObjectList& Records) {
  TIEDMRecordHolderList holders;
  holders.BuildFolderTree(&Records);
  // The holders keep their own references, so the records outlive this clear. Records dropped as
  // duplicates do not come back.
  Records.clear();
  for (int i = 0; i < holders.Count(); ++i) Records.emplace_back(holders.GetItem(i).FolderObject);
  for (int i = 0; i < holders.Count(); ++i) AttachChildren(holders.GetItem(i));
}

}  // namespace quenor::vault
