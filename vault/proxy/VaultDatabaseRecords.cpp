/*
 * Maps the members of the database, search and view records to the names they have on the wire.
 * Each Fields() builds its table once, on the first call, and returns a reference to that same
 * constant table from then on. Rows hold pointers to members, not values, so one table serves all
 * objects of its class. Joined puts a shared set of rows, from RecordStampFields or LinkStamps,
 * ahead of a class's own.
 */
#include "vault/proxy/VaultDatabaseRecords.h"

namespace vault::proxy {

using namespace ws;

namespace {

// The table of C: Head's rows (of C's stamp base), then Own.
template <class C>
TWireFields<C> Joined(TWireFields<C> Head, std::initializer_list<TWireField<C>> Own) {
  // Head is a by-value copy, so adding to it changes no other table. Own's rows go behind it in
  // the order written: the 5 rows of LinkStamps and 6 of its own give
  // TView_ItemRevisionBackLinksRecord 11. Nothing looks for duplicates, so a name already in Head
  // must not be listed again in Own.
  Head.insert(Head.end(), Own.begin(), Own.end());
  return Head;
}

// Works for a class that has these five members under exactly these names; no common base is
// required. Renaming one of them in a single link record breaks the build for that record.
template <class C>
TWireFields<C> LinkStamps() {
  // The explicit <C> matters if a member is inherited: the address of an inherited member has the
  // base class's pointer type, and deduction would then make a row for the base instead.
  return {
      WireString<C>(&C::fRevisionGUID, "RevisionGUID"),
      WireString<C>(&C::fRevisionHRID, "RevisionHRID"),
      WireDateTime<C>(&C::fCreatedAt, "CreatedAt"),
      WireString<C>(&C::fVaultGUID, "VaultGUID"),
      WireString<C>(&C::fLinkHRID, "LinkHRID"),
  };
}

}  // namespace

// The wire name is given as text and need not match the member: fStatus_1 travels as "Status". The
// enum rows also carry a values table, which has to be kept in step with its enum.
const TWireFields<TTDBObject>& TTDBObject::Fields() {
  using C = TTDBObject;
  // A local static is initialised on first use, and since C++11 just once even when several
  // threads arrive together. It also avoids depending on the order in which other files set up
  // their globals.
  static const TWireFields<C> fields{
      WireEnum(&C::fStatus_1, "Status", "TDBObjectStatus", TDBObjectStatusValues),
      WireEnum(&C::fUpdateStatus, "UpdateStatus", "TDBObjectUpdateStatus", TDBObjectUpdateStatusValues),
  };
  return fields;
}

// Adds no rows, and the two rows of TTDBObject are not repeated here. The empty table still has to
// be static, because the function returns a reference that must stay valid after it returns.
const TWireFields<TTDBRecord>& TTDBRecord::Fields() {
  static const TWireFields<TTDBRecord> fields;
  return fields;
}

// LastModifiedBy and LastModifiedByGUID are separate rows, as are GUID, HRID and ParentGUID. The
// two dates go through WireDateTime; listing them with WireString would not fit their members.
const TWireFields<TVQZ_AbstractSearchRecord>& TVQZ_AbstractSearchRecord::Fields() {
  using C = TVQZ_AbstractSearchRecord;
  static const TWireFields<C> fields{
      WireString(&C::fMFK_GUID, "MFK_GUID"),
      WireString(&C::fGUID, "GUID"),
      WireString(&C::fHRID, "HRID"),
      WireString(&C::fParentGUID, "ParentGUID"),
      WireString(&C::fContentType, "ContentType"),
      WireString(&C::fObjectClass, "ObjectClass"),
      WireString(&C::fLastModifiedBy, "LastModifiedBy"),
      WireDateTime(&C::fLastModifiedAt, "LastModifiedAt"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fComment, "Comment"),
      WireString(&C::fLastModifiedByGUID, "LastModifiedByGUID"),
      WireDateTime(&C::fCreatedAt, "CreatedAt"),
  };
  return fields;
}

// The mode and both permission values are held as doubles. Code that wants to test single bits has
// to convert them to an integer first, which is exact for whole numbers up to 2^53.
const TWireFields<TVQZ_ACLEntryRecord>& TVQZ_ACLEntryRecord::Fields() {
  using C = TVQZ_ACLEntryRecord;
  static const auto fields = Joined(RecordStampFields<C>(), {
                                                     WireString(&C::fObjectID, "ObjectID"),
                                                     WireDouble(&C::fUserScopeMode, "UserScopeMode"),
                                                     WireString(&C::fUserScope, "UserScope"),
                                                     WireDouble(&C::fAllowPermissions, "AllowPermissions"),
                                                     WireDouble(&C::fDenyPermissions, "DenyPermissions"),
                                                 });
  return fields;
}

const TWireFields<TVQZ_ItemRevisionParameterRecord>& TVQZ_ItemRevisionParameterRecord::Fields() {
  using C = TVQZ_ItemRevisionParameterRecord;
  static const auto fields = Joined(RecordStampFields<C>(), {
                                                     WireString(&C::fParameterValue, "ParameterValue"),
                                                     WireString(&C::fItemRevisionGUID, "ItemRevisionGUID"),
                                                 });
  return fields;
}

// Ties a user to a role by GUID on both sides, whereas TView_UserRoleRecord below gives the role
// by name.
const TWireFields<TVQZ_UserInRoleRecord>& TVQZ_UserInRoleRecord::Fields() {
  using C = TVQZ_UserInRoleRecord;
  static const auto fields = Joined(RecordStampFields<C>(), {
                                                     WireString(&C::fUserGUID, "UserGUID"),
                                                     WireString(&C::fRoleGUID, "RoleGUID"),
                                                     WireString(&C::fDescription, "Description"),
                                                 });
  return fields;
}

const TWireFields<TVQZ_UserRoleRecord>& TVQZ_UserRoleRecord::Fields() {
  using C = TVQZ_UserRoleRecord;
  static const auto fields = Joined(RecordStampFields<C>(), {
                                                     WireString(&C::fRoleName, "RoleName"),
                                                     WireString(&C::fDescription, "Description"),
                                                 });
  return fields;
}

// Spells out all nine rows instead of starting from RecordStampFields, so a change to that shared
// set does not reach this table and has to be made here as well.
const TWireFields<TView_ItemRevisionRecord>& TView_ItemRevisionRecord::Fields() {
  using C = TView_ItemRevisionRecord;
  static const TWireFields<C> fields{
      WireString(&C::fGUID, "GUID"),
      WireString(&C::fHRID, "HRID"),
      WireString(&C::fDescription, "Description"),
      WireString(&C::fComment, "Comment"),
      WireDateTime(&C::fCreatedAt, "CreatedAt"),
      WireString(&C::fCreatedByGUID, "CreatedByGUID"),
      WireDateTime(&C::fLastModifiedAt, "LastModifiedAt"),
      WireString(&C::fLastModifiedByGUID, "LastModifiedByGUID"),
      WireString(&C::fContentType, "ContentType"),
  };
  return fields;
}

// The first three rows match those of LinkStamps, but that helper would also bring in VaultGUID
// and LinkHRID, so they are written out here.
const TWireFields<TView_RevisionParametersRecord>& TView_RevisionParametersRecord::Fields() {
  using C = TView_RevisionParametersRecord;
  static const TWireFields<C> fields{
      WireString(&C::fRevisionGUID, "RevisionGUID"),
      WireString(&C::fRevisionHRID, "RevisionHRID"),
      WireDateTime(&C::fCreatedAt, "CreatedAt"),
      WireString(&C::fParameterHRID, "ParameterHRID"),
      WireString(&C::fParameterValue, "ParameterValue"),
  };
  return fields;
}

const TWireFields<TView_UserRoleRecord>& TView_UserRoleRecord::Fields() {
  using C = TView_UserRoleRecord;
  static const TWireFields<C> fields{WireString(&C::fUserGUID, "UserGUID"), WireString(&C::fRoleName, "RoleName")};
  return fields;
}

// The mirror image of TView_ItemRevisionLinksRecord: the same six suffixes, with Parent in place
// of Child. A row added to one usually calls for a look at the other.
const TWireFields<TView_ItemRevisionBackLinksRecord>& TView_ItemRevisionBackLinksRecord::Fields() {
  using C = TView_ItemRevisionBackLinksRecord;
  static const auto fields = Joined(LinkStamps<C>(), {
                                                         WireString(&C::fParentGUID, "ParentGUID"),
                                                         WireString(&C::fParentHRID, "ParentHRID"),
                                                         WireString(&C::fParentItemGUID, "ParentItemGUID"),
                                                         WireString(&C::fParentComment, "ParentComment"),
                                                         WireString(&C::fParentDescription, "ParentDescription"),
                                                         WireString(&C::fParentRevisionID, "ParentRevisionID"),
                                                     });
  return fields;
}

const TWireFields<TView_ItemRevisionLinksRecord>& TView_ItemRevisionLinksRecord::Fields() {
  using C = TView_ItemRevisionLinksRecord;
  static const auto fields = Joined(LinkStamps<C>(), {
                                                         WireString(&C::fChildGUID, "ChildGUID"),
                                                         WireString(&C::fChildHRID, "ChildHRID"),
                                                         WireString(&C::fChildItemGUID, "ChildItemGUID"),
                                                         WireString(&C::fChildComment, "ChildComment"),
                                                         WireString(&C::fChildDescription, "ChildDescription"),
                                                         WireString(&C::fChildRevisionID, "ChildRevisionID"),
                                                     });
  return fields;
}

// The longest of the link tables, with 5 shared rows and 10 of its own. It names the content type
// by both GUID and HRID but the life cycle by HRID alone.
const TWireFields<TView_ItemRevisionModelsRecord>& TView_ItemRevisionModelsRecord::Fields() {
  using C = TView_ItemRevisionModelsRecord;
  static const auto fields = Joined(LinkStamps<C>(), {
                                                         WireString(&C::fContentTypeGUID, "ContentTypeGUID"),
                                                         WireString(&C::fLifeCycleHRID, "LifeCycleHRID"),
                                                         WireString(&C::fContentTypeHRID, "ContentTypeHRID"),
                                                         WireString(&C::fChildGUID, "ChildGUID"),
                                                         WireString(&C::fChildHRID, "ChildHRID"),
                                                         WireDateTime(&C::fReleaseDate, "ReleaseDate"),
                                                         WireString(&C::fChildItemGUID, "ChildItemGUID"),
                                                         WireString(&C::fChildComment, "ChildComment"),
                                                         WireString(&C::fChildDescription, "ChildDescription"),
                                                         WireString(&C::fChildRevisionID, "ChildRevisionID"),
                                                     });
  return fields;
}

// Defaulting these outside the class makes them user-provided. As a result, writing T() does not
// zero the members first, so a plain number or enum without an initialiser in the class starts
// with an indeterminate value.
TTDBObject::TTDBObject() = default;
TTDBObject::~TTDBObject() = default;
TTDBRecord::TTDBRecord() = default;
TTDBRecord::~TTDBRecord() = default;
TVQZ_AbstractSearchRecord::TVQZ_AbstractSearchRecord() = default;
TVQZ_AbstractSearchRecord::~TVQZ_AbstractSearchRecord() = default;
// This matters here for the three doubles of the ACL entry, which need initialisers in the class
// if they are to start at a known value.
TVQZ_ACLEntryRecord::TVQZ_ACLEntryRecord() = default;
TVQZ_ACLEntryRecord::~TVQZ_ACLEntryRecord() = default;
TVQZ_ItemRevisionParameterRecord::TVQZ_ItemRevisionParameterRecord() = default;
TVQZ_ItemRevisionParameterRecord::~TVQZ_ItemRevisionParameterRecord() = default;
TVQZ_UserInRoleRecord::TVQZ_UserInRoleRecord() = default;
TVQZ_UserInRoleRecord::~TVQZ_UserInRoleRecord() = default;
TVQZ_UserRoleRecord::TVQZ_UserRoleRecord() = default;
TVQZ_UserRoleRecord::~TVQZ_UserRoleRecord() = default;
// The view records follow the same pattern. A new record type needs its constructor and destructor
// here, its Fields() above and matching declarations in the header.
TView_ItemRevisionRecord::TView_ItemRevisionRecord() = default;
TView_ItemRevisionRecord::~TView_ItemRevisionRecord() = default;
TView_RevisionParametersRecord::TView_RevisionParametersRecord() = default;
TView_RevisionParametersRecord::~TView_RevisionParametersRecord() = default;
TView_UserRoleRecord::TView_UserRoleRecord() = default;
TView_UserRoleRecord::~TView_UserRoleRecord() = default;
TView_ItemRevisionBackLinksRecord::TView_ItemRevisionBackLinksRecord() = default;
TView_ItemRevisionBackLinksRecord::~TView_ItemRevisionBackLinksRecord() = default;
TView_ItemRevisionLinksRecord::TView_ItemRevisionLinksRecord() = default;
TView_ItemRevisionLinksRecord::~TView_ItemRevisionLinksRecord() = default;
TView_ItemRevisionModelsRecord::TView_ItemRevisionModelsRecord() = default;
TView_ItemRevisionModelsRecord::~TView_ItemRevisionModelsRecord() = default;

}  // namespace vault::proxy
