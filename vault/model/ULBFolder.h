/*
 * Builds each class from levels of fields plus a face that implements the interface over them.
 * Parameters are small records with template faces, while folders and operations have ordinary
 * face classes whose bodies are in the source file. A folder or operation holds its parameters and
 * children through lists of interface references. The link to the parent is only a GUID text, so a
 * child does not keep its parent alive and the two do not form a reference cycle.
 */
#pragma once
// Folders with their parameters (one carries the naming scheme) and sub-folders, and the tree of
// server operations with theirs.
#include <string>
#include <vector>

#include "vault/model/EDMProperty.h"
#include "vault/model/EDMRecord.h"

namespace quenor::vault {

// Folders of this type can never be updated.
inline constexpr std::string_view ReadOnlyFolderType = "9A7DAAEA-CA99-43D5-B8B4-FCAB074F82AD";

struct ULB_FolderParameterFields : TPlainLevel<ULB_FolderParameterFields> {
  std::string fFolderGUID;
  // For the parameter marked as the naming scheme, this text is the scheme itself, reached through
  // the folder's GetNamingScheme and SetNamingScheme.
  std::string fDefaultValue;
};

template <class D>
class ULB_FolderParameterFace : public EDM_RecordFace<D, IULB_FolderParameter> {
 public:
  // The base class depends on D, so d() has to be written with this-> for the compiler to look it
  // up there.
  void SetFolderGUID(std::string_view Value) override { this->d().fFolderGUID = Value; }
  void SetDefaultValue(std::string_view Value) override { this->d().fDefaultValue = Value; }
  std::string GetFolderGUID() override { return this->d().fFolderGUID; }
  std::string GetDefaultValue() override { return this->d().fDefaultValue; }
};

// The field levels appear twice, as base classes that hold the data and in TFieldLevels for the
// object base; a new level belongs in both lists in the same way.
class TULB_FolderParameter : public EDM_RecordFields,
                             public ULB_FolderParameterFields,
                             public TEDM_Object<TULB_FolderParameter, IULB_FolderParameter, TCopyShape::Record,
                                                TFieldLevels<EDM_RecordFields, ULB_FolderParameterFields>,
                                                ULB_FolderParameterFace<TULB_FolderParameter>> {};

// The weight is not copied.
struct ULB_FolderFields {
  virtual ~ULB_FolderFields() = default;
  // This level writes its own copy instead of deriving from TPlainLevel as the parameter levels
  // do, and clones the two lists rather than sharing their objects.
  void CopyLevelTo(ULB_FolderFields& to) const;
  std::string fDescription;
  std::string fSharedName;
  bool fIsShared = false;
  std::int32_t fAttributes = 0;
  std::string fFolderTypeGUID;
  // A text beside the tree, not a pointer into it: AddSubFolder does not set it, so whoever moves
  // a folder must update it as well.
  std::string fParentFolderGUID;
  std::vector<rt::ComPtr<IULB_FolderParameter>> fParameters;
  // Order matters: indexes are positions in this list, and lookup by GUID returns the first match
  // in this order.
  std::vector<rt::ComPtr<IULB_Folder>> fSubFolders;
  std::int32_t fWeight = 0;
  // A new folder starts out active, while sharing starts switched off.
  bool fIsActive = true;
};

// Declared ahead because the face names it as a template argument before the class exists. The
// face bodies use the fields of the complete class, which is why they are not written inline here.
class TULB_Folder;

class ULB_FolderFace : public EDM_ShareableRecordFace<TULB_Folder, IULB_Folder> {
 public:
  void SetDescription(std::string_view Value) override;
  void SetSharedName(std::string_view Value) override;
  void SetIsShared(bool Value) override;
  void SetFolderTypeGUID(std::string_view Value) override;
  void SetParentFolderGUID(std::string_view Value) override;
  void SetNamingScheme(std::string_view Value) override;
  void SetSharingControl(std::int32_t Value) override;
  void SetAttributes(std::int32_t Value) override;
  std::string GetDescription() override;
  std::string GetSharedName() override;
  bool GetIsShared() override;
  std::string GetFolderTypeGUID() override;
  std::string GetParentFolderGUID() override;
  std::string GetNamingScheme() override;
  std::int32_t GetSharingControl() override;
  std::int32_t GetAttributes() override;
  int GetParameterCount() override;
  rt::ComPtr<IULB_FolderParameter> GetParameter(int Index) override;
  rt::ComPtr<IULB_FolderParameter> GetParameterByGUID(std::string_view GUID) override;
  void AddParameter(rt::ComPtr<IULB_FolderParameter> Parameter) override;
  void DeleteParameterByGUID(std::string_view GUID) override;
  void ClearParameters() override;
  int GetSubFolderCount() override;
  rt::ComPtr<IULB_Folder> GetSubFolder(int Index) override;
  void SetSubFolder(int Index, rt::ComPtr<IULB_Folder> Folder) override;
  void DeleteSubFolder(int Index) override;
  void AddSubFolder(rt::ComPtr<IULB_Folder> Folder) override;
  void ClearSubFolders() override;
  // Removes sub-folders from this very object; a caller who still needs the full tree has to
  // filter a copy.
  void FilterByFolderType(std::string_view Filter) override;
  rt::ComPtr<IULB_Folder> FindFolderByGUID(std::string_view GUID) override;
  void SetWeight(std::int32_t Value) override;
  std::int32_t GetWeight() override;
  bool GetIsActive() override;
  void SetIsActive(bool Value) override;

 private:
  // Finds the marked parameter or adds one, and does not return null. Both the getter and the
  // setter of the naming scheme rely on it.
  rt::ComPtr<IULB_FolderParameter> NamingSchemeParameter();
};

// The face also uses fields such as fGUID and fSharingControl, which are not in ULB_FolderFields;
// they come in through the other bases listed here.
class TULB_Folder
    : public EDM_RecordFields,
      public EDM_ShareableRecordFields,
      public ULB_FolderFields,
      public TEDM_Object<TULB_Folder, IULB_Folder, TCopyShape::Record,
                         TFieldLevels<EDM_RecordFields, EDM_ShareableRecordFields, ULB_FolderFields>, ULB_FolderFace> {
 public:
  // The type overrides the flag: a folder of the read-only type answers false even when fCanUpdate
  // is true, and a folder of another type answers with the flag.
  bool CanUpdate() const { return fCanUpdate && fFolderTypeGUID != ReadOnlyFolderType; }
};

struct ULB_OperationParameterFields : TPlainLevel<ULB_OperationParameterFields> {
  std::string fOperationGUID;
  std::string fParameterValue;
};

// Gets its accessors from the macro where ULB_FolderParameterFace writes them out; the last
// argument is the field in the struct above.
template <class D>
class ULB_OperationParameterFace : public EDM_RecordFace<D, IULB_OperationParameter> {
 public:
  QUENOR_EDM_FIELD(std::string, ParameterValue, fParameterValue)
  QUENOR_EDM_FIELD(std::string, OperationGUID, fOperationGUID)
};

class TULB_OperationParameter
    : public TEDM_Class<TULB_OperationParameter, IULB_OperationParameter, ULB_OperationParameterFace,
                        TCopyShape::Record, EDM_RecordFields, ULB_OperationParameterFields> {};

// Has no copy routine of its own, unlike ULB_FolderFields, and keeps its lists as TOwnedList
// instead of plain vectors.
struct ULB_OperationFields : TPlainLevel<ULB_OperationFields> {
  std::string fDescription;
  std::string fSharedName;
  bool fIsShared = false;
  // A set of bits tested by FilterSubOperations. The default 0 shares no bit with any mask, so a
  // new operation without children is filtered out of its parent until bits are set.
  std::int32_t fAttributes = 0;
  std::string fParentOperationGUID;
  TOwnedList<IULB_Operation> fSubOperations;
  TOwnedList<IULB_OperationParameter> fParameters;
};

// Needed ahead of the face for the same reason as TULB_Folder.
class TULB_Operation;

class ULB_OperationFace : public EDM_ShareableRecordFace<TULB_Operation, IULB_Operation> {
 public:
  void SetDescription(std::string_view Value) override;
  void SetSharedName(std::string_view Value) override;
  void SetIsShared(bool Value) override;
  void SetParentOperationGUID(std::string_view Value) override;
  void SetSharingControl(std::int32_t Value) override;
  void SetAttributes(std::int32_t Value) override;
  std::string GetDescription() override;
  std::string GetSharedName() override;
  bool GetIsShared() override;
  std::string GetParentOperationGUID() override;
  std::int32_t GetSharingControl() override;
  std::int32_t GetAttributes() override;
  int GetSubOperationCount() override;
  rt::ComPtr<IULB_Operation> GetSubOperation(int Index) override;
  void SetSubOperation(int Index, rt::ComPtr<IULB_Operation> Operation) override;
  void DeleteSubOperation(int Index) override;
  void AddSubOperation(rt::ComPtr<IULB_Operation> Operation) override;
  void ClearSubOperations() override;
  int GetParameterCount() override;
  rt::ComPtr<IULB_OperationParameter> GetParameter(int Index) override;
  rt::ComPtr<IULB_OperationParameter> GetParameterByGUID(std::string_view GUID) override;
  // Can leave the list unchanged without reporting it, so the parameter count tells whether the
  // parameter was taken.
  void AddParameter(rt::ComPtr<IULB_OperationParameter> Parameter) override;
  void DeleteParameterByGUID(std::string_view GUID) override;
  void ClearParameters() override;
  // Also edits the tree in place, at all depths below this operation, except under operations that
  // match.
  void FilterSubOperations(std::int32_t Value) override;
  rt::ComPtr<IULB_Operation> FindOperationByGUID(std::string_view GUID) override;
};

// Adds no members: the data comes from the three field levels and the behaviour from
// ULB_OperationFace, which reaches that data through d().
class TULB_Operation
    : public EDM_RecordFields,
      public EDM_ShareableRecordFields,
      public ULB_OperationFields,
      public TEDM_Object<TULB_Operation, IULB_Operation, TCopyShape::Record,
                         TFieldLevels<EDM_RecordFields, EDM_ShareableRecordFields, ULB_OperationFields>,
                         ULB_OperationFace> {};

}  // namespace quenor::vault
