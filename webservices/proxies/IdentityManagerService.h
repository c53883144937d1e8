/*
 * Defines the identity records and lists on top of two templates that take the concrete class as
 * Self. TIdentityObject supplies cloning and assignment, and TIdentityList adds an ordered vector
 * of records. Serializing a list runs the inherited part first and then the records as one array,
 * and reading follows the same order. Copying goes through AssignTo, which the list overrides so
 * that the target gets clones and not shared records. Flags are bytes: setters store 0 or 1, and
 * getters accept only 1 as true.
 */
#pragma once
// The identity web service's data classes. Each implements its interface and is reference-counted
// through it; member records and list items are held by interface references. Text fields start
// empty rather than nil, so every text element is written.
#include <string>
#include <string_view>
#include <vector>

#include "webservices/proxies/IdentityManagerInterfaces.h"
#include "webservices/serialization/WireClass.h"

namespace ws::identity {

// Common parent that TIdentityObject puts above the identity classes; its own field table is
// empty.
class TVQZ_AbstractSerializable : public TWireClass<TVQZ_AbstractSerializable> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_AbstractSerializable";
  static const TWireFields<TVQZ_AbstractSerializable>& Fields();
};

// The IVQZ_AbstractObject half of every identity class.
template <class Self, class Intf>
class TIdentityObject : public TWireClass<Self, TVQZ_AbstractSerializable>, public rt::TInterfacedObject<Intf> {
 public:
  // Default-constructs a Self and fills it through AssignTo, so every class built on this template
  // needs a default constructor. The override in TIdentityList makes this a deep copy for lists.
  rt::ComPtr<IVQZ_AbstractObject> Clone() override {
    auto copy = rt::CreateInterfaced<Self>();
    this->AssignTo(*copy);
    return copy;
  }
  // Copies from this object into Target, not the other way round. A null Target is ignored.
  void Assign(IVQZ_AbstractObject* Target) override {
    if (Target) this->AssignTo(*Target->GetObject());
  }
  // Gives the serializable object behind the interface, as AssignTo and the serializers need it.
  // The pointer carries no reference, so the caller must hold one for as long as it is used.
  TSerializable* GetObject() override { return this; }
  std::string GetClassName() override { return std::string(Self::ClassName); }
};

// A list of interface references written as one encoded array "Records"; reading appends.
template <class Self, class Intf, class Item, class ItemClass>
class TIdentityList : public TIdentityObject<Self, Intf> {
 public:
  int GetRecordCount() override { return static_cast<int>(fRecords.size()); }
  // Hands out the stored record itself and no copy, so a change made through the returned
  // reference shows in this list.
  rt::ComPtr<Item> GetRecord(int Index) override { return fRecords.at(CheckedIndex(Index)); }
  void ClearRecords() override { fRecords.clear(); }
  // A null record is accepted and takes up an index, but Serialize and AssignTo skip it: a list of
  // three with one null counts three and writes two.
  void AddRecord(rt::ComPtr<Item> Record) override { fRecords.push_back(std::move(Record)); }
  // Records behind the deleted one move down by one, so indexes kept from before may point at a
  // different record.
  void DeleteRecord(int Index) override { fRecords.erase(fRecords.begin() + CheckedIndex(Index)); }

  // The inherited part goes first, which puts the Done and RecordLocator of a query page ahead of
  // its records. DeSerialize must keep the same order.
  void Serialize(TSerializer& S) const override {
    TIdentityObject<Self, Intf>::Serialize(S);
    // The records are known here only as interfaces, so the temporary list is told the item class
    // and is filled with the object behind each one.
    TSerializableList items(ClassOf<ItemClass>());
    for (const auto& record : fRecords)
      if (record) items.Add(*record->GetObject());
    S.WriteEncodedArray(RecordsName(), items);
  }
  // Records already present stay in front of those read. To replace them when reading into a used
  // object, call ClearRecords first.
  void DeSerialize(TSerializer& S) override {
    TIdentityObject<Self, Intf>::DeSerialize(S);
    TSerializableList items(ClassOf<ItemClass>());
    S.ReadEncodedArray(RecordsName(), items);
    // The list was created for ItemClass, which is what the static_cast below relies on. release()
    // ends the ownership of the smart pointer before Attach takes over, so each item has exactly
    // one owner.
    for (auto& object : items.TakeAll()) {
      // A new item carries the one reference its creation counted; the interface reference adopts it.
      auto* item = static_cast<ItemClass*>(object.release());
      // Attach takes over the existing reference without counting another. A second count would
      // have no holder to release it, and the item would never be freed.
      fRecords.push_back(rt::ComPtr<Item>::Attach(item));
    }
  }
  // Replaces the records of Target with clones of these. A Target of another class is left
  // untouched: the type check comes before the inherited copy, so not even the plain fields are
  // transferred.
  void AssignTo(TSerializable& Target) const override {
    auto* target = dynamic_cast<Self*>(&Target);
    if (!target) return;
    TIdentityObject<Self, Intf>::AssignTo(Target);
    // Clearing makes this a replacement; without it the clones would be added behind the target's
    // old records, as reading does.
    target->ClearRecords();
    // Clone yields the general object interface, so As asks the copy for the item interface. The
    // copying nests: cloning a TIDS_Assets clones each TIDS_Parameters in it, which in turn clones
    // each TIDS_Parameter.
    for (const auto& record : fRecords)
      if (record) target->AddRecord(record->Clone().template As<Item>());
  }

  // The order here is the order on the wire. Entries may be null, so check each before use.
  std::vector<rt::ComPtr<Item>> fRecords;

 private:
  // Builds the array's element name from "Records" and the wire type of the item. Serialize and
  // DeSerialize both take it from here, so the two names cannot drift apart.
  static std::string RecordsName() { return WireFieldName("Records", WireTypeOf<ItemClass>()); }
  // Returns the index it has checked, so that it can stand inside the access itself. With three
  // records 0 to 2 pass, and an empty list rejects every index. DeleteRecord depends on it because
  // erase checks nothing.
  int CheckedIndex(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(fRecords.size())) RaiseListIndexError(Index);
    return Index;
  }
};

class TIDS_Parameter : public TIdentityObject<TIDS_Parameter, IIDS_Parameter> {
 public:
  static constexpr std::string_view ClassName = "TIDS_Parameter";
  static const TWireFields<TIDS_Parameter>& Fields();
  void SetName(std::string_view Value) override { fName = Value; }
  void SetValue(std::string_view Value) override { fValue = Value; }
  std::string GetName() override { return fName; }
  std::string GetValue() override { return fValue; }

  std::string fName;
  std::string fValue;
};

// A list of name and value pairs. AddRecord only appends, so a repeated name is kept, and there is
// no lookup by name.
class TIDS_Parameters : public TIdentityList<TIDS_Parameters, IIDS_Parameters, IIDS_Parameter, TIDS_Parameter> {
 public:
  static constexpr std::string_view ClassName = "TIDS_Parameters";
  static const TWireFields<TIDS_Parameters>& Fields();
};

// A list of lists: each record is itself a TIDS_Parameters, so one asset is described by a set of
// name and value pairs.
class TIDS_Assets : public TIdentityList<TIDS_Assets, IIDS_Assets, IIDS_Parameters, TIDS_Parameters> {
 public:
  static constexpr std::string_view ClassName = "TIDS_Assets";
  static const TWireFields<TIDS_Assets>& Fields();
};

// The three nested lists have getters but no setters. They are filled through the reference a
// getter returns: adding a record to the result of GetAssets changes this user.
class TIDS_User : public TIdentityObject<TIDS_User, IIDS_User> {
 public:
  static constexpr std::string_view ClassName = "TIDS_User";
  static const TWireFields<TIDS_User>& Fields();
  void SetUserId(std::string_view Value) override { fUserId = Value; }
  void SetAccountId(std::string_view Value) override { fAccountId = Value; }
  void SetUserName(std::string_view Value) override { fUserName = Value; }
  void SetPassword(std::string_view Value) override { fPassword = Value; }
  void SetFirstName(std::string_view Value) override { fFirstName = Value; }
  void SetLastName(std::string_view Value) override { fLastName = Value; }
  void SetFullName(std::string_view Value) override { fFullName = Value; }
  void SetEmail(std::string_view Value) override { fEmail = Value; }
  void SetOrganisation(std::string_view Value) override { fOrganisation = Value; }
  void SetLastLoginDate(TDateTime Value) override { fLastLoginDate = Value; }
  void SetLastModifiedDate(TDateTime Value) override { fLastModifiedDate = Value; }
  std::string GetUserId() override { return fUserId; }
  std::string GetAccountId() override { return fAccountId; }
  std::string GetUserName() override { return fUserName; }
  std::string GetPassword() override { return fPassword; }
  std::string GetFirstName() override { return fFirstName; }
  std::string GetLastName() override { return fLastName; }
  std::string GetFullName() override { return fFullName; }
  std::string GetEmail() override { return fEmail; }
  std::string GetOrganisation() override { return fOrganisation; }
  TDateTime GetLastLoginDate() override { return fLastLoginDate; }
  TDateTime GetLastModifiedDate() override { return fLastModifiedDate; }
  rt::ComPtr<IIDS_Parameters> GetParameters() override { return fParameters; }
  rt::ComPtr<IIDS_Assets> GetAssets() override { return fAssets; }
  rt::ComPtr<IIDS_Assets> GetSpaces() override { return fSpaces; }

  std::string fUserId;
  std::string fAccountId;
  std::string fUserName;
  std::string fPassword;
  std::string fFirstName;
  std::string fLastName;
  std::string fFullName;
  std::string fEmail;
  std::string fOrganisation;
  TDateTime fLastLoginDate = 0;
  TDateTime fLastModifiedDate = 0;
  // The lists are created together with the user, so the getters of a new user return empty lists
  // and not null.
  rt::ComPtr<IIDS_Parameters> fParameters = rt::CreateInterfaced<TIDS_Parameters>();
  rt::ComPtr<IIDS_Assets> fAssets = rt::CreateInterfaced<TIDS_Assets>();
  rt::ComPtr<IIDS_Assets> fSpaces = rt::CreateInterfaced<TIDS_Assets>();
};

// Result of both Login and GetSessionInfo. The nested user exists from the start and has no
// setter, so callers change it in place through GetUser.
class TIDS_LoginResult : public TIdentityObject<TIDS_LoginResult, IIDS_LoginResult> {
 public:
  static constexpr std::string_view ClassName = "TIDS_LoginResult";
  static const TWireFields<TIDS_LoginResult>& Fields();
  void SetSessionId(std::string_view Value) override { fSessionId = Value; }
  void SetPasswordExpired(bool Value) override { fPasswordExpired = Value ? 1 : 0; }
  void SetLastUseDate(TDateTime Value) override { fLastUseDate = Value; }
  std::string GetSessionId() override { return fSessionId; }
  // Comparing with 1 makes NilBoolean (255) read as false; a test for "not zero" would report it
  // as true.
  bool GetPasswordExpired() override { return fPasswordExpired == 1; }
  TDateTime GetLastUseDate() override { return fLastUseDate; }
  rt::ComPtr<IIDS_User> GetUser() override { return fUser; }

  std::string fSessionId;
  rt::ComPtr<IIDS_User> fUser = rt::CreateInterfaced<TIDS_User>();
  // A byte and not a bool, so that the field can also hold NilBoolean. The setter stores only 0 or
  // 1.
  BooleanByte fPasswordExpired = 0;
  TDateTime fLastUseDate = 0;
};

// The groups are a TIDS_Assets list that starts empty and is filled through GetGroups, since there
// is no setter.
class TIDS_Account : public TIdentityObject<TIDS_Account, IIDS_Account> {
 public:
  static constexpr std::string_view ClassName = "TIDS_Account";
  static const TWireFields<TIDS_Account>& Fields();
  void SetAccountId(std::string_view Value) override { fAccountId = Value; }
  void SetAccountName(std::string_view Value) override { fAccountName = Value; }
  void SetCompanyName(std::string_view Value) override { fCompanyName = Value; }
  void SetSite(std::string_view Value) override { fSite = Value; }
  std::string GetAccountId() override { return fAccountId; }
  std::string GetAccountName() override { return fAccountName; }
  std::string GetCompanyName() override { return fCompanyName; }
  std::string GetSite() override { return fSite; }
  rt::ComPtr<IIDS_Assets> GetGroups() override { return fGroups; }

  std::string fAccountId;
  std::string fAccountName;
  std::string fCompanyName;
  std::string fSite;
  rt::ComPtr<IIDS_Assets> fGroups = rt::CreateInterfaced<TIDS_Assets>();
};

// A query page: Done and RecordLocator, then the records.
template <class Self, class Intf, class Item, class ItemClass>
class TIDS_QueryPage : public TIdentityList<Self, Intf, Item, ItemClass> {
 public:
  // One table for each concrete page class, because the static belongs to the template instance.
  static const TWireFields<Self>& Fields() {
    // fDone and fRecordLocator are declared in TIDS_QueryPage, so &Self::fDone is a pointer to a
    // member of that base. Self is therefore named explicitly; deduction would give the base class
    // instead.
    static const TWireFields<Self> fields{WireBoolean<Self>(&Self::fDone, "Done"),
                                          WireString<Self>(&Self::fRecordLocator, "RecordLocator")};
    return fields;
  }
  void SetDone(bool Value) override { fDone = Value ? 1 : 0; }
  void SetRecordLocator(std::string_view Value) override { fRecordLocator = Value; }
  bool GetDone() override { return fDone == 1; }
  std::string GetRecordLocator() override { return fRecordLocator; }

  BooleanByte fDone = 0;
  // Only carried here. A caller that wants to use it in a further query has to pass it as the
  // RecordLocator argument itself.
  std::string fRecordLocator;
};

// Declares no Fields of its own: the one inherited from TIDS_QueryPage is already typed for this
// class. Its records are complete TIDS_User objects.
class TIDS_QueryUsers : public TIDS_QueryPage<TIDS_QueryUsers, IIDS_QueryUsers, IIDS_User, TIDS_User> {
 public:
  static constexpr std::string_view ClassName = "TIDS_QueryUsers";
};

// Works like TIDS_QueryUsers, with accounts as the records.
class TIDS_QueryAccounts : public TIDS_QueryPage<TIDS_QueryAccounts, IIDS_QueryAccounts, IIDS_Account, TIDS_Account> {
 public:
  static constexpr std::string_view ClassName = "TIDS_QueryAccounts";
};

// Criteria for QueryUsersDetails. The user ids are a plain list of texts with index access, not a
// TIdentityList, so they travel as an ordinary field of the table.
class TIDS_UserFilter : public TIdentityObject<TIDS_UserFilter, IIDS_UserFilter> {
 public:
  static constexpr std::string_view ClassName = "TIDS_UserFilter";
  static const TWireFields<TIDS_UserFilter>& Fields();
  void SetUserName(std::string_view Value) override { fUserName = Value; }
  void SetFullName(std::string_view Value) override { fFullName = Value; }
  void SetEMail(std::string_view Value) override { fEMail = Value; }
  void SetOrganisation(std::string_view Value) override { fOrganisation = Value; }
  void SetAccountId(std::string_view Value) override { fAccountId = Value; }
  void SetExact(bool Value) override { fExact = Value ? 1 : 0; }
  void SetModified(TDateTime Value) override { fModified = Value; }
  std::string GetUserName() override { return fUserName; }
  std::string GetFullName() override { return fFullName; }
  std::string GetEMail() override { return fEMail; }
  std::string GetOrganisation() override { return fOrganisation; }
  std::string GetAccountId() override { return fAccountId; }
  bool GetExact() override { return fExact == 1; }
  TDateTime GetModified() override { return fModified; }
  int GetUserIdCount() override { return static_cast<int>(fUserIds.size()); }
  std::string GetUserId(int Index) override;
  void ClearUserIds() override { fUserIds.clear(); }
  // Copies the text, so the view needs to stay valid only during the call. Empty and repeated ids
  // are kept.
  void AddUserId(std::string_view Value) override { fUserIds.emplace_back(Value); }
  void DeleteUserId(int Index) override;

  std::string fUserName;
  std::string fFullName;
  std::string fEMail;
  std::string fOrganisation;
  std::string fAccountId;
  BooleanByte fExact = 0;
  std::vector<std::string> fUserIds;
  TDateTime fModified = 0;
};

// Unlike the other records, this one has an enumeration field, whose table entry also passes the
// list of its values.
class TIDS_SSOSettingsResult : public TIdentityObject<TIDS_SSOSettingsResult, IIDS_SSOSettingsResult> {
 public:
  static constexpr std::string_view ClassName = "TIDS_SSOSettingsResult";
  static const TWireFields<TIDS_SSOSettingsResult>& Fields();
  std::string GetExcludeForceSSOGroupGuid() override { return fExcludeForceSSOGroupGuid; }
  bool GetForceSSO() override { return fForceSSO == 1; }
  std::string GetPartnerName() override { return fPartnerName; }
  std::string GetSettingsGUID() override { return fSettingsGUID; }
  TIDS_SSOStatusResult GetStatus() override { return fStatus; }
  void SetExcludeForceSSOGroupGuid(std::string_view Value) override { fExcludeForceSSOGroupGuid = Value; }
  void SetForceSSO(bool Value) override { fForceSSO = Value ? 1 : 0; }
  void SetPartnerName(std::string_view Value) override { fPartnerName = Value; }
  void SetSettingsGUID(std::string_view Value) override { fSettingsGUID = Value; }
  void SetStatus(TIDS_SSOStatusResult Value) override { fStatus = Value; }

  std::string fExcludeForceSSOGroupGuid;
  BooleanByte fForceSSO = 0;
  std::string fPartnerName;
  std::string fSettingsGUID;
  // Until a status is set or read, the result reports NotFound.
  TIDS_SSOStatusResult fStatus = TIDS_SSOStatusResult::NotFound;
};

}  // namespace ws::identity
