/*
 * Supplies the wire field tables that tie the members of the identity records to their element
 * names, and the two index-based user id methods of the filter. Each table is a function-local
 * static: it is built on the first call of its Fields and returned by reference from then on.
 * Entries point at the C++ member and spell the element name apart from it, so renaming a member
 * leaves the messages unchanged while editing a string changes them.
 */
#include "webservices/proxies/IdentityManagerService.h"

namespace ws::identity {

const TWireFields<TVQZ_AbstractSerializable>& TVQZ_AbstractSerializable::Fields() {
  static const TWireFields<TVQZ_AbstractSerializable> fields;
  return fields;
}

const TWireFields<TIDS_Parameter>& TIDS_Parameter::Fields() {
  using C = TIDS_Parameter;
  static const TWireFields<C> fields{WireString(&C::fName, "Name"), WireString(&C::fValue, "Value")};
  return fields;
}

// The table is empty because the records are not table fields: TIdentityList writes and reads them
// after the fields.
const TWireFields<TIDS_Parameters>& TIDS_Parameters::Fields() {
  static const TWireFields<TIDS_Parameters> fields;
  return fields;
}

const TWireFields<TIDS_Assets>& TIDS_Assets::Fields() {
  static const TWireFields<TIDS_Assets> fields;
  return fields;
}

const TWireFields<TIDS_User>& TIDS_User::Fields() {
  using C = TIDS_User;
  // fAssets and fSpaces share the type name IDS_Assets, so only the element name tells the two
  // lists apart.
  static const TWireFields<C> fields{
      WireString(&C::fUserId, "UserId"),
      WireString(&C::fAccountId, "AccountId"),
      WireString(&C::fUserName, "UserName"),
      WireString(&C::fPassword, "Password"),
      WireString(&C::fFirstName, "FirstName"),
      WireString(&C::fLastName, "LastName"),
      WireString(&C::fFullName, "FullName"),
      WireString(&C::fEmail, "Email"),
      WireString(&C::fOrganisation, "Organisation"),
      WireDateTime(&C::fLastLoginDate, "LastLoginDate"),
      WireDateTime(&C::fLastModifiedDate, "LastModifiedDate"),
      WireObject(&C::fParameters, "Parameters", "IDS_Parameters"),
      // The service sends a user's groups as "Groups" and takes them back as "Assets".
      WireObject(&C::fAssets, "Assets", "IDS_Assets").ReadAs("Groups"),
      WireObject(&C::fSpaces, "Spaces", "IDS_Assets"),
  };
  return fields;
}

const TWireFields<TIDS_LoginResult>& TIDS_LoginResult::Fields() {
  using C = TIDS_LoginResult;
  static const TWireFields<C> fields{
      WireString(&C::fSessionId, "SessionId"),
      WireObject(&C::fUser, "User", "IDS_User"),
      WireBoolean(&C::fPasswordExpired, "PasswordExpired"),
      WireDateTime(&C::fLastUseDate, "LastUseDate"),
  };
  return fields;
}

const TWireFields<TIDS_Account>& TIDS_Account::Fields() {
  using C = TIDS_Account;
  static const TWireFields<C> fields{
      WireString(&C::fAccountId, "AccountId"),
      WireString(&C::fAccountName, "AccountName"),
      WireString(&C::fCompanyName, "CompanyName"),
      WireString(&C::fSite, "Site"),
      WireObject(&C::fGroups, "Groups", "IDS_Assets"),
  };
  return fields;
}

const TWireFields<TIDS_UserFilter>& TIDS_UserFilter::Fields() {
  using C = TIDS_UserFilter;
  // The mail element is "EMail" here but "Email" in TIDS_User; these are two separate wire names,
  // and unifying them would change the messages.
  static const TWireFields<C> fields{
      WireString(&C::fUserName, "UserName"),
      WireString(&C::fFullName, "FullName"),
      WireString(&C::fEMail, "EMail"),
      WireString(&C::fOrganisation, "Organisation"),
      WireString(&C::fAccountId, "AccountId"),
      WireBoolean(&C::fExact, "Exact"),
      WireStrings(&C::fUserIds, "UserIds", "_StringList", true),
      WireDateTime(&C::fModified, "Modified"),
  };
  return fields;
}

std::string TIDS_UserFilter::GetUserId(int Index) {
  // The check has to come first because operator[] does none. With two ids, 0 and 1 pass, while -1
  // and 2 raise the error.
  if (Index < 0 || Index >= GetUserIdCount()) RaiseListIndexError(Index);
  return fUserIds[Index];
}

void TIDS_UserFilter::DeleteUserId(int Index) {
  if (Index < 0 || Index >= GetUserIdCount()) RaiseListIndexError(Index);
  // Later ids move down by one: after deleting index 0 of three, the former id 1 is found at 0.
  fUserIds.erase(fUserIds.begin() + Index);
}

const TWireFields<TIDS_SSOSettingsResult>& TIDS_SSOSettingsResult::Fields() {
  using C = TIDS_SSOSettingsResult;
  static const TWireFields<C> fields{
      WireString(&C::fExcludeForceSSOGroupGuid, "ExcludeForceSSOGroupGuid"),
      WireBoolean(&C::fForceSSO, "ForceSSO"),
      WireString(&C::fPartnerName, "PartnerName"),
      WireString(&C::fSettingsGUID, "SettingsGUID"),
      WireEnum(&C::fStatus, "Status", "IDS_SSOStatusResult", TIDS_SSOStatusResultValues),
  };
  return fields;
}

}  // namespace ws::identity
