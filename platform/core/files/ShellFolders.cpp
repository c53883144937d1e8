/*
 * Answers where the emulated machine keeps its well-known folders. One switch maps each known
 * CSIDL to a Windows path, built on the user's profile or a fixed location and, for some, on the
 * process's bitness. The public functions wrap that lookup; where a folder has to be made, its
 * path is turned into a host path first.
 */
#include "platform/core/files/ShellFolders.h"

#include <filesystem>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/system/WindowsVersion.h"
#include "platform/core/files/WinPath.h"

namespace win {

namespace {

constexpr const char* kStartMenu = "Microsoft\\Windows\\Start Menu";

std::string Roaming(std::string_view user) { return GetUserProfileFolder(user) + "\\AppData\\Roaming"; }

// For a WOW64 process, native picks "C:\Program Files" and otherwise the "(x86)" folder is given.
// In any other process both values of native give "C:\Program Files".
std::string ProgramFiles(bool native) {
  if (!IsWow64Process()) return "C:\\Program Files";
  return native ? "C:\\Program Files" : "C:\\Program Files (x86)";
}

// Only computes the path and touches no disk. An empty user passes through to
// GetUserProfileFolder, which puts the machine's user in its place; machine-wide folders ignore
// user. An unknown CSIDL gives an empty string, which callers must check before turning it into a
// host path.
std::string FolderFor(int csidl, std::string_view user) {
  switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return GetUserProfileFolder(user) + "\\Desktop";
    case CSIDL_PROGRAMS: return Roaming(user) + "\\" + kStartMenu + "\\Programs";
    case CSIDL_PERSONAL: return GetUserProfileFolder(user) + "\\Documents";
    case CSIDL_STARTUP: return Roaming(user) + "\\" + kStartMenu + "\\Programs\\Startup";
    case CSIDL_STARTMENU: return Roaming(user) + "\\" + kStartMenu;
    case CSIDL_FONTS: return "C:\\Windows\\Fonts";
    // The std::string is needed here because two C strings cannot be joined with +.
    case CSIDL_COMMON_STARTMENU: return std::string("C:\\ProgramData\\") + kStartMenu;
    case CSIDL_COMMON_PROGRAMS: return std::string("C:\\ProgramData\\") + kStartMenu + "\\Programs";
    case CSIDL_COMMON_STARTUP: return std::string("C:\\ProgramData\\") + kStartMenu + "\\Programs\\Startup";
    case CSIDL_COMMON_DESKTOPDIRECTORY: return "C:\\Users\\Public\\Desktop";
    case CSIDL_APPDATA: return Roaming(user);
    case CSIDL_LOCAL_APPDATA: return GetUserProfileFolder(user) + "\\AppData\\Local";
    case CSIDL_COMMON_APPDATA: return "C:\\ProgramData";
    case CSIDL_WINDOWS: return "C:\\Windows";
    case CSIDL_SYSTEM: return "C:\\Windows\\System32";
    case CSIDL_SYSTEMX86: return IsWow64Process() ? "C:\\Windows\\SysWOW64" : "C:\\Windows\\System32";
    case CSIDL_PROGRAM_FILES: return ProgramFiles(false);
    case CSIDL_PROGRAM_FILES_NATIVE: return ProgramFiles(true);
    case CSIDL_PROGRAM_FILESX86: return IsWow64Process() ? "C:\\Program Files (x86)" : "C:\\Program Files";
    case CSIDL_PROGRAM_FILES_COMMON: return ProgramFiles(false) + "\\Common Files";
    case CSIDL_PROFILE: return GetUserProfileFolder(user);
    case CSIDL_COMMON_DOCUMENTS: return "C:\\Users\\Public\\Documents";
    default: return {};
  }
}

}  // namespace

std::string SHGetSpecialFolderPath(int csidl, bool create, std::string_view userName) {
  std::string folder = FolderFor(csidl, userName);
  // Made beneath the machine root: a folder on the way swapped for a link out is not made through.
  if (create && !folder.empty()) MakeFolderBeneath(ToHostPath(folder), 0755);
  return folder;
}

// The name goes into the path as given: "ann" gives "C:\Users\ann".
std::string GetUserProfileFolder(std::string_view userName) {
  return "C:\\Users\\" + (userName.empty() ? MachineRoot::UserName() : std::string(userName));
}

// The folder is made from the path without its trailing "\", which is added only to the result.
std::string GetTempPath() {
  std::string folder = GetUserProfileFolder() + "\\AppData\\Local\\Temp";
  MakeFolderBeneath(ToHostPath(folder), 0755);
  return folder + "\\";
}

// Asks FolderFor directly, so nothing is created.
std::string GetSystemDirectory() { return FolderFor(CSIDL_SYSTEM, {}); }
std::string GetWindowsDirectory() { return FolderFor(CSIDL_WINDOWS, {}); }
std::string GetUserName() { return MachineRoot::UserName(); }
std::string GetComputerName() { return "QUENOR-PC"; }

}  // namespace win
