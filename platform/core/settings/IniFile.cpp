/*
 * Answers the profile calls without keeping a file in memory between them. Each call takes the one
 * process-wide lock, turns the name into a host path, loads a fresh IniFileDocument and asks it; a
 * write also saves it under the same lock.
 */
#include "platform/core/settings/IniFile.h"

#include <cstdint>
#include <mutex>

#include "platform/core/settings/IniFileDocument.h"
#include "platform/core/system/LastError.h"
#include "platform/core/files/WinPath.h"

namespace win {

namespace {

// One profile call at a time in the process, so that a reader never sees a half-written file.
std::mutex& ProfileLock() {
  static std::mutex lock;
  return lock;
}

std::filesystem::path ProfileHostPath(std::string_view fileName) {
  // A colon counts as a folder too: "app.ini" becomes C:\Windows\app.ini, while "C:app.ini" is
  // passed on as it is.
  if (fileName.find_first_of("\\/:") == std::string_view::npos) {
    return ToHostPath("C:\\Windows\\" + std::string(fileName));
  }
  return ToHostPath(fileName);
}

// The file's text; empty when it is missing or unreadable, the last error telling which.
IniFileDocument LoadProfile(std::string_view fileName) {
  IniFileDocument document;
  document.Load(ProfileHostPath(fileName));
  return document;
}

std::optional<std::string> ReadValue(std::string_view section, std::string_view key,
                                     std::string_view fileName) {
  auto value = LoadProfile(fileName).Value(section, key);
  // At least two characters are needed, so a lone quote stays. Only the outer pair goes, and only
  // when both ends match.
  if (value && value->size() >= 2 && (value->front() == '"' || value->front() == '\'') &&
      value->back() == value->front()) {
    *value = value->substr(1, value->size() - 2);
  }
  return value;
}

// Reads up to the first character that is no digit of the base: "12abc" gives 12, "-0x1F" gives
// -31 and "abc" gives 0. The sum is unsigned, so a number too large wraps around modulo 2^32
// instead of overflowing: "4294967295" gives -1.
int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  std::uint32_t number = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else break;
    if (digit >= base) break;
    number = number * base + digit;
  }
  if (negative) number = 0u - number;
  return static_cast<int>(number);
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view fileName) {
  std::lock_guard guard(ProfileLock());
  // A key that is there with an empty value yields the empty text, not the default.
  if (auto value = ReadValue(section, key, fileName)) return *value;
  while (!defaultValue.empty() && defaultValue.back() == ' ') defaultValue.remove_suffix(1);
  return std::string(defaultValue);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view fileName) {
  std::lock_guard guard(ProfileLock());
  auto value = ReadValue(section, key, fileName);
  if (!value || value->empty()) return defaultValue;
  return LeadingNumber(*value);
}

std::vector<std::string> GetPrivateProfileSectionNames(std::string_view fileName) {
  std::lock_guard guard(ProfileLock());
  return LoadProfile(fileName).SectionNames();
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section, std::string_view fileName) {
  std::lock_guard guard(ProfileLock());
  return LoadProfile(fileName).KeyNames(section);
}

std::vector<std::string> GetPrivateProfileSection(std::string_view section, std::string_view fileName) {
  std::lock_guard guard(ProfileLock());
  return LoadProfile(fileName).EntryLines(section);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view fileName) {
  // Held from the load to the save, so that two writers in this process can't lose each other's
  // change.
  std::lock_guard guard(ProfileLock());
  auto hostPath = ProfileHostPath(fileName);
  IniFileDocument document;
  // A missing file goes on as an empty document. Any other failure must stop here, or the save
  // would replace a file that could not be read with one holding just the new entry.
  if (!document.Load(hostPath) && GetLastError() != ERROR_FILE_NOT_FOUND &&
      GetLastError() != ERROR_PATH_NOT_FOUND) {
    return false;
  }
  // The missing key is tested first, so the section is erased even when a value is given.
  bool changed = !key     ? document.EraseSection(section)
                 : !value ? document.DeleteKey(section, *key)
                          : document.SetValue(section, *key, *value);
  if (!changed) {
    // Loading a missing file has left its error behind, which must not show after a success.
    SetLastError(ERROR_SUCCESS);
    return true;
  }
  return document.Save(hostPath);
}

}  // namespace win
