/*
 * Describes each record in three parts: an interface with the properties, a struct with the stored
 * fields and their defaults, and a face that implements the properties over those fields.
 * TEDM_Class joins the three into the concrete class, so a new property needs a line in each part.
 * The list of released-file sources stands apart from this pattern: it is a reference-counted
 * object around a vector, and its entries are addressed by position.
 */
#pragma once
// Access-control entries, requests to move an item or folder, where-used relations between revisions,
// and the source folders, by kind of released file, that a release uploads.
#include <cstdint>
#include <string>
#include <vector>

#include "vault/model/EDMProperty.h"

namespace quenor::vault {

// The enumerators are numbered 0 to 5 by position, so inserting one in the middle renumbers those
// after it.
enum class TEDM_ACLUserScopeMode : std::uint8_t {
  eUserScopeMode_User,
  eUserScopeMode_Organization,
  eUserScopeMode_All,
  eUserScopeMode_Group,
  eUserScopeMode_Owner,
  eUserScopeMode_Collaborator
};

// ReleasedFileTypeToText has one case for each of these; a new kind without a case there would
// give an empty text.
enum class TULB_ReleasedFileType : std::uint8_t {
  eReleasedFileType_Design,
  eReleasedFileType_Released,
  eReleasedFileType_BOM,
  eReleasedFileType_Images
};

// "Design", "Released", "BOM", "Images".
std::string ReleasedFileTypeToText(TULB_ReleasedFileType Value);

class IULB_ACLEntry : public IEDM_Object {
 public:
  using Parent = IEDM_Object;
  // The identifier is how an object is asked for this interface, so it must be unique among
  // interfaces and stay the same for callers already built with it.
  static constexpr rt::IID Iid = win::MakeGUID("{366125E2-327A-47CA-8EBE-30D608052A2D}");
  QUENOR_EDM_PROPERTY(std::string, ObjectGUID)
  QUENOR_EDM_PROPERTY(TEDM_ACLUserScopeMode, UserScopeMode)
  QUENOR_EDM_PROPERTY(std::string, UserScope)
  QUENOR_EDM_PROPERTY(std::string, UserName)
  QUENOR_EDM_PROPERTY(std::string, Organization)
  QUENOR_EDM_PROPERTY(std::string, GroupName)
  QUENOR_EDM_PROPERTY(std::int32_t, AllowPermissions)
  QUENOR_EDM_PROPERTY(bool, Allowed)
  QUENOR_EDM_PROPERTY(std::string, Message)
};

class IULB_MoveRecord : public IEDM_Object {
 public:
  using Parent = IEDM_Object;
  static constexpr rt::IID Iid = win::MakeGUID("{CCC72DFE-68AC-40A7-96DF-AEF52E31BE41}");
  QUENOR_EDM_PROPERTY(std::string, GUID)
  QUENOR_EDM_PROPERTY(std::string, ParentGUID)
};

// One object holds one pair, so a child revision used by three parents takes three relations.
class IULB_WhereUsedRelation : public IEDM_Object {
 public:
  using Parent = IEDM_Object;
  static constexpr rt::IID Iid = win::MakeGUID("{1E7E7908-1F92-48F7-A08C-7AE77095B53B}");
  QUENOR_EDM_PROPERTY(std::string, ChildRevisionGuid)
  QUENOR_EDM_PROPERTY(std::string, ParentRevisionGuid)
};

// Not a model object: nothing copies it. An index outside the list raises.
class IULB_DataFoldersList : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{1B5ABC41-8A8A-4840-A988-51F8DA33902D}");
  virtual void AddSource(TULB_ReleasedFileType FileType, std::string_view SourceDirectory) = 0;
  virtual int GetSourceCount() = 0;
  virtual TULB_ReleasedFileType GetSourceFileType(int Index) = 0;
  virtual std::string GetSourceDirectory(int Index) = 0;
  virtual void DeleteSource(int Index) = 0;
  virtual void ClearSources() = 0;
};

// The defaults describe an entry that grants nothing: user scope, no permission bits and not
// allowed, until the setters say otherwise.
struct ULB_ACLEntryFields : TPlainLevel<ULB_ACLEntryFields> {
  std::string fObjectGUID;
  TEDM_ACLUserScopeMode fUserScopeMode = TEDM_ACLUserScopeMode::eUserScopeMode_User;
  std::string fUserScope;
  std::string fUserName;
  std::string fOrganization;
  std::string fGroupName;
  std::int32_t fAllowPermissions = 0;
  bool fAllowed = false;
  std::string fMessage;
};

// D is the concrete class that also holds the fields. Each line ties a property of the interface
// to the field named last, so type and name must agree with both the interface and the struct.
template <class D>
class ULB_ACLEntryFace : public TEDM_Face<D, IULB_ACLEntry> {
 public:
  QUENOR_EDM_FIELD(std::string, ObjectGUID, fObjectGUID)
  QUENOR_EDM_FIELD(TEDM_ACLUserScopeMode, UserScopeMode, fUserScopeMode)
  QUENOR_EDM_FIELD(std::string, UserScope, fUserScope)
  QUENOR_EDM_FIELD(std::string, UserName, fUserName)
  QUENOR_EDM_FIELD(std::string, Organization, fOrganization)
  QUENOR_EDM_FIELD(std::string, GroupName, fGroupName)
  QUENOR_EDM_FIELD(std::int32_t, AllowPermissions, fAllowPermissions)
  QUENOR_EDM_FIELD(bool, Allowed, fAllowed)
  QUENOR_EDM_FIELD(std::string, Message, fMessage)
};

// Adds nothing of its own; the class passes itself as the first argument so that the base can work
// with the final type.
class TULB_ACLEntry
    : public TEDM_Class<TULB_ACLEntry, IULB_ACLEntry, ULB_ACLEntryFace, TCopyShape::Record, ULB_ACLEntryFields> {};

struct ULB_MoveRecordFields : TPlainLevel<ULB_MoveRecordFields> {
  std::string fGUID;
  std::string fParentGUID;
};

template <class D>
class ULB_MoveRecordFace : public TEDM_Face<D, IULB_MoveRecord> {
 public:
  QUENOR_EDM_FIELD(std::string, GUID, fGUID)
  QUENOR_EDM_FIELD(std::string, ParentGUID, fParentGUID)
};

class TULB_MoveRecord : public TEDM_Class<TULB_MoveRecord, IULB_MoveRecord, ULB_MoveRecordFace, TCopyShape::Record,
                                          ULB_MoveRecordFields> {};

struct ULB_WhereUsedRelationFields : TPlainLevel<ULB_WhereUsedRelationFields> {
  std::string FChildRevisionGuid;
  std::string FParentRevisionGuid;
};

template <class D>
class ULB_WhereUsedRelationFace : public TEDM_Face<D, IULB_WhereUsedRelation> {
 public:
  QUENOR_EDM_FIELD(std::string, ChildRevisionGuid, FChildRevisionGuid)
  QUENOR_EDM_FIELD(std::string, ParentRevisionGuid, FParentRevisionGuid)
};

class TULB_WhereUsedRelation
    : public TEDM_Class<TULB_WhereUsedRelation, IULB_WhereUsedRelation, ULB_WhereUsedRelationFace,
                        TCopyShape::Record, ULB_WhereUsedRelationFields> {};

// The directory is an owned string, so the text behind the view given to AddSource may go away
// after the call.
struct TReleasedFileSource {
  TULB_ReleasedFileType FileType;
  std::string SourceDirectory;
};

class TULB_DataFoldersList : public rt::TInterfacedObject<IULB_DataFoldersList> {
 public:
  // Appends without looking for duplicates: the same kind or directory can be added several times,
  // and each addition gets its own index.
  void AddSource(TULB_ReleasedFileType FileType, std::string_view SourceDirectory) override {
    fItems.push_back({FileType, std::string(SourceDirectory)});
  }
  int GetSourceCount() override { return static_cast<int>(fItems.size()); }
  TULB_ReleasedFileType GetSourceFileType(int Index) override { return CheckedAt(fItems, Index).FileType; }
  // Returns a copy of the text, which stays valid after the source is deleted or the list cleared.
  std::string GetSourceDirectory(int Index) override { return CheckedAt(fItems, Index).SourceDirectory; }
  void DeleteSource(int Index) override {
    // Called only for its check: a bad index raises here, before erase, which does no checking of
    // its own. With two sources, the indexes -1 and 2 never reach the next line.
    CheckedAt(fItems, Index);
    // Later sources move down by one: after deleting index 1 of three, the former index 2 is index
    // 1. A loop that deletes several should run from the last to the first.
    fItems.erase(fItems.begin() + Index);
  }
  void ClearSources() override { fItems.clear(); }

 private:
  std::vector<TReleasedFileSource> fItems;
};

}  // namespace quenor::vault
