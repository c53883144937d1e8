/*
 * Declares records that travel between the program and the identity service as public members plus
 * a Fields() table. Items are built up in layers: pairs go into TTISParameters, those go into
 * TTISAssets, and TTISUserAccount holds both kinds of container. Lists hold interface pointers,
 * while single nested objects are created together with their owner. Because of that, the
 * container classes have to be declared before the classes that create them.
 */
#pragma once
// The identity service's records as the vault's IS operations carry them: access-control entries,
// name-value parameters and their groups, user roles, the user account of a login and the results.
#include <string>
#include <string_view>
#include <vector>

#include "vault/proxy/VaultObject.h"

namespace vault::proxy {

// The name list below must keep this order: aclOrganization has ordinal 2 and is the third name.
// Zero is aclUser, so an entry whose mode was never set counts as scoped to a user.
enum class TTACLUserScopeMode : std::uint8_t { aclUser, aclAll, aclOrganization, aclGroup, aclOwner, aclCollaborator };
inline constexpr std::string_view TTACLUserScopeModeValues =
    "aclUser|aclAll|aclOrganization|aclGroup|aclOwner|aclCollaborator";

// The mode says how to read the scope text, and both start out as a user scope with no text.
// Allowed starts at 0, so an entry grants nothing until it is filled.
class TTACLEntry : public TVaultClass<TTACLEntry, TVQZ_AbstractSerializable, ITACLEntry> {
 public:
  static constexpr std::string_view ClassName = "TTACLEntry";
  TTACLEntry();
  ~TTACLEntry() override;
  static const TWireFields<TTACLEntry>& Fields();
  std::string fObjectID;
  TTACLUserScopeMode fUserScopeMode = TTACLUserScopeMode::aclUser;
  std::string fUserScope;
  std::string fUserName;
  std::string fOrganization;
  std::string fDisplayName;
  // Signed 32 bits, so a value with the top bit set is negative: 0x80000000 shows as -2147483648.
  // Test bits with a mask, not with a greater-than-zero check.
  std::int32_t fAllowPermissions = 0;
  BooleanByte fAllowed = 0;
  std::string fMessage;
};

// Both halves are text, so numbers and flags must be converted by the reader.
class TTISParameter : public TVaultClass<TTISParameter, TVQZ_AbstractSerializable, ITISParameter> {
 public:
  static constexpr std::string_view ClassName = "TTISParameter";
  TTISParameter();
  ~TTISParameter() override;
  static const TWireFields<TTISParameter>& Fields();
  std::string fName;
  std::string fValue;
};

class TTISParameters : public TVaultClass<TTISParameters, TVQZ_AbstractSerializable, ITISParameters> {
 public:
  static constexpr std::string_view ClassName = "TTISParameters";
  TTISParameters();
  ~TTISParameters() override;
  static const TWireFields<TTISParameters>& Fields();
  // An ordered list and not a map: nothing here stops two entries from having the same name, so a
  // lookup has to decide which one wins.
  TInterfaceArray<ITISParameter> fRecords;
};

// A list of parameter lists, in which one TTISParameters stands for one group or asset.
class TTISAssets : public TVaultClass<TTISAssets, TVQZ_AbstractSerializable, ITISAssets> {
 public:
  static constexpr std::string_view ClassName = "TTISAssets";
  TTISAssets();
  ~TTISAssets() override;
  static const TWireFields<TTISAssets>& Fields();
  TInterfaceArray<ITISParameters> fRecords;
};

// Identifies the role by the text in RoleId, whereas the database row TVQZ_UserRoleRecord has no
// such member of its own.
class TTISUserRole : public TVaultClass<TTISUserRole, TVQZ_AbstractSerializable, ITISUserRole> {
 public:
  static constexpr std::string_view ClassName = "TTISUserRole";
  TTISUserRole();
  ~TTISUserRole() override;
  static const TWireFields<TTISUserRole>& Fields();
  std::string fRoleId;
  std::string fRoleName;
  std::string fDescription;
};

class TTISUserRoles : public TVaultClass<TTISUserRoles, TVQZ_AbstractSerializable, ITISUserRoles> {
 public:
  static constexpr std::string_view ClassName = "TTISUserRoles";
  TTISUserRoles();
  ~TTISUserRoles() override;
  static const TWireFields<TTISUserRoles>& Fields();
  TInterfaceArray<ITISUserRole> fRoles;
};

class TTACLEntries : public TVaultClass<TTACLEntries, TVQZ_AbstractSerializable, ITACLEntries> {
 public:
  static constexpr std::string_view ClassName = "TTACLEntries";
  TTACLEntries();
  ~TTACLEntries() override;
  static const TWireFields<TTACLEntries>& Fields();
  // Starts empty, so it can be walked before anything was read into it.
  TInterfaceArray<ITACLEntry> fEntries;
};

// Not a TVQZ_Result: no fault code.
class TTISResult : public TVaultClass<TTISResult, TVQZ_AbstractSerializable, ITISResult> {
 public:
  static constexpr std::string_view ClassName = "TTISResult";
  TTISResult();
  ~TTISResult() override;
  static const TWireFields<TTISResult>& Fields();
  // Starts at 0, so a result that nothing has filled reads as a failure.
  BooleanByte fSuccess = 0;
  std::string fMessage;
};

// Success and the message come from TTISResult. Check them first, because an empty entry list
// looks the same after a failure as for an object without entries.
class TTISACLEntriesResult : public TVaultClass<TTISACLEntriesResult, TTISResult, ITISACLEntriesResult> {
 public:
  static constexpr std::string_view ClassName = "TTISACLEntriesResult";
  TTISACLEntriesResult();
  ~TTISACLEntriesResult() override;
  static const TWireFields<TTISACLEntriesResult>& Fields();
  // Made with the result, so the pointer is set from the start. The initialiser needs the full
  // TTACLEntries class, which is why that class stands above.
  rt::ComPtr<ITACLEntries> fACLEntries = New<TTACLEntries>();
};

// The account a vault login returns; SessionID is empty when the login failed.
class TTISUserAccount : public TVaultClass<TTISUserAccount, TVQZ_AbstractSerializable, ITISUserAccount> {
 public:
  static constexpr std::string_view ClassName = "TTISUserAccount";
  TTISUserAccount();
  ~TTISUserAccount() override;
  static const TWireFields<TTISUserAccount>& Fields();
  std::string fSessionID;
  std::string fUserID;
  std::string fAccountID;
  std::string fUsername;
  std::string fPassword;
  std::string fFirstName;
  std::string fLastName;
  std::string fFullName;
  std::string fOrganisation;
  BooleanByte fPrimaryAdministrator = 0;
  std::string fEmail;
  BooleanByte fPasswordExpired = 0;
  // A date of 0 means that none was filled in, so check for it before showing the value.
  TDateTime fLastLoginDate = 0;
  TDateTime fLastModifiedDate = 0;
  // The four containers exist from construction on, and callers can add to them at once. Groups
  // and assets have the same type, so the compiler will not notice if they are swapped.
  rt::ComPtr<ITISUserRoles> fUserRoles = New<TTISUserRoles>();
  rt::ComPtr<ITISParameters> fParameters = New<TTISParameters>();
  rt::ComPtr<ITISAssets> fGroups = New<TTISAssets>();
  rt::ComPtr<ITISAssets> fAssets = New<TTISAssets>();
  // Plain repeated "AllowedFeatures" texts of the reply; never sent, never copied.
  std::vector<std::string> fAllowedFeatures;
};

}  // namespace vault::proxy
