/*
 * Implements the accessors and tree work of folders and server operations over fields reached
 * through d(), the concrete object. Both kinds form trees whose nodes hold counted references to
 * their children, and filtering and lookup by GUID recurse through the interfaces of those
 * children. Filtering changes the tree in place, from the leaves upwards. A folder's naming scheme
 * has no field of its own: it is the default value of a marked parameter, which is created when
 * first needed.
 */
#include "vault/model/ULBFolder.h"

#include "vault/model/VaultHelpers.h"

namespace quenor::vault {

// Fields are named one by one, so a field added to the struct is not copied until it has a line
// here.
void ULB_FolderFields::CopyLevelTo(ULB_FolderFields& to) const {
  to.fDescription = fDescription;
  to.fSharedName = fSharedName;
  to.fIsShared = fIsShared;
  to.fAttributes = fAttributes;
  to.fFolderTypeGUID = fFolderTypeGUID;
  to.fParentFolderGUID = fParentFolderGUID;
  // Plain assignment of the two lists would copy only the pointers, and both folders would then
  // share the same parameter and sub-folder objects.
  CloneList(fParameters, to.fParameters);
  CloneList(fSubFolders, to.fSubFolders);
  to.fIsActive = fIsActive;
}

void ULB_FolderFace::SetDescription(std::string_view Value) { d().fDescription = Value; }
void ULB_FolderFace::SetSharedName(std::string_view Value) { d().fSharedName = Value; }
void ULB_FolderFace::SetIsShared(bool Value) { d().fIsShared = Value; }
void ULB_FolderFace::SetFolderTypeGUID(std::string_view Value) { d().fFolderTypeGUID = Value; }
void ULB_FolderFace::SetParentFolderGUID(std::string_view Value) { d().fParentFolderGUID = Value; }
// Writes to the marked parameter, so the change is also visible through GetParameter and is lost
// when the parameters are cleared.
void ULB_FolderFace::SetNamingScheme(std::string_view Value) { NamingSchemeParameter()->SetDefaultValue(Value); }
void ULB_FolderFace::SetSharingControl(std::int32_t Value) { d().fSharingControl = Value; }
void ULB_FolderFace::SetAttributes(std::int32_t Value) { d().fAttributes = Value; }
std::string ULB_FolderFace::GetDescription() { return d().fDescription; }
std::string ULB_FolderFace::GetSharedName() { return d().fSharedName; }
bool ULB_FolderFace::GetIsShared() { return d().fIsShared; }
std::string ULB_FolderFace::GetFolderTypeGUID() { return d().fFolderTypeGUID; }
std::string ULB_FolderFace::GetParentFolderGUID() { return d().fParentFolderGUID; }
// Reading can change the folder: with no parameters at all, this call creates the marked one and
// GetParameterCount goes from 0 to 1.
std::string ULB_FolderFace::GetNamingScheme() { return NamingSchemeParameter()->GetDefaultValue(); }
std::int32_t ULB_FolderFace::GetSharingControl() { return d().fSharingControl; }
std::int32_t ULB_FolderFace::GetAttributes() { return d().fAttributes; }
int ULB_FolderFace::GetParameterCount() { return static_cast<int>(d().fParameters.size()); }
// An index outside the list raises here, whereas GetSubFolder answers null.
rt::ComPtr<IULB_FolderParameter> ULB_FolderFace::GetParameter(int Index) { return CheckedAt(d().fParameters, Index); }

rt::ComPtr<IULB_FolderParameter> ULB_FolderFace::GetParameterByGUID(std::string_view GUID) {
  return FindByGUID(d().fParameters, GUID);
}

// A null parameter, or one whose GUID is already in the list, is dropped without a sign to the
// caller, and the earlier one stays. The null test must come first because the GUID is read
// through the pointer.
void ULB_FolderFace::AddParameter(rt::ComPtr<IULB_FolderParameter> Parameter) {
  if (Parameter && !GetParameterByGUID(Parameter->GetGUID())) d().fParameters.push_back(std::move(Parameter));
}

void ULB_FolderFace::DeleteParameterByGUID(std::string_view GUID) { DeleteFirstByGUID(d().fParameters, GUID); }

void ULB_FolderFace::ClearParameters() { d().fParameters.clear(); }
int ULB_FolderFace::GetSubFolderCount() { return static_cast<int>(d().fSubFolders.size()); }

// Callers must test the result for null. The range is checked on the signed index, before the cast
// would turn -1 into a huge position.
rt::ComPtr<IULB_Folder> ULB_FolderFace::GetSubFolder(int Index) {
  return InRange(Index, d().fSubFolders.size()) ? d().fSubFolders[static_cast<std::size_t>(Index)] : nullptr;
}

// Replaces an existing entry and never appends: with two sub-folders, index 2 does nothing.
void ULB_FolderFace::SetSubFolder(int Index, rt::ComPtr<IULB_Folder> Folder) {
  if (InRange(Index, d().fSubFolders.size())) d().fSubFolders[static_cast<std::size_t>(Index)] = std::move(Folder);
}

void ULB_FolderFace::DeleteSubFolder(int Index) {
  if (InRange(Index, d().fSubFolders.size())) d().fSubFolders.erase(d().fSubFolders.begin() + Index);
}

// Unlike AddParameter this checks neither null nor GUID. The caller must pass a real folder, since
// filtering and lookup call through the entries.
void ULB_FolderFace::AddSubFolder(rt::ComPtr<IULB_Folder> Folder) { d().fSubFolders.push_back(std::move(Folder)); }
void ULB_FolderFace::ClearSubFolders() { d().fSubFolders.clear(); }

// A matching folder keeps its whole subtree, matching or not. Otherwise a sub-folder survives if
// it matches or still has children after its own filtering. Take a non-matching folder A with a
// matching child B and a non-matching leaf C: C is removed, B stays, and A stays because of B. The
// folder on which the call is made is not removed, even when nothing matches.
void ULB_FolderFace::FilterByFolderType(std::string_view Filter) {
  if (ContainsTextIgnoreCase(d().fFolderTypeGUID, Filter)) return;
  auto& subFolders = d().fSubFolders;
  // Running backwards keeps the remaining indexes valid, because an erase moves only the entries
  // after it.
  for (int i = static_cast<int>(subFolders.size()) - 1; i >= 0; --i) {
    auto folder = subFolders[static_cast<std::size_t>(i)];
    // The child must be filtered before the test below, which counts the sub-folders it has left.
    folder->FilterByFolderType(Filter);
    if (folder->GetSubFolderCount() == 0 && !ContainsTextIgnoreCase(folder->GetFolderTypeGUID(), Filter))
      subFolders.erase(subFolders.begin() + i);
  }
}

// Looks at the folder itself, then goes down each branch in list order and stops at the first
// match. The result refers to the folder in the tree, not to a copy, so changes made through it
// are changes to the tree.
rt::ComPtr<IULB_Folder> ULB_FolderFace::FindFolderByGUID(std::string_view GUID) {
  if (SameGUIDText(d().fGUID, GUID)) return rt::ComPtr<IULB_Folder>(this);
  for (const auto& folder : d().fSubFolders)
    if (auto found = folder->FindFolderByGUID(GUID)) return found;
  return nullptr;
}

void ULB_FolderFace::SetWeight(std::int32_t Value) { d().fWeight = Value; }
std::int32_t ULB_FolderFace::GetWeight() { return d().fWeight; }
bool ULB_FolderFace::GetIsActive() { return d().fIsActive; }
void ULB_FolderFace::SetIsActive(bool Value) { d().fIsActive = Value; }

// The first parameter whose HRID carries the marker wins. Otherwise a new one is made, so the two
// naming-scheme accessors can use the result without a null test.
rt::ComPtr<IULB_FolderParameter> ULB_FolderFace::NamingSchemeParameter() {
  for (const auto& parameter : d().fParameters)
    if (HasNamingSchemeMarker(parameter->GetHRID())) return parameter;
  rt::ComPtr<IULB_FolderParameter> parameter = rt::CreateInterfaced<TULB_FolderParameter>();
  // The marker has to be set for a later call to find this parameter instead of making another.
  parameter->SetHRID(NamingSchemeMarker);
  // The local pointer is passed by value and kept, so the list entry and the returned parameter
  // are one object, and a default value set by the caller reaches the list.
  AddParameter(parameter);
  return parameter;
}

void ULB_OperationFace::SetDescription(std::string_view Value) { d().fDescription = Value; }
void ULB_OperationFace::SetSharedName(std::string_view Value) { d().fSharedName = Value; }
void ULB_OperationFace::SetIsShared(bool Value) { d().fIsShared = Value; }
void ULB_OperationFace::SetParentOperationGUID(std::string_view Value) { d().fParentOperationGUID = Value; }
void ULB_OperationFace::SetSharingControl(std::int32_t Value) { d().fSharingControl = Value; }
void ULB_OperationFace::SetAttributes(std::int32_t Value) { d().fAttributes = Value; }
std::string ULB_OperationFace::GetDescription() { return d().fDescription; }
std::string ULB_OperationFace::GetSharedName() { return d().fSharedName; }
bool ULB_OperationFace::GetIsShared() { return d().fIsShared; }
std::string ULB_OperationFace::GetParentOperationGUID() { return d().fParentOperationGUID; }
std::int32_t ULB_OperationFace::GetSharingControl() { return d().fSharingControl; }
std::int32_t ULB_OperationFace::GetAttributes() { return d().fAttributes; }
int ULB_OperationFace::GetSubOperationCount() { return static_cast<int>(d().fSubOperations.size()); }
rt::ComPtr<IULB_Operation> ULB_OperationFace::GetSubOperation(int Index) { return ListAt(d().fSubOperations, Index); }

void ULB_OperationFace::SetSubOperation(int Index, rt::ComPtr<IULB_Operation> Operation) {
  ListSet(d().fSubOperations, Index, std::move(Operation));
}

void ULB_OperationFace::DeleteSubOperation(int Index) { ListDelete(d().fSubOperations, Index); }

// Accepts whatever it is given, so null must be kept out by the caller: the filter and the lookup
// below call through the entries.
void ULB_OperationFace::AddSubOperation(rt::ComPtr<IULB_Operation> Operation) {
  d().fSubOperations.push_back(std::move(Operation));
}

void ULB_OperationFace::ClearSubOperations() { d().fSubOperations.clear(); }
int ULB_OperationFace::GetParameterCount() { return static_cast<int>(d().fParameters.size()); }

// Parameters are read with the check that raises on a bad index, while sub-operations go through
// the ListAt family.
rt::ComPtr<IULB_OperationParameter> ULB_OperationFace::GetParameter(int Index) {
  return CheckedAt(d().fParameters, Index);
}

rt::ComPtr<IULB_OperationParameter> ULB_OperationFace::GetParameterByGUID(std::string_view GUID) {
  return FindByGUID(d().fParameters, GUID);
}

// The same rule as for folder parameters: null and an already known GUID are ignored, so the first
// parameter with a GUID stays.
void ULB_OperationFace::AddParameter(rt::ComPtr<IULB_OperationParameter> Parameter) {
  if (Parameter && !GetParameterByGUID(Parameter->GetGUID())) d().fParameters.push_back(std::move(Parameter));
}

void ULB_OperationFace::DeleteParameterByGUID(std::string_view GUID) { DeleteFirstByGUID(d().fParameters, GUID); }
void ULB_OperationFace::ClearParameters() { d().fParameters.clear(); }

// Works like the folder filter, with attribute bits instead of a type: a matching operation keeps
// its whole subtree, and a non-matching one stays only for the children it has left.
void ULB_OperationFace::FilterSubOperations(std::int32_t Value) {
  // One common bit is enough: attributes 6 with Value 4 give 4 and match, attributes 3 with Value
  // 4 give 0 and do not. A Value of 0 matches nothing and so empties the list of sub-operations.
  const auto kept = [Value](IULB_Operation& Operation) { return (Operation.GetAttributes() & Value) != 0; };
  if (kept(*this)) return;
  auto& subOperations = d().fSubOperations;
  // Backwards for the same reason as in the folder filter: erasing must not shift entries still to
  // be visited.
  for (int i = static_cast<int>(subOperations.size()) - 1; i >= 0; --i) {
    auto operation = subOperations[static_cast<std::size_t>(i)];
    operation->FilterSubOperations(Value);
    if (operation->GetSubOperationCount() == 0 && !kept(*operation)) subOperations.erase(subOperations.begin() + i);
  }
}

// Tests itself before its children, so an operation can find itself. Null means that no operation
// from here down has the GUID.
rt::ComPtr<IULB_Operation> ULB_OperationFace::FindOperationByGUID(std::string_view GUID) {
  if (SameGUIDText(d().fGUID, GUID)) return rt::ComPtr<IULB_Operation>(this);
  for (const auto& operation : d().fSubOperations)
    if (auto found = operation->FindOperationByGUID(GUID)) return found;
  return nullptr;
}

}  // namespace quenor::vault
