/*
 * Groups the installer's small helpers into mostly independent chains. A text to remember is
 * turned into UTF-16 bytes, encrypted for the user and stored in the registry, and reading goes
 * back through the same steps. A path is first brought to one spelling and then freed of its dots,
 * while the folder check moves from the bare text to the disk and words the first obstacle it
 * meets. Only the busy cursor keeps state between calls, a count that its begin and end calls must
 * leave balanced.
 */
#include "wizard/utils/InstallerUtils.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/core/files/Files.h"
#include "platform/core/files/FolderAccess.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/system/DataProtection.h"
#include "platform/core/system/Shutdown.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"
#include "runtime/text/ShownName.h"

namespace quenor::wizard {

namespace {

// Begun and not yet ended busy sections; the cursor changes only when this leaves or reaches zero.
std::atomic<int> busyCursorCount{0};

// The low byte goes first whatever the machine's own order: the euro sign, U+20AC, becomes AC 20.
// FromUtf16Bytes relies on this order.
win::Bytes Utf16Bytes(std::string_view text) {
  std::u16string wide = win::Utf8ToUtf16(text);
  win::Bytes bytes;
  bytes.reserve(wide.size() * 2);
  for (char16_t unit : wide) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

std::string FromUtf16Bytes(const win::Bytes& bytes) {
  // Halving drops an odd last byte, so the loop below never reads past the end: 5 bytes give 2
  // units.
  std::u16string wide(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < wide.size(); ++i)
    wide[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return win::Utf16ToUtf8(wide);
}

}  // namespace

std::optional<win::Bytes> ProtectText(std::string_view Text) { return win::CryptProtectData(Utf16Bytes(Text)); }

std::string UnprotectText(const win::Bytes& Data) {
  std::optional<win::Bytes> plain = win::CryptUnprotectData(Data);
  // A caller cannot tell data that failed to unprotect from a protected empty text; both come back
  // empty.
  return plain ? FromUtf16Bytes(*plain) : std::string();
}

void SaveProtectedValue(std::string_view Value, std::string_view Name) {
  try {
    // Encrypted before the registry is touched, so that a failure here leaves the value stored
    // earlier in place. For an empty Value the blob stays unset, and only the deletion below is
    // done.
    std::optional<win::Bytes> blob;
    if (!Value.empty()) {
      blob = ProtectText(Value);
      if (!blob) return;
    }
    win::TRegistry registry;
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    if (!registry.OpenKey(kInstallerKey, true)) return;
    if (registry.ValueExists(Name) && !registry.DeleteValue(Name)) return;
    if (blob) registry.WriteBinaryData(Name, *blob);
  } catch (const std::exception&) {
    // Remembering the sign-in is a convenience; failing to is no error.
  }
}

std::string LoadProtectedValue(std::string_view Name) {
  try {
    win::TRegistry registry(win::KEY_READ);
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(kInstallerKey)) return {};
    // The type is checked first, so a text or number stored under the same name is never handed to
    // the decryption.
    if (!registry.ValueExists(Name) || registry.GetDataType(Name) != win::TRegDataType::rdBinary) return {};
    int size = registry.GetDataSize(Name);
    if (size <= 0) return {};
    win::Bytes data(static_cast<std::size_t>(size));
    // A short read would leave zero bytes at the end of the buffer, so it counts as no value at
    // all.
    if (registry.ReadBinaryData(Name, data) < size) return {};
    return UnprotectText(data);
  } catch (const std::exception&) {
    return {};
  }
}

void DeleteProtectedValues() {
  try {
    win::TRegistry registry;
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    // Removes the key itself, and with it whatever else is stored there, not just the values
    // SaveProtectedValue wrote. The leading backslash makes the path start at the root key.
    registry.DeleteKey(std::string("\\") + std::string(kInstallerKey));
  } catch (const std::exception&) {
  }
}

// Unlike the protected-value routines this one catches nothing: a registry exception reaches the
// caller.
void SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) {
  win::TRegistry registry;
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(kMachineEnvironmentKey, true))
    throw win::ERegistryException("Failed to set data for '" + std::string(Name) + "'");
  registry.WriteString(Name, Value);
}

void BeginBusyCursor() {
  // The cursor is set before the count rises: should setting it throw, the count is still right,
  // for a TBusyCursor whose constructor throws never runs its destructor.
  if (busyCursorCount.load() == 0) vcl::Screen().SetCursor(vcl::crHourGlass);
  ++busyCursorCount;
}

void EndBusyCursor() {
  // A surplus call is ignored; a negative count would keep the next BeginBusyCursor from seeing
  // zero and showing the hourglass.
  if (busyCursorCount.load() <= 0) return;
  // The default cursor is set, not the one that was showing before the first BeginBusyCursor.
  if (--busyCursorCount == 0) vcl::Screen().SetCursor(vcl::crDefault);
}

// The pointers are used unchecked, so none may be null.
void SetFontColor(std::initializer_list<vcl::TControl*> Controls, vcl::TColor Color) {
  for (vcl::TControl* control : Controls) control->Font().SetColor(Color);
}

std::string TimeUnitText(int Count, int AUnit) {
  static constexpr const char* kUnits[] = {"second", "minute", "hour"};
  // AUnit indexes the table unchecked and must be 0 to 2.
  std::string text = std::to_string(Count) + " " + kUnits[AUnit];
  if (Count != 1) text += "s";
  return text;
}

// Gives at most two units and cuts off the rest: 59 is "59 seconds", 60 is "1 minute 0 seconds",
// and 3725 is "1 hour 2 minutes" with its 5 seconds dropped. Hours do not turn into days.
std::string SecondsToText(std::uint32_t Seconds) {
  if (Seconds < 60) return TimeUnitText(static_cast<int>(Seconds), 0);
  if (Seconds >= 3600)
    return TimeUnitText(static_cast<int>(Seconds / 3600), 2) + " " + TimeUnitText(static_cast<int>(Seconds / 60 % 60), 1);
  return TimeUnitText(static_cast<int>(Seconds / 60), 1) + " " + TimeUnitText(static_cast<int>(Seconds % 60), 0);
}

// Speed is in units of Remaining per second. 1000 left at 400 is 2.5, which rounds to the even 2;
// 1400 left is 3.5 and rounds to 4.
std::string EstimatedTimeText(std::int64_t Remaining, std::int64_t Speed) {
  if (Speed == 0) return "unknown";
  // Banker's rounding, as the default floating-point rounding mode gives it.
  double seconds = std::nearbyint(static_cast<double>(Remaining) / static_cast<double>(Speed));
  // Goes through the signed type because converting a negative double straight to an unsigned one
  // is undefined.
  return SecondsToText(static_cast<std::uint32_t>(static_cast<std::int64_t>(seconds)));
}

// Measured on a throwaway bitmap's canvas, so no window has to exist yet.
vcl::TSize GetTextExtent(std::string_view Text, const vcl::TFont& Font) {
  vcl::TBitmap bitmap;
  bitmap.Canvas().Font().Assign(Font);
  return bitmap.Canvas().TextExtent(Text);
}

namespace {

// How much of a path is its root, which ".." never climbs above: "X:\", "\\server\share\" (also after
// "\\?\" or "\\?\UNC\"), a drive's "X:", a leading "\"; nothing for a relative path.
std::size_t RootLength(std::string_view path) {
  // Steps over that many names and their backslashes: "\\srv\share\dir" from 2 with two names
  // gives 12, the start of "dir". A path that ends sooner is all root.
  const auto afterNames = [&](std::size_t from, int names) {
    for (; names > 0; --names) {
      const std::size_t end = path.find('\\', from);
      if (end == std::string_view::npos) return path.size();
      from = end + 1;
    }
    return from;
  };
  const auto drive = [&](std::size_t at) {
    return path.size() >= at + 2 && std::isalpha(static_cast<unsigned char>(path[at])) && path[at + 1] == ':';
  };
  std::size_t at = 0;
  if (path.starts_with("\\\\?\\")) {
    // 8 is the length of "\\?\UNC\", after which server and share follow as in a plain UNC path.
    if (path.size() >= 8 && win::SameText(path.substr(4, 4), "UNC\\")) return afterNames(8, 2);
    at = 4;
  } else if (path.starts_with("\\\\")) {
    return afterNames(2, 2);
  }
  // "C:\x" gives 3 and "C:x" gives 2; behind "\\?\" the four characters of the prefix are added.
  if (drive(at)) return std::min(path.size(), at + (path.size() > at + 2 && path[at + 2] == '\\' ? 3 : 2));
  return at + (path.size() > at && path[at] == '\\' ? 1 : 0);
}

// "." and ".." are taken by name, as Windows takes them, never above the root; a path without them is
// left as it is.
std::string ResolveDots(const std::string& path) {
  const std::size_t root = RootLength(path);
  // Views into path, which outlives them; the result is built as a new string.
  std::vector<std::string_view> names;
  bool dots = false;
  for (std::string_view rest = std::string_view(path).substr(root); !rest.empty();) {
    const std::size_t end = rest.find('\\');
    names.push_back(rest.substr(0, end));
    dots = dots || names.back() == "." || names.back() == "..";
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  if (!dots) return path;
  std::vector<std::string_view> kept;
  for (std::string_view name : names) {
    if (name == ".") continue;
    // A ".." takes back the name before it, but not another ".." that had nothing to take back.
    // With nothing left it is dropped under a root and kept in a relative path: "C:\a\..\..\b"
    // becomes "C:\b", "a\..\..\b" becomes "..\b".
    if (name == ".." && !kept.empty() && kept.back() != "..") kept.pop_back();
    else if (name != ".." || root == 0) kept.push_back(name);
  }
  std::string result = path.substr(0, root);
  // The root brings its own backslash, so separators go only between names.
  for (std::size_t i = 0; i < kept.size(); ++i) result.append(i ? "\\" : "").append(kept[i]);
  return result;
}

}  // namespace

std::string NormalizePath(std::string_view Path) {
  std::string path(Path);
  for (char& c : path)
    if (c == '/') c = '\\';
  // A UNC or "\\?\" path keeps its two leading backslashes.
  std::size_t start = path.starts_with("\\\\") ? 2 : 0;
  std::string result = path.substr(0, start);
  for (std::size_t i = start; i < path.size(); ++i) {
    result += path[i];
    if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\') ++i;
  }
  // More than three characters, so that "C:\" keeps its backslash.
  if (result.size() > 3 && result.back() == '\\') result.pop_back();
  // Comes last because the dot handling splits at backslashes only: "C:/a/../b" must be
  // "C:\a\..\b" by now to become "C:\b".
  return ResolveDots(result);
}

namespace {

// "\\server\share" of a UNC path, "\\server" when it names no share.
std::string ShareOf(std::string_view uncPath) {
  // The search starts behind the two leading backslashes: "\\srv\share\dir" gives "\\srv\share".
  // UnusableFolderMessage also calls this for drive paths, but does not use the result then.
  const std::size_t server = uncPath.find('\\', 2);
  if (server == std::string_view::npos) return std::string(uncPath);
  return std::string(uncPath.substr(0, uncPath.find('\\', server + 1)));
}

// The install makes the folder where the nearest existing one stands: that one must take new entries.
std::string UnwritableReason(std::string_view Folder) {
  const auto exists = [](const std::string& path) { return win::FileExists(path) || win::DirectoryExists(path); };
  std::string at = rt::ExcludeTrailingPathDelimiter(Folder);
  // Climbs to the nearest thing that exists, file or folder. Each parent must be shorter than the
  // last, which ends the loop; running out of parents counts as no objection.
  while (!exists(at)) {
    std::string parent = rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(at));
    // Above a share's name there is nothing of the machine's own.
    if (parent.size() >= at.size() || parent.find_first_not_of('\\') == std::string::npos) return {};
    at = std::move(parent);
  }
  // Without its backslash "C:" would mean the current folder of that drive, not its root.
  if (at.back() == ':') at += '\\';
  if (!win::DirectoryExists(at)) return rt::Format("it lies below the file \"%s\"", {at});
  if (!win::DirectoryWritable(at)) return rt::Format("the folder \"%s\" cannot be written to", {at});
  return {};
}

// The first name of the path that Windows keeps for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
// LPT9), with or without an extension; empty when there is none.
std::string_view DeviceName(std::string_view path) {
  static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view rest = path; !rest.empty();) {
    const std::size_t end = rest.find('\\');
    const std::string_view name = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Windows drops the extension and the blanks before it.
    std::string_view base = name.substr(0, name.find('.'));
    // For a name of blanks only the search gives npos, and npos + 1 wraps to 0, leaving an empty
    // base that matches no device.
    base = base.substr(0, base.find_last_not_of(' ') + 1);
    // Exactly four characters, so "COM10" and "COM0" pass as ordinary names.
    const bool numbered = base.size() == 4 && (win::SameText(base.substr(0, 3), "COM") ||
                                               win::SameText(base.substr(0, 3), "LPT")) &&
                          base[3] >= '1' && base[3] <= '9';
    if (numbered || std::any_of(std::begin(kDevices), std::end(kDevices),
                                [&](std::string_view device) { return win::SameText(base, device); }))
      return name;
  }
  return {};
}

}  // namespace

std::string UnusableFolderMessage(std::string_view Folder) {
  if (Folder.empty()) return {};
  std::string_view path = Folder;
  // The "?" of the prefix would otherwise count as a forbidden character, and the drive would not
  // be found at the start.
  if (path.starts_with("\\\\?\\")) path.remove_prefix(4);
  const bool unc = path.starts_with("\\\\");
  const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                     path[2] == '\\';
  // The engine keeps "C:\\" as "C:".
  const bool driveRoot = (path.size() == 2 || (drive && path.size() == 3)) &&
                         std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  // The first reason that applies wins, and the order matters: the form of the path is settled
  // before its pieces are cut out, and the text is judged before the disk is asked. The character
  // check skips a drive's first two characters, so the colon of "C:\a" passes while that in
  // "C:\a:b" does not.
  std::string reason;
  if (driveRoot)
    reason = "a drive root cannot be the destination";
  else if (unc ? path.find('\\', 2) == std::string_view::npos || path.find('\\', 2) == 2 : !drive)
    reason = "it is not a full path with a drive or a network share";
  else if (path.substr(drive ? 2 : 0).find_first_of("<>:\"|?*") != std::string_view::npos ||
           std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
    reason = "it holds characters that no file name may hold";
  else if (std::string_view device = DeviceName(path.substr(drive ? 3 : 2)); !device.empty())
    reason = rt::Format("the name \"%s\" is reserved for a device", {std::string(device)});
  else if (drive && !win::DirectoryExists(std::string(path.substr(0, 3))))
    reason = rt::Format("the drive %s does not exist", {std::string(path.substr(0, 2))});
  else if (const std::string share = ShareOf(path); unc && !win::DirectoryExists(share))
    reason = rt::Format("the network share %s cannot be reached", {share});
  else if (win::FileExists(Folder) && !win::DirectoryExists(Folder))
    reason = "a file of that name exists";
  else
    reason = UnwritableReason(Folder);
  if (reason.empty()) return {};
  // A bare "C:" is shown as "C:\" in the message.
  return rt::Format("Cannot install into \"%s\": %s.",
                   {rt::ShownName(std::string(Folder) + (path.size() == 2 ? "\\" : "")), reason});
}

void RebootComputer() {
  // Our machine needs no shutdown privilege; the request alone is made.
  win::ExitWindowsEx(win::EWX_REBOOT, win::SHTDN_REASON_MAJOR_APPLICATION | win::SHTDN_REASON_MINOR_INSTALLATION);
}

}  // namespace quenor::wizard
