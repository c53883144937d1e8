/*
 * Stands in for the Windows calls that read, edit and write access lists, with a small text file
 * per path. A caller reads a list, merges entries into it in memory and writes the result back.
 * Reader and writer meet in StoreFile, which turns a path into its file, and in the line format,
 * so a change to either must suit both. A second file beside the list, with another extension,
 * blocks writing. Administrators membership comes from the registry instead.
 */
#include "platform/core/files/Security.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"

namespace win {

namespace {

namespace fs = std::filesystem;

// One file per path, named by a hash of its upper-cased Windows form without a trailing separator.
fs::path StoreFile(std::string_view path, std::string_view extension) {
  // A key "C:\DATA\" is cut to "C:\DATA", while "C:\", three characters long, keeps its separator.
  std::string key = AsciiUpperCase(ToWindowsPath(ToHostPath(path)));
  while (key.size() > 3 && (key.back() == '\\' || key.back() == '/')) key.pop_back();
  // FNV-1a gives the same value in every process, which std::hash does not promise, so a later run
  // finds the lists stored before.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return MachineRoot::StateFolder() / "security" / (std::string(name) + std::string(extension));
}

ACL NewFolderAcl() {
  return {{true, FILE_ALL_ACCESS, SUB_CONTAINERS_AND_OBJECTS_INHERIT, kLocalSystemSid},
          {true, FILE_ALL_ACCESS, SUB_CONTAINERS_AND_OBJECTS_INHERIT, kAdministratorsSid},
          {true, GENERIC_READ | GENERIC_EXECUTE, SUB_CONTAINERS_AND_OBJECTS_INHERIT, kUsersSid}};
}

// Takes the trustee's allowing and denying entries alike.
void RemoveTrustee(ACL& acl, const std::string& sid) {
  std::erase_if(acl, [&](const ACE& entry) { return SameText(entry.sid, sid); });
}

// Writes a store file whole, its folders made and the file replaced beneath the machine's wall.
bool WriteStoreFile(const fs::path& file, std::string_view text) {
  // The outer folder comes first, and a failure stops the chain before the file is touched.
  return EnsureDirectory(file.parent_path().parent_path().string()) && EnsureDirectory(file.parent_path().string()) &&
         ReplaceFileContents(file, text);
}

}  // namespace

DWORD GetNamedSecurityInfo(std::string_view path, ACL& dacl) {
  std::error_code ec;
  if (path.empty() || !fs::exists(ToHostPath(path), ec)) return ERROR_FILE_NOT_FOUND;
  std::ifstream in(StoreFile(path, ".acl"));
  // No list stored yet. A store file that opens but is empty gives an empty list instead, not this
  // default.
  if (!in) {
    dacl = NewFolderAcl();
    return ERROR_SUCCESS;
  }
  dacl.clear();
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    char kind = 0;
    ACE entry;
    // "A 1f01ff 3 S-1-5-18" reads as an allowing entry with mask 0x1F01FF and inheritance 3;
    // std::hex stays in force for both numbers. A line lacking a field is skipped.
    if (!(fields >> kind >> std::hex >> entry.accessMask >> entry.inheritance >> entry.sid)) continue;
    entry.allow = kind == 'A';
    dacl.push_back(std::move(entry));
  }
  return ERROR_SUCCESS;
}

DWORD SetEntriesInAcl(const std::vector<EXPLICIT_ACCESS>& entries, const ACL& oldAcl, ACL& newAcl) {
  // Working on a copy leaves newAcl unchanged on an error and lets it be the same object as
  // oldAcl.
  ACL result = oldAcl;
  for (const auto& access : entries) {
    if (access.trusteeSid.empty()) return ERROR_INVALID_PARAMETER;
    const ACE entry{access.grfAccessMode != ACCESS_MODE::DENY_ACCESS, access.grfAccessPermissions,
                    access.grfInheritance, access.trusteeSid};
    switch (access.grfAccessMode) {
      case ACCESS_MODE::NOT_USED_ACCESS: break;
      case ACCESS_MODE::SET_ACCESS:
        RemoveTrustee(result, access.trusteeSid);
        result.push_back(entry);
        break;
      case ACCESS_MODE::GRANT_ACCESS: result.push_back(entry); break;
      // Each denial goes to the very front, so two in one call end up in reverse order.
      case ACCESS_MODE::DENY_ACCESS: result.insert(result.begin(), entry); break;
      case ACCESS_MODE::REVOKE_ACCESS: RemoveTrustee(result, access.trusteeSid); break;
    }
  }
  newAcl = std::move(result);
  return ERROR_SUCCESS;
}

DWORD SetNamedSecurityInfo(std::string_view path, const ACL& dacl) {
  std::error_code ec;
  if (path.empty() || !fs::exists(ToHostPath(path), ec)) return ERROR_FILE_NOT_FOUND;
  if (fs::exists(StoreFile(path, ".denied"), ec)) return ERROR_ACCESS_DENIED;
  std::ostringstream out;
  for (const auto& entry : dacl)
    out << (entry.allow ? 'A' : 'D') << ' ' << std::hex << entry.accessMask << ' ' << entry.inheritance << ' '
        << entry.sid << '\n';
  return WriteStoreFile(StoreFile(path, ".acl"), out.str()) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Only the marker's existence is tested by SetNamedSecurityInfo, not its text.
void DenySecurityChanges(std::string_view path) { WriteStoreFile(StoreFile(path, ".denied"), std::string(path) + '\n'); }

bool IsUserInAdministrators(std::string_view userName) {
  const std::string user = userName.empty() ? MachineRoot::UserName() : std::string(userName);
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, std::string(kAccountsKey) + "\\" + user, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return true;
  DWORD type = 0, value = 1, size = sizeof value;
  const LONG result = RegQueryValueEx(key, "Administrator", &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // False needs a readable REG_DWORD of 0; a missing value or another type counts as a member.
  return result != ERROR_SUCCESS || type != REG_DWORD || value != 0;
}

}  // namespace win
