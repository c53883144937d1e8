/*
 * Plain data holders with public members, tied to the serializer by a static Fields() table in
 * each class. The classes form one chain: TTDBObject holds the two status members, TTDBRecord
 * extends it without new data, and the row classes extend TTDBRecord, so a row carries both
 * statuses as well as its own columns. Column groups that several rows share come in through a
 * second, plain base. The two specialisations at the end change how the ws layer clones and
 * assigns TTDBRecord, and they apply to that class alone.
 */
#pragma once
// Rows of the vault's database tables and views: the edit status every row has, the registered record
// base, the search and access-control records, parameter and role rows, and six item-revision views.
#include <string>
#include <string_view>

#include "vault/proxy/VaultRecords.h"

namespace vault::proxy {

// Zero is dbsModified here, so a zeroed status means a changed row and not an untouched one. The
// order must stay in step with the name list below: dbsNew has ordinal 2 and is the third name.
enum class TDBObjectStatus : std::uint8_t { dbsModified, dbsDeleted, dbsNew, dbsUnChanged };
// The names are separated by "|" without spaces. The capital C in dbsUnChanged is part of the text
// and differs from dusUnchanged in the next list.
inline constexpr std::string_view TDBObjectStatusValues = "dbsModified|dbsDeleted|dbsNew|dbsUnChanged";
// Unlike the enum above, zero means unchanged. It is kept apart from the row's own edit state, so
// a row can be dbsModified and dusDeletedByOthers at the same time.
enum class TDBObjectUpdateStatus : std::uint8_t { dusUnchanged, dusModifiedByOthers, dusDeletedByOthers };
inline constexpr std::string_view TDBObjectUpdateStatusValues = "dusUnchanged|dusModifiedByOthers|dusDeletedByOthers";

// The template arguments are the class itself, the class it extends and the interface it
// implements. A fresh object starts as dbsModified and dusUnchanged, so it does not report dbsNew
// until something sets that.
class TTDBObject : public TVaultClass<TTDBObject, TVQZ_AbstractSerializable, ITDBObject> {
 public:
  static constexpr std::string_view ClassName = "TTDBObject";
  TTDBObject();
  ~TTDBObject() override;
  static const TWireFields<TTDBObject>& Fields();
  // Property Status.
  TDBObjectStatus fStatus_1 = TDBObjectStatus::dbsModified;
  TDBObjectUpdateStatus fUpdateStatus = TDBObjectUpdateStatus::dusUnchanged;
};

// Adds nothing; a Clone of it is a TTDBObject.
class TTDBRecord : public TVaultClass<TTDBRecord, TTDBObject, ITDBRecord> {
 public:
  static constexpr std::string_view ClassName = "TTDBRecord";
  TTDBRecord();
  ~TTDBRecord() override;
  static const TWireFields<TTDBRecord>& Fields();
};

// Declares its own GUIDs, dates and editor fields and does not take TRecordStamps as a base, so
// code written against TRecordStamps cannot be handed this record.
class TVQZ_AbstractSearchRecord : public TVaultClass<TVQZ_AbstractSearchRecord, TTDBRecord, IVQZ_AbstractSearchRecord> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_AbstractSearchRecord";
  TVQZ_AbstractSearchRecord();
  ~TVQZ_AbstractSearchRecord() override;
  static const TWireFields<TVQZ_AbstractSearchRecord>& Fields();
  std::string fMFK_GUID;
  std::string fGUID;
  std::string fHRID;
  std::string fParentGUID;
  std::string fContentType;
  std::string fObjectClass;
  std::string fLastModifiedBy;
  // Starts at 0 so that a record whose date was never filled holds a defined value.
  TDateTime fLastModifiedAt = 0;
  std::string fDescription;
  std::string fComment;
  std::string fLastModifiedByGUID;
  TDateTime fCreatedAt = 0;
};

// Its three numbers are reals.
class TVQZ_ACLEntryRecord : public TVaultClass<TVQZ_ACLEntryRecord, TTDBRecord, IVQZ_ACLEntryRecord>,
                            public TRecordStamps {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ACLEntryRecord";
  TVQZ_ACLEntryRecord();
  ~TVQZ_ACLEntryRecord() override;
  static const TWireFields<TVQZ_ACLEntryRecord>& Fields();
  std::string fObjectID;
  // A real here, whereas TTACLEntry holds its scope mode as an enum, so the two need a conversion
  // before they can be compared.
  double fUserScopeMode = 0;
  std::string fUserScope;
  // C++ has no bitwise operators for double, so convert to a wide enough integer before testing
  // single bits. Whole numbers up to 2^53 are held exactly, so nothing is lost in that range.
  double fAllowPermissions = 0;
  double fDenyPermissions = 0;
};

// Holds the value as text only: there is no type or real number beside it, as there is in
// TVQZ_ItemRevisionParameter. The owner is named by GUID and not by a pointer.
class TVQZ_ItemRevisionParameterRecord
    : public TVaultClass<TVQZ_ItemRevisionParameterRecord, TTDBRecord, IVQZ_ItemRevisionParameterRecord>,
      public TRecordStamps {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ItemRevisionParameterRecord";
  TVQZ_ItemRevisionParameterRecord();
  ~TVQZ_ItemRevisionParameterRecord() override;
  static const TWireFields<TVQZ_ItemRevisionParameterRecord>& Fields();
  std::string fParameterValue;
  std::string fItemRevisionGUID;
};

// One record ties one user to one role, so a user with three roles needs three records. The role's
// name is not held here, only its GUID.
class TVQZ_UserInRoleRecord : public TVaultClass<TVQZ_UserInRoleRecord, TTDBRecord, IVQZ_UserInRoleRecord>,
                              public TRecordStamps {
 public:
  static constexpr std::string_view ClassName = "TVQZ_UserInRoleRecord";
  TVQZ_UserInRoleRecord();
  ~TVQZ_UserInRoleRecord() override;
  static const TWireFields<TVQZ_UserInRoleRecord>& Fields();
  std::string fUserGUID;
  std::string fRoleGUID;
  std::string fDescription;
};

class TVQZ_UserRoleRecord : public TVaultClass<TVQZ_UserRoleRecord, TTDBRecord, IVQZ_UserRoleRecord>,
                            public TRecordStamps {
 public:
  static constexpr std::string_view ClassName = "TVQZ_UserRoleRecord";
  TVQZ_UserRoleRecord();
  ~TVQZ_UserRoleRecord() override;
  static const TWireFields<TVQZ_UserRoleRecord>& Fields();
  std::string fRoleName;
  std::string fDescription;
};

// Takes no stamps base: the creation and modification columns are declared in the class itself.
class TView_ItemRevisionRecord : public TVaultClass<TView_ItemRevisionRecord, TTDBRecord, IView_ItemRevisionRecord> {
 public:
  static constexpr std::string_view ClassName = "TView_ItemRevisionRecord";
  TView_ItemRevisionRecord();
  ~TView_ItemRevisionRecord() override;
  static const TWireFields<TView_ItemRevisionRecord>& Fields();
  std::string fGUID;
  std::string fHRID;
  std::string fDescription;
  std::string fComment;
  TDateTime fCreatedAt = 0;
  std::string fCreatedByGUID;
  TDateTime fLastModifiedAt = 0;
  std::string fLastModifiedByGUID;
  std::string fContentType;
};

// A flat pairing of a revision with one parameter. A revision with three parameters takes three
// records that repeat its GUID and HRID.
class TView_RevisionParametersRecord
    : public TVaultClass<TView_RevisionParametersRecord, TTDBRecord, IView_RevisionParametersRecord> {
 public:
  static constexpr std::string_view ClassName = "TView_RevisionParametersRecord";
  TView_RevisionParametersRecord();
  ~TView_RevisionParametersRecord() override;
  static const TWireFields<TView_RevisionParametersRecord>& Fields();
  std::string fRevisionGUID;
  std::string fRevisionHRID;
  TDateTime fCreatedAt = 0;
  std::string fParameterHRID;
  std::string fParameterValue;
};

// Gives the role by name beside the user's GUID. TVQZ_UserInRoleRecord has the role's GUID
// instead, so the two records cannot be matched on the role without a TVQZ_UserRoleRecord.
class TView_UserRoleRecord : public TVaultClass<TView_UserRoleRecord, TTDBRecord, IView_UserRoleRecord> {
 public:
  static constexpr std::string_view ClassName = "TView_UserRoleRecord";
  TView_UserRoleRecord();
  ~TView_UserRoleRecord() override;
  static const TWireFields<TView_UserRoleRecord>& Fields();
  std::string fUserGUID;
  std::string fRoleName;
};

// The fields the three link views share before their own (the other end of the link).
struct TViewLinkStamps {
  // The near end of the link, the revision the row is about. The far end is in the class that
  // takes this struct as a base.
  std::string fRevisionGUID;
  std::string fRevisionHRID;
  TDateTime fCreatedAt = 0;
  std::string fVaultGUID;
  std::string fLinkHRID;
};

// Looks up the link: the far end is the parent. The six members below mirror the six child members
// of TView_ItemRevisionLinksRecord one for one.
class TView_ItemRevisionBackLinksRecord
    : public TVaultClass<TView_ItemRevisionBackLinksRecord, TTDBRecord, IView_ItemRevisionBackLinksRecord>,
      public TViewLinkStamps {
 public:
  static constexpr std::string_view ClassName = "TView_ItemRevisionBackLinksRecord";
  TView_ItemRevisionBackLinksRecord();
  ~TView_ItemRevisionBackLinksRecord() override;
  static const TWireFields<TView_ItemRevisionBackLinksRecord>& Fields();
  std::string fParentGUID;
  std::string fParentHRID;
  std::string fParentItemGUID;
  std::string fParentComment;
  std::string fParentDescription;
  std::string fParentRevisionID;
};

// Looks down the link: the far end is the child. A change to these members probably belongs in the
// parent members of the back-link record too, as the two are kept parallel.
class TView_ItemRevisionLinksRecord
    : public TVaultClass<TView_ItemRevisionLinksRecord, TTDBRecord, IView_ItemRevisionLinksRecord>,
      public TViewLinkStamps {
 public:
  static constexpr std::string_view ClassName = "TView_ItemRevisionLinksRecord";
  TView_ItemRevisionLinksRecord();
  ~TView_ItemRevisionLinksRecord() override;
  static const TWireFields<TView_ItemRevisionLinksRecord>& Fields();
  std::string fChildGUID;
  std::string fChildHRID;
  std::string fChildItemGUID;
  std::string fChildComment;
  std::string fChildDescription;
  std::string fChildRevisionID;
};

// Has the same six child members as TView_ItemRevisionLinksRecord, mixed with content type, life
// cycle and release date. The classes are not related by inheritance, so code for one does not
// accept the other.
class TView_ItemRevisionModelsRecord
    : public TVaultClass<TView_ItemRevisionModelsRecord, TTDBRecord, IView_ItemRevisionModelsRecord>,
      public TViewLinkStamps {
 public:
  static constexpr std::string_view ClassName = "TView_ItemRevisionModelsRecord";
  TView_ItemRevisionModelsRecord();
  ~TView_ItemRevisionModelsRecord() override;
  static const TWireFields<TView_ItemRevisionModelsRecord>& Fields();
  std::string fContentTypeGUID;
  std::string fLifeCycleHRID;
  std::string fContentTypeHRID;
  std::string fChildGUID;
  std::string fChildHRID;
  TDateTime fReleaseDate = 0;
  std::string fChildItemGUID;
  std::string fChildComment;
  std::string fChildDescription;
  std::string fChildRevisionID;
};

}  // namespace vault::proxy

namespace ws {
// An explicit specialisation matches TTDBRecord exactly and not the classes derived from it. It
// has to be seen before the template is first used for TTDBRecord, which is why it stands in the
// header. Never cast the clone down to TTDBRecord.
template <>
struct TWireCloneClass<vault::proxy::TTDBRecord> {
  using type = vault::proxy::TTDBObject;
};
// Also limited to TTDBRecord itself. The inline keyword lets several source files include this
// definition without clashing at link time.
template <>
inline constexpr bool WireOwnAssign<vault::proxy::TTDBRecord> = false;
}  // namespace ws
