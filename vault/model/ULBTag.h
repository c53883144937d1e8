/*
 * Models tags as a tree whose nodes hold their children, with families and item assignments as
 * flat records beside it that are joined to tags by GUID text. The records follow one pattern: an
 * interface, a field struct and a face that works on the fields through d(), joined by TEDM_Class.
 * The one piece of real logic is the search by GUID, which recurses through the interface from a
 * tag into its children.
 */
#pragma once
// Tag families, the tag tree and the tags assigned to items.
#include <string>

#include "vault/model/EDMProperty.h"
#include "vault/model/EDMRecord.h"

namespace quenor::vault {

// The family's name is its HRID.
class IULB_TagFamily : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{B7C2B111-EB55-4723-B7E1-1145C453119C}");
  QUENOR_EDM_PROPERTY(bool, IsSystem)
};

class IULB_Tag : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{676CC4CF-3CDF-447E-AA7C-7CCC7D0FDF8A}");
  // ParentTagGUID and the parent's SubTag list state the same relation in two separate fields. The
  // search below follows the lists alone, so a tag that only names its parent is not found from
  // that parent.
  QUENOR_EDM_PROPERTY(std::string, ParentTagGUID)
  QUENOR_EDM_PROPERTY(std::string, TagFamilyGUID)
  QUENOR_EDM_LIST(IULB_Tag, SubTag)
  // This tag or the first in its subtree, depth first; null when none.
  virtual rt::ComPtr<IULB_Tag> FindTagByGUID(std::string_view GUID) = 0;
};

// One record ties one item to one tag; an item with three tags needs three records with the same
// ItemGUID.
class IULB_ItemTag : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{EF5A0598-3A9F-45EE-919F-57C76C2A0320}");
  QUENOR_EDM_PROPERTY(std::string, ItemGUID)
  QUENOR_EDM_PROPERTY(std::string, TagGUID)
};

struct ULB_TagFamilyFields : TPlainLevel<ULB_TagFamilyFields> {
  // Initialised because a bool member without a value would be indeterminate in a new family.
  bool fIsSystem = false;
};

template <class D>
class ULB_TagFamilyFace : public EDM_RecordFace<D, IULB_TagFamily> {
 public:
  QUENOR_EDM_FIELD(bool, IsSystem, fIsSystem)
};

class TULB_TagFamily : public TEDM_Class<TULB_TagFamily, IULB_TagFamily, ULB_TagFamilyFace, TCopyShape::Record,
                                         EDM_RecordFields, ULB_TagFamilyFields> {};

struct ULB_TagFields : TPlainLevel<ULB_TagFields> {
  std::string fParentTagGUID;
  std::string fTagFamilyGUID;
  TOwnedList<IULB_Tag> fSubTags;
};

template <class D>
class ULB_TagFace : public EDM_RecordFace<D, IULB_Tag> {
 public:
  QUENOR_EDM_FIELD(std::string, ParentTagGUID, fParentTagGUID)
  QUENOR_EDM_FIELD(std::string, TagFamilyGUID, fTagFamilyGUID)
  QUENOR_EDM_LIST_FIELD(IULB_Tag, SubTag, fSubTags)
  rt::ComPtr<IULB_Tag> FindTagByGUID(std::string_view GUID) override {
    // The tag tests itself before its children, so a match at the root ends the search without
    // visiting the subtree.
    if (SameGUIDText(this->d().fGUID, GUID)) return rt::ComPtr<IULB_Tag>(this);
    // Null entries are passed over. Each child searches its whole subtree before the next sibling
    // is tried: for A with children B and C, where B holds D, the order is A, B, D, C. If two tags
    // carry the same GUID, the earlier in that order wins.
    for (const auto& tag : this->d().fSubTags)
      if (auto found = tag ? tag->FindTagByGUID(GUID) : nullptr) return found;
    // Null tells the calling level to go on with its next child; at the top level it is the final
    // answer.
    return nullptr;
  }
};

class TULB_Tag
    : public TEDM_Class<TULB_Tag, IULB_Tag, ULB_TagFace, TCopyShape::Record, EDM_RecordFields, ULB_TagFields> {};

struct ULB_ItemTagFields : TPlainLevel<ULB_ItemTagFields> {
  std::string fItemGUID;
  std::string fTagGUID;
};

template <class D>
class ULB_ItemTagFace : public EDM_RecordFace<D, IULB_ItemTag> {
 public:
  QUENOR_EDM_FIELD(std::string, ItemGUID, fItemGUID)
  QUENOR_EDM_FIELD(std::string, TagGUID, fTagGUID)
};

class TULB_ItemTag : public TEDM_Class<TULB_ItemTag, IULB_ItemTag, ULB_ItemTagFace, TCopyShape::Record,
                                       EDM_RecordFields, ULB_ItemTagFields> {};

}  // namespace quenor::vault
