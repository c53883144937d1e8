/*
 * Declares plain records whose public members are filled directly or through the table that
 * Fields() returns. Records refer to each other in two ways: downwards by arrays of interfaces, as
 * a scheme holds its levels and a tag its sub-tags, and upwards or sideways by GUID strings.
 * Nothing here checks that the two agree, so code that builds such a tree sets both.
 */
#pragma once
// Revision naming schemes with their levels, the move records of folders and items, languages, tag
// families, tags (nested to any depth) and the tags of items.
#include <string>
#include <string_view>

#include "vault/proxy/VaultLifeCycles.h"

namespace vault::proxy {

// One level of a revision name. Its place in fLevels and its fLevelIndex are separate values;
// whoever adds or moves a level sets both.
class TVQZ_RevisionNameLevel : public TVaultClass<TVQZ_RevisionNameLevel, TVQZ_Object, IVQZ_RevisionNameLevel> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_RevisionNameLevel";
  TVQZ_RevisionNameLevel();
  ~TVQZ_RevisionNameLevel() override;
  static const TWireFields<TVQZ_RevisionNameLevel>& Fields();
  std::int32_t fLevelIndex = 0;
  std::string fLevelSequence;
  std::string fLevelSeparator;
  std::int32_t fMinimumWidth = 0;
  // Names the scheme by GUID and not by pointer, so a level does not keep its scheme alive.
  std::string fRevisionNamingSchemeGUID;
};

// Derives from TVQZ_ShareableObject, while the other classes in this header derive from
// TVQZ_Object.
class TVQZ_RevisionNamingScheme
    : public TVaultClass<TVQZ_RevisionNamingScheme, TVQZ_ShareableObject, IVQZ_RevisionNamingScheme> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_RevisionNamingScheme";
  TVQZ_RevisionNamingScheme();
  ~TVQZ_RevisionNamingScheme() override;
  static const TWireFields<TVQZ_RevisionNamingScheme>& Fields();
  std::string fItemRevisionSeparator;
  TInterfaceArray<IVQZ_RevisionNameLevel> fLevels;
  TInterfaceArray<IVQZ_ContentTypeLink> fContentTypeLinks;
  // Starts at 0, and adding entries to fContentTypeLinks does not change it.
  BooleanByte fControlPerContentType = 0;
};

// Adds the GUID of a parent folder to the object record. Its element name differs from the one
// TVQZ_MoveItem uses for a folder, so the two records are not interchangeable.
class TVQZ_MoveFolder : public TVaultClass<TVQZ_MoveFolder, TVQZ_Object, IVQZ_MoveFolder> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_MoveFolder";
  TVQZ_MoveFolder();
  ~TVQZ_MoveFolder() override;
  static const TWireFields<TVQZ_MoveFolder>& Fields();
  std::string fParentFolderGUID;
};

class TVQZ_MoveItem : public TVaultClass<TVQZ_MoveItem, TVQZ_Object, IVQZ_MoveItem> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_MoveItem";
  TVQZ_MoveItem();
  ~TVQZ_MoveItem() override;
  static const TWireFields<TVQZ_MoveItem>& Fields();
  std::string fFolderGUID;
};

class TVQZ_Language : public TVaultClass<TVQZ_Language, TVQZ_Object, IVQZ_Language> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Language";
  TVQZ_Language();
  ~TVQZ_Language() override;
  static const TWireFields<TVQZ_Language>& Fields();
  std::string fDescription;
};

class TVQZ_TagFamily : public TVaultClass<TVQZ_TagFamily, TVQZ_Object, IVQZ_TagFamily> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_TagFamily";
  TVQZ_TagFamily();
  ~TVQZ_TagFamily() override;
  static const TWireFields<TVQZ_TagFamily>& Fields();
  BooleanByte fIsSystem = 0;
};

// A tag in a tree: the children hang below it as interfaces, the parent is known by GUID alone. A
// counted pointer back to the parent would form a cycle that keeps both alive.
class TVQZ_Tag : public TVaultClass<TVQZ_Tag, TVQZ_Object, IVQZ_Tag> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Tag";
  TVQZ_Tag();
  ~TVQZ_Tag() override;
  static const TWireFields<TVQZ_Tag>& Fields();
  std::string fTagFamilyGUID;
  std::string fParentTagGUID;
  TInterfaceArray<IVQZ_Tag> fSubTags;
};

// One record links one item to one tag, so an item with three tags takes three records.
class TVQZ_ItemTag : public TVaultClass<TVQZ_ItemTag, TVQZ_Object, IVQZ_ItemTag> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemTag";
  TVQZ_ItemTag();
  ~TVQZ_ItemTag() override;
  static const TWireFields<TVQZ_ItemTag>& Fields();
  std::string fItemGUID;
  std::string fTagGUID;
};

}  // namespace vault::proxy
