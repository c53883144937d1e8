/*
 * Builds the tables that map identity records to their wire elements. A table is a function-local
 * static: it is made on the first Fields() call, under the language's thread-safe initialisation,
 * and later calls return a reference to the same object. Tables for containers name the class of
 * their items, so an account reaches down through TTISAssets and TTISParameters to single
 * TTISParameter pairs. Constructors and destructors follow, defaulted out of line.
 */
#include "vault/proxy/VaultIdentityRecords.h"

namespace vault::proxy {

using namespace ws;

// Wire type names drop the leading T of the C++ names, as in "TACLUserScopeMode". The scope mode
// also gets the list of value names, so renaming an entry in that list changes the text on the
// wire.
const TWireFields<TTACLEntry>& TTACLEntry::Fields() {
  using C = TTACLEntry;
  static const TWireFields<C> fields{
      WireString(&C::fObjectID, "ObjectID"),
      WireEnum(&C::fUserScopeMode, "UserScopeMode", "TACLUserScopeMode", TTACLUserScopeModeValues),
      WireString(&C::fUserScope, "UserScope"),
      WireString(&C::fUserName, "UserName"),
      WireString(&C::fOrganization, "Organization"),
      WireString(&C::fDisplayName, "DisplayName"),
      WireInteger(&C::fAllowPermissions, "AllowPermissions"),
      WireBoolean(&C::fAllowed, "Allowed"),
      WireString(&C::fMessage, "Message"),
  };
  return fields;
}

const TWireFields<TTISParameter>& TTISParameter::Fields() {
  using C = TTISParameter;
  static const TWireFields<C> fields{WireString(&C::fName, "Name"), WireString(&C::fValue, "Value")};
  return fields;
}

const TWireFields<TTISParameters>& TTISParameters::Fields() {
  using C = TTISParameters;
  // The list holds interface pointers, and an interface cannot be created by itself, so the
  // template argument names the concrete item class.
  static const TWireFields<C> fields{WireArray<TTISParameter>(&C::fRecords, "Records", "TISParameter")};
  return fields;
}

const TWireFields<TTISAssets>& TTISAssets::Fields() {
  using C = TTISAssets;
  // Uses the same element name "Records" as TTISParameters, but its items are whole parameter
  // lists. Two groups of three pairs give two records here with three records inside each.
  static const TWireFields<C> fields{WireArray<TTISParameters>(&C::fRecords, "Records", "TISParameters")};
  return fields;
}

const TWireFields<TTISUserRole>& TTISUserRole::Fields() {
  using C = TTISUserRole;
  static const TWireFields<C> fields{
      WireString(&C::fRoleId, "RoleId"),
      WireString(&C::fRoleName, "RoleName"),
      WireString(&C::fDescription, "Description"),
  };
  return fields;
}

const TWireFields<TTISUserRoles>& TTISUserRoles::Fields() {
  using C = TTISUserRoles;
  // The list element is "Roles" here, not "Records" as in the parameter containers.
  static const TWireFields<C> fields{WireArray<TTISUserRole>(&C::fRoles, "Roles", "TISUserRole")};
  return fields;
}

const TWireFields<TTACLEntries>& TTACLEntries::Fields() {
  using C = TTACLEntries;
  static const TWireFields<C> fields{WireArray<TTACLEntry>(&C::fEntries, "Entries", "TACLEntry")};
  return fields;
}

const TWireFields<TTISResult>& TTISResult::Fields() {
  using C = TTISResult;
  static const TWireFields<C> fields{WireBoolean(&C::fSuccess, "Success"), WireString(&C::fMessage, "Message")};
  return fields;
}

const TWireFields<TTISACLEntriesResult>& TTISACLEntriesResult::Fields() {
  using C = TTISACLEntriesResult;
  // Lists just the member this class adds. Success and Message are described in the table of
  // TTISResult, its base, so they are not repeated.
  static const TWireFields<C> fields{WireObject(&C::fACLEntries, "ACLEntries", "TACLEntries")};
  return fields;
}

const TWireFields<TTISUserAccount>& TTISUserAccount::Fields() {
  using C = TTISUserAccount;
  // Groups and Assets share the type "TISAssets", so the element name alone tells them apart. On
  // AllowedFeatures, ReadOnly keeps the list out of requests and NotCopied keeps it out of
  // assignment; a copied account therefore has to get its features from somewhere else.
  static const TWireFields<C> fields{
      WireString(&C::fSessionID, "SessionID"),
      WireString(&C::fUserID, "UserID"),
      WireString(&C::fAccountID, "AccountID"),
      WireString(&C::fUsername, "Username"),
      WireString(&C::fPassword, "Password"),
      WireString(&C::fFirstName, "FirstName"),
      WireString(&C::fLastName, "LastName"),
      WireString(&C::fFullName, "FullName"),
      WireString(&C::fOrganisation, "Organisation"),
      WireBoolean(&C::fPrimaryAdministrator, "PrimaryAdministrator"),
      WireString(&C::fEmail, "Email"),
      WireBoolean(&C::fPasswordExpired, "PasswordExpired"),
      WireDateTime(&C::fLastLoginDate, "LastLoginDate"),
      WireDateTime(&C::fLastModifiedDate, "LastModifiedDate"),
      WireObject(&C::fUserRoles, "UserRoles", "TISUserRoles"),
      WireObject(&C::fParameters, "Parameters", "TISParameters"),
      WireObject(&C::fGroups, "Groups", "TISAssets"),
      WireObject(&C::fAssets, "Assets", "TISAssets"),
      WireStrings(&C::fAllowedFeatures, "AllowedFeatures", "xsd:string").ReadOnly().NotCopied(),
  };
  return fields;
}

// These definitions also run the default member initialisers written in the header, such as zeroed
// flags and dates.
TTACLEntry::TTACLEntry() = default;
TTACLEntry::~TTACLEntry() = default;
TTISParameter::TTISParameter() = default;
TTISParameter::~TTISParameter() = default;
TTISParameters::TTISParameters() = default;
TTISParameters::~TTISParameters() = default;
TTISAssets::TTISAssets() = default;
TTISAssets::~TTISAssets() = default;
TTISUserRole::TTISUserRole() = default;
TTISUserRole::~TTISUserRole() = default;
TTISUserRoles::TTISUserRoles() = default;
TTISUserRoles::~TTISUserRoles() = default;
TTACLEntries::TTACLEntries() = default;
TTACLEntries::~TTACLEntries() = default;
TTISResult::TTISResult() = default;
TTISResult::~TTISResult() = default;
TTISACLEntriesResult::TTISACLEntriesResult() = default;
TTISACLEntriesResult::~TTISACLEntriesResult() = default;
// Creates the four nested containers through those initialisers, so a new account has separate,
// empty objects for its roles, parameters, groups and assets.
TTISUserAccount::TTISUserAccount() = default;
TTISUserAccount::~TTISUserAccount() = default;

}  // namespace vault::proxy
