#pragma once
// File security as data: each folder's discretionary access list is kept in the machine's state folder,
// never in the host's permission bits (opening those would let any account replace what the installer
// loads). A folder without a stored list has the list Windows gives a new folder. Accounts are in the
// Administrators group unless HKLM "SYSTEM\Quenor\Accounts\<user>" holds "Administrator" = 0.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files/AccessRights.h"
#include "platform/core/system/LastError.h"
#include "platform/core/settings/Registry.h"

namespace win {

inline constexpr DWORD FILE_ALL_ACCESS = 0x001F01FF;

inline constexpr DWORD OBJECT_INHERIT_ACE = 0x1;
inline constexpr DWORD CONTAINER_INHERIT_ACE = 0x2;
inline constexpr DWORD SUB_CONTAINERS_AND_OBJECTS_INHERIT = 0x3;

inline constexpr const char* kEveryoneSid = "S-1-1-0";
inline constexpr const char* kAdministratorsSid = "S-1-5-32-544";
inline constexpr const char* kLocalSystemSid = "S-1-5-18";
inline constexpr const char* kUsersSid = "S-1-5-32-545";
inline constexpr const char* kAccountsKey = "SYSTEM\\Quenor\\Accounts";

enum class ACCESS_MODE { NOT_USED_ACCESS, GRANT_ACCESS, SET_ACCESS, DENY_ACCESS, REVOKE_ACCESS };

struct ACE {
  bool allow = true;
  DWORD accessMask = 0;
  DWORD inheritance = 0;
  std::string sid;
  friend bool operator==(const ACE&, const ACE&) = default;
};
using ACL = std::vector<ACE>;

struct EXPLICIT_ACCESS {
  DWORD grfAccessPermissions = 0;
  ACCESS_MODE grfAccessMode = ACCESS_MODE::SET_ACCESS;
  DWORD grfInheritance = 0;
  std::string trusteeSid;
};

// Each returns a Win32 code. GetNamedSecurityInfo: ERROR_FILE_NOT_FOUND for a missing file or folder.
DWORD GetNamedSecurityInfo(std::string_view path, ACL& dacl);
// The new list: SET_ACCESS replaces the trustee's entries, GRANT_ACCESS adds to them, DENY_ACCESS puts a
// denying entry first, REVOKE_ACCESS removes them.
DWORD SetEntriesInAcl(const std::vector<EXPLICIT_ACCESS>& entries, const ACL& oldAcl, ACL& newAcl);
// ERROR_ACCESS_DENIED for a path DenySecurityChanges named.
DWORD SetNamedSecurityInfo(std::string_view path, const ACL& dacl);

// For tests: from now on the path's access list cannot be written.
void DenySecurityChanges(std::string_view path);

// Whether the account (empty: the machine's user) is a member of Administrators.
bool IsUserInAdministrators(std::string_view userName = {});

}  // namespace win
