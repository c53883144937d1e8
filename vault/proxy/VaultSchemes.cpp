/*
 * Ties the members of the scheme, move, language and tag classes to their XML elements. Every
 * Fields() here builds its table once, on the first call, and hands out that same table from then
 * on, so a table must not depend on any one object. A table names just the members its own class
 * declares; what the base classes hold is not repeated. Nested records, such as the levels of a
 * scheme or the tags under a tag, are array entries that name the class to create for an element.
 */
#include "vault/proxy/VaultSchemes.h"

namespace vault::proxy {

using namespace ws;

const TWireFields<TVQZ_RevisionNameLevel>& TVQZ_RevisionNameLevel::Fields() {
  using C = TVQZ_RevisionNameLevel;
  static const TWireFields<C> fields{
      WireInteger(&C::fLevelIndex, "LevelIndex"),
      WireString(&C::fLevelSequence, "LevelSequence"),
      WireString(&C::fLevelSeparator, "LevelSeparator"),
      WireInteger(&C::fMinimumWidth, "MinimumWidth"),
      WireString(&C::fRevisionNamingSchemeGUID, "RevisionNamingSchemeGUID"),
  };
  return fields;
}

const TWireFields<TVQZ_RevisionNamingScheme>& TVQZ_RevisionNamingScheme::Fields() {
  using C = TVQZ_RevisionNamingScheme;
  // ControlPerContentType comes second here though its member is declared last in the class;
  // entries find members by pointer, so the two orders need not agree.
  static const TWireFields<C> fields{
      WireString(&C::fItemRevisionSeparator, "ItemRevisionSeparator"),
      WireBoolean(&C::fControlPerContentType, "ControlPerContentType"),
      WireArray<TVQZ_RevisionNameLevel>(&C::fLevels, "Levels", "VQZ_RevisionNameLevel"),
      WireArray<TVQZ_ContentTypeLink>(&C::fContentTypeLinks, "ContentTypeLinks", "VQZ_ContentTypeLink"),
  };
  return fields;
}

const TWireFields<TVQZ_MoveFolder>& TVQZ_MoveFolder::Fields() {
  static const TWireFields<TVQZ_MoveFolder> fields{WireString(&TVQZ_MoveFolder::fParentFolderGUID, "ParentFolderGUID")};
  return fields;
}

const TWireFields<TVQZ_MoveItem>& TVQZ_MoveItem::Fields() {
  static const TWireFields<TVQZ_MoveItem> fields{WireString(&TVQZ_MoveItem::fFolderGUID, "FolderGUID")};
  return fields;
}

const TWireFields<TVQZ_Language>& TVQZ_Language::Fields() {
  static const TWireFields<TVQZ_Language> fields{WireString(&TVQZ_Language::fDescription, "Description")};
  return fields;
}

const TWireFields<TVQZ_TagFamily>& TVQZ_TagFamily::Fields() {
  static const TWireFields<TVQZ_TagFamily> fields{WireBoolean(&TVQZ_TagFamily::fIsSystem, "IsSystem")};
  return fields;
}

const TWireFields<TVQZ_Tag>& TVQZ_Tag::Fields() {
  using C = TVQZ_Tag;
  // SubTags names TVQZ_Tag as its own element class. Nothing that runs while this table is being
  // built may call TVQZ_Tag::Fields(), because entering the initialisation of a static again from
  // within itself is undefined behaviour.
  static const TWireFields<C> fields{
      WireString(&C::fTagFamilyGUID, "TagFamilyGUID"),
      WireString(&C::fParentTagGUID, "ParentTagGUID"),
      WireArray<TVQZ_Tag>(&C::fSubTags, "SubTags", "VQZ_Tag"),
  };
  return fields;
}

const TWireFields<TVQZ_ItemTag>& TVQZ_ItemTag::Fields() {
  using C = TVQZ_ItemTag;
  // Both ends of the link are plain GUID strings, so a link can be read or written without the
  // item or the tag being loaded.
  static const TWireFields<C> fields{WireString(&C::fItemGUID, "ItemGUID"), WireString(&C::fTagGUID, "TagGUID")};
  return fields;
}

// The header only declares these, so files that include it link to the definitions here.
TVQZ_RevisionNameLevel::TVQZ_RevisionNameLevel() = default;
TVQZ_RevisionNameLevel::~TVQZ_RevisionNameLevel() = default;
TVQZ_RevisionNamingScheme::TVQZ_RevisionNamingScheme() = default;
TVQZ_RevisionNamingScheme::~TVQZ_RevisionNamingScheme() = default;
TVQZ_MoveFolder::TVQZ_MoveFolder() = default;
TVQZ_MoveFolder::~TVQZ_MoveFolder() = default;
TVQZ_MoveItem::TVQZ_MoveItem() = default;
TVQZ_MoveItem::~TVQZ_MoveItem() = default;
TVQZ_Language::TVQZ_Language() = default;
TVQZ_Language::~TVQZ_Language() = default;
TVQZ_TagFamily::TVQZ_TagFamily() = default;
TVQZ_TagFamily::~TVQZ_TagFamily() = default;
TVQZ_Tag::TVQZ_Tag() = default;
TVQZ_Tag::~TVQZ_Tag() = default;
TVQZ_ItemTag::TVQZ_ItemTag() = default;
TVQZ_ItemTag::~TVQZ_ItemTag() = default;

}  // namespace vault::proxy
