#pragma once
// The Windows shell folders of the emulated machine. The program counts as a 32-bit process, so
// "Program Files" is "C:\Program Files (x86)" on 64-bit Windows; the native one is
// CSIDL_PROGRAM_FILES_NATIVE's (the 64-bit view of the registry names it too).
#include <string>
#include <string_view>

namespace win {

inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PROGRAMS = 0x0002;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_STARTUP = 0x0007;
inline constexpr int CSIDL_STARTMENU = 0x000b;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
inline constexpr int CSIDL_FONTS = 0x0014;
inline constexpr int CSIDL_COMMON_STARTMENU = 0x0016;
inline constexpr int CSIDL_COMMON_PROGRAMS = 0x0017;
inline constexpr int CSIDL_COMMON_STARTUP = 0x0018;
inline constexpr int CSIDL_COMMON_DESKTOPDIRECTORY = 0x0019;
inline constexpr int CSIDL_APPDATA = 0x001a;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001c;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_WINDOWS = 0x0024;
inline constexpr int CSIDL_SYSTEM = 0x0025;
inline constexpr int CSIDL_PROGRAM_FILES = 0x0026;
inline constexpr int CSIDL_PROFILE = 0x0028;
inline constexpr int CSIDL_SYSTEMX86 = 0x0029;
inline constexpr int CSIDL_PROGRAM_FILESX86 = 0x002a;
inline constexpr int CSIDL_PROGRAM_FILES_COMMON = 0x002b;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 0x002e;
// Not a Windows CSIDL: the native "Program Files" whatever the process's bitness.
inline constexpr int CSIDL_PROGRAM_FILES_NATIVE = 0x1026;

// The folder's Windows path without a trailing "\"; empty for an unknown CSIDL. With create, the folder
// and its parents are made when missing. userName selects another user's profile (empty: the machine's
// user).
std::string SHGetSpecialFolderPath(int csidl, bool create = false, std::string_view userName = {});

// "C:\Users\<user>"
std::string GetUserProfileFolder(std::string_view userName = {});
// The temporary folder with its trailing "\", created when missing (Windows always has it).
std::string GetTempPath();
// "C:\Windows\System32"
std::string GetSystemDirectory();
std::string GetWindowsDirectory();
std::string GetUserName();
std::string GetComputerName();

}  // namespace win
