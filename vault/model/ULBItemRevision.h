/*
 * Holds the data of one revision in a single fields level and serves it through a face that
 * reaches the level by d(). Most accessors store or return one field, while the revision id levels
 * and separators are lists edited by index through the model_detail helpers. Copying is special:
 * CopyLevelTo keeps the target's data size and extends its state changes, where the other fields
 * are overwritten. TULB_ItemRevision joins the record, parameter and revision levels, and the
 * smaller URL object follows the same pattern.
 */
#pragma once
// An item revision: the form in which the vault client receives a released revision; and the download
// addresses and size of a revision's data.
#include <string>
#include <vector>

#include "vault/model/EDMRecord.h"

namespace quenor::vault {

// Items of this content type can never be updated.
inline constexpr std::string_view ReadOnlyContentType = "16C6919C-C9B4-49F1-B756-7133C0A6963D";

// Has its own CopyLevelTo in place of the TPlainLevel base that ULB_URLObjectFields uses, because
// two of its fields must not simply be assigned.
struct ULB_ItemRevisionFields {
  virtual ~ULB_ItemRevisionFields() = default;
  // Everything but the data size, which belongs to the copy's own data; the state changes (shared) are
  // appended to the copy's own.
  void CopyLevelTo(ULB_ItemRevisionFields& to) const {
    // Size and changes have to be taken out before the assignment below overwrites the whole
    // level. For example, a target with size 7 and changes A, B that receives a source with size 9
    // and change C ends with size 7 and changes A, B, C.
    const std::int64_t size = to.fDataSize;
    TEDMObjectList changes = std::move(to.fStateChanges);
    to = *this;
    to.fDataSize = size;
    // Nothing is checked for duplicates, so copying the same source into the same target twice
    // adds its changes twice.
    changes.insert(changes.end(), fStateChanges.begin(), fStateChanges.end());
    to.fStateChanges = std::move(changes);
  }
  // Stored apart from the level and separator lists below: editing those does not rebuild this
  // text, and setting it does not fill them.
  std::string fRevisionId;
  std::string fFolderGUID;
  std::string fAncestorRevisionGUID;
  std::string fDescription;
  // Served under two property names, ItemRevisionName and Name, so setting either one changes
  // both.
  std::string fName;
  std::string fLifeCycleStateGUID;
  std::string fItemGUID;
  std::string fItemHRID;
  std::string fItemDescription;
  // Reads as 0 until a release date is set.
  TDateTime fReleaseDate = 0;
  std::string fContentTypeGUID;
  // Levels and separators are independent lists. Either can grow or be cleared without the other,
  // so matching lengths are up to the caller.
  std::vector<std::string> fRevisionIdLevels;
  std::vector<std::string> fRevisionIdSeparators;
  std::int32_t fSharingControl = 0;
  // The four access flags start false, so CanUpdate() on a new revision is false until fCanUpdate
  // is set.
  bool fCanRead = false;
  bool fCanUpdate = false;
  bool fCanCreate = false;
  bool fCanDelete = false;
  // 64 bits wide, unlike the 32-bit size of the URL object, which cannot hold 2 GiB or more.
  std::int64_t fDataSize = 0;
  std::string fSourceVaultGUID;
  std::string fSourceGUID;
  bool fIsPayloadShared = false;
  bool fIsVisible = true;
  bool fIsApplicable = true;
  bool fIsActive = true;
  TEDMObjectList fStateChanges;
};

namespace model_detail {
// Insert accepts 0 to count; other indexes raise.
void InsertAt(std::vector<std::string>& List, int Index, std::string_view Value);
// Reading is lenient where inserting is strict: an index outside the list gives an empty text,
// which the caller cannot tell from an entry that is empty.
std::string TextAt(const std::vector<std::string>& List, int Index);
}  // namespace model_detail

// The bases nest: the access flags face sits on the parameterized face, which sits on
// IULB_ItemRevision, so one chain of classes implements the interface.
template <class D>
class ULB_ItemRevisionFace : public EDM_AccessFlagsFace<D, EDM_ParameterizedRecordFace<D, IULB_ItemRevision>> {
 public:
  // The text is copied into the field, so the caller's buffer need not outlive the call. The other
  // text setters do the same.
  void SetRevisionId(std::string_view Value) override { this->d().fRevisionId = Value; }
  void SetFolderGUID(std::string_view Value) override { this->d().fFolderGUID = Value; }
  void SetAncestorRevisionGUID(std::string_view Value) override { this->d().fAncestorRevisionGUID = Value; }
  void SetDescription(std::string_view Value) override { this->d().fDescription = Value; }
  void SetItemRevisionName(std::string_view Value) override { this->d().fName = Value; }
  void SetName(std::string_view Value) override { this->d().fName = Value; }
  void SetLifeCycleStateGUID(std::string_view Value) override { this->d().fLifeCycleStateGUID = Value; }
  void SetItemGUID(std::string_view Value) override { this->d().fItemGUID = Value; }
  void SetItemHRID(std::string_view Value) override { this->d().fItemHRID = Value; }
  void SetItemDescription(std::string_view Value) override { this->d().fItemDescription = Value; }
  void SetReleaseDate(TDateTime Value) override { this->d().fReleaseDate = Value; }
  void SetContentTypeGUID(std::string_view Value) override { this->d().fContentTypeGUID = Value; }
  void SetSharingControl(std::int32_t Value) override { this->d().fSharingControl = Value; }
  std::string GetRevisionId() override { return this->d().fRevisionId; }
  std::string GetFolderGUID() override { return this->d().fFolderGUID; }
  std::string GetAncestorRevisionGUID() override { return this->d().fAncestorRevisionGUID; }
  std::string GetDescription() override { return this->d().fDescription; }
  std::string GetItemRevisionName() override { return this->d().fName; }
  std::string GetName() override { return this->d().fName; }
  std::string GetLifeCycleStateGUID() override { return this->d().fLifeCycleStateGUID; }
  std::string GetItemGUID() override { return this->d().fItemGUID; }
  std::string GetItemHRID() override { return this->d().fItemHRID; }
  std::string GetItemDescription() override { return this->d().fItemDescription; }
  TDateTime GetReleaseDate() override { return this->d().fReleaseDate; }
  std::string GetContentTypeGUID() override { return this->d().fContentTypeGUID; }
  std::int32_t GetSharingControl() override { return this->d().fSharingControl; }
  void AddRevisionIdLevel(std::string_view Value) override { this->d().fRevisionIdLevels.emplace_back(Value); }
  void InsertRevisionIdLevel(int Index, std::string_view Value) override {
    // With levels 1 and 2, inserting 5 at index 1 gives 1, 5, 2; index 2 would append and index 3
    // would raise.
    model_detail::InsertAt(this->d().fRevisionIdLevels, Index, Value);
  }
  void ClearRevisionIdLevels() override { this->d().fRevisionIdLevels.clear(); }
  void AddRevisionIdSeparator(std::string_view Value) override { this->d().fRevisionIdSeparators.emplace_back(Value); }
  void InsertRevisionIdSeparator(int Index, std::string_view Value) override {
    model_detail::InsertAt(this->d().fRevisionIdSeparators, Index, Value);
  }
  void ClearRevisionIdSeparators() override { this->d().fRevisionIdSeparators.clear(); }
  int GetRevisionIdLevelCount() override { return static_cast<int>(this->d().fRevisionIdLevels.size()); }
  int GetRevisionIdSeparatorCount() override { return static_cast<int>(this->d().fRevisionIdSeparators.size()); }
  std::string GetRevisionIdLevel(int Index) override {
    return model_detail::TextAt(this->d().fRevisionIdLevels, Index);
  }
  std::string GetRevisionIdSeparator(int Index) override {
    return model_detail::TextAt(this->d().fRevisionIdSeparators, Index);
  }
  std::int64_t GetDataSize() override { return this->d().fDataSize; }
  void SetDataSize(std::int64_t Value) override { this->d().fDataSize = Value; }
  void SetSourceVaultGUID(std::string_view Value) override { this->d().fSourceVaultGUID = Value; }
  void SetSourceGUID(std::string_view Value) override { this->d().fSourceGUID = Value; }
  std::string GetSourceVaultGUID() override { return this->d().fSourceVaultGUID; }
  std::string GetSourceGUID() override { return this->d().fSourceGUID; }
  bool GetIsPayloadShared() override { return this->d().fIsPayloadShared; }
  void SetIsPayloadShared(bool Value) override { this->d().fIsPayloadShared = Value; }
  void SetIsVisible(bool Value) override { this->d().fIsVisible = Value; }
  void SetIsApplicable(bool Value) override { this->d().fIsApplicable = Value; }
  bool GetIsVisible() override { return this->d().fIsVisible; }
  bool GetIsApplicable() override { return this->d().fIsApplicable; }
  bool GetIsActive() override { return this->d().fIsActive; }
  void SetIsActive(bool Value) override { this->d().fIsActive = Value; }
  // Returns the list itself and not a copy: whatever the caller adds or removes changes this
  // revision, and the reference must not be used after the revision is gone.
  TEDMObjectList& GetStateChanges() override { return this->d().fStateChanges; }
};

// The three fields levels appear as bases and again, in the same order, in TFieldLevels; keep the
// two in step.
class TULB_ItemRevision
    : public EDM_RecordFields,
      public EDM_ParameterizedRecordFields,
      public ULB_ItemRevisionFields,
      public TEDM_Object<TULB_ItemRevision, IULB_ItemRevision, TCopyShape::Record,
                         TFieldLevels<EDM_RecordFields, EDM_ParameterizedRecordFields, ULB_ItemRevisionFields>,
                         ULB_ItemRevisionFace<TULB_ItemRevision>> {
 public:
  // The same test as TULB_Item::CanUpdate, so a change to the rule has to be made in both.
  bool CanUpdate() const { return fCanUpdate && fContentTypeGUID != ReadOnlyContentType; }
};

struct ULB_URLObjectFields : TPlainLevel<ULB_URLObjectFields> {
  std::vector<std::string> fURLs;
  // Kept as the caller sets it, not worked out from the addresses.
  std::int32_t fSize = 0;
};

template <class D>
class ULB_URLObjectFace : public TEDM_Face<D, IULB_URLObject> {
 public:
  void SetSize(std::int32_t Value) override { this->d().fSize = Value; }
  std::int32_t GetSize() override { return this->d().fSize; }
  int GetURLCount() override { return static_cast<int>(this->d().fURLs.size()); }
  std::string GetURL(int Index) override { return CheckedAt(this->d().fURLs, Index); }
  void ClearURLs() override { this->d().fURLs.clear(); }
  void AddURL(std::string_view Value) override { this->d().fURLs.emplace_back(Value); }
  void DeleteURL(int Index) override {
    // Called for its index check, the result being dropped. It has to come before the erase, which
    // has undefined behaviour for a position outside the list.
    CheckedAt(this->d().fURLs, Index);
    // Later addresses move down by one, so a loop that deletes by index has to run from the end.
    // With a, b, c, deleting index 0 leaves b at index 0.
    this->d().fURLs.erase(this->d().fURLs.begin() + Index);
  }
};

class TULB_URLObject : public ULB_URLObjectFields,
                       public TEDM_Object<TULB_URLObject, IULB_URLObject, TCopyShape::Record,
                                          TFieldLevels<ULB_URLObjectFields>, ULB_URLObjectFace<TULB_URLObject>> {};

}  // namespace quenor::vault
