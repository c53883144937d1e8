/*
 * Turns registry keys into .reg text and .reg text back into registry calls. Export walks the tree
 * depth first, writing a key's values before its subkeys, as readable text where that loses
 * nothing and as hex bytes otherwise. Import has two phases: the text is decoded, joined into
 * logical lines and parsed into a list of operations, and only then is the list applied. Value
 * operations name no key of their own and act on the key opened last, so the list must be applied
 * in file order.
 */
#include "platform/core/settings/RegistryFile.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

// Export writes this line and Parse compares it exactly, so changing it would make existing files
// unreadable.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
// Both masks ask for the 64-bit view, as does the RegDeleteKeyEx call in DeleteKeyTree, so export,
// import and deletion address the same keys.
constexpr REGSAM kReadAccess = KEY_READ | KEY_WOW64_64KEY;
constexpr REGSAM kWriteAccess = KEY_ALL_ACCESS | KEY_WOW64_64KEY;
// Hex data lines are wrapped before this column, as the registry editor does.
constexpr std::size_t kWrapColumn = 76;

// Input may use either name; exported paths show the long one.
struct HiveName {
  std::string_view name;
  std::string_view shortName;
  HKEY key;
};

const HiveName kHives[] = {
    {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
    {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
    {"HKEY_USERS", "HKU", HKEY_USERS},
    {"HKEY_CLASSES_ROOT", "HKCR", HKEY_CLASSES_ROOT},
};

struct KeyName {
  // Points into kHives, which lasts as long as the process; stays null in value operations.
  const HiveName* hive = nullptr;
  std::string path;  // below the hive, without leading or trailing backslash
};

// Splits at the first backslash: "HKLM\Software" gives the HKEY_LOCAL_MACHINE entry and the path
// "Software", and a hive name alone gives an empty path. An unknown hive gives nullopt, which each
// caller turns into its own error.
std::optional<KeyName> ParseKeyName(std::string_view text) {
  auto slash = text.find('\\');
  std::string_view hive = text.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  for (const auto& candidate : kHives)
    if (SameText(hive, candidate.name) || SameText(hive, candidate.shortName))
      return KeyName{&candidate, std::string(path)};
  return std::nullopt;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Lines are split at \n alone, so the \r of a CRLF ending is dropped here.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The inverse of TakeQuoted: C:\a becomes "C:\\a" in quotes.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// A REG_SZ value shown as text only when the text gives back the same bytes and fits on one line.
bool IsPlainString(std::string_view data) {
  // Bytes 61 00 read as "a", but "a" is stored as 61 00 00 00, so data without its terminator
  // fails this test and is written as hex(1).
  std::string text = RegDataString(data);
  return RegStringData(text) == data && text.find_first_of("\r\n") == std::string::npos;
}

void AppendHex(std::string& out, std::string_view prefix, std::string_view data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  std::size_t column = prefix.size();
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
    column += 2;
    // The last byte gets no comma and no wrap; otherwise the output would end in a continuation
    // and LogicalLines would swallow the next line.
    if (i + 1 == data.size()) break;
    out += ',';
    ++column;
    // The break comes after a comma, so removing the backslash and trimming the indent gives back
    // one unbroken list.
    if (column >= kWrapColumn) {
      out += "\\\n  ";
      column = 2;
    }
  }
  out += '\n';
}

// Picks the most readable form that keeps the data exact. The unnamed default value is written as
// @, and a REG_DWORD that is not four bytes long falls through to the hex form with its type
// number.
void AppendValue(std::string& out, const std::string& name, DWORD type, std::string_view data) {
  std::string prefix = (name.empty() ? std::string("@") : Quoted(name)) + "=";
  if (type == REG_SZ && IsPlainString(data)) {
    out += prefix + Quoted(RegDataString(data)) + "\n";
  } else if (type == REG_DWORD && data.size() == 4) {
    char digits[9];
    auto end = std::to_chars(digits, digits + 8, RegDataNumber(data), 16).ptr;
    // Pads to eight digits: 16 gives "10", two digits, so six zeros go in front and the line reads
    // dword:00000010.
    out += prefix + "dword:" + std::string(8 - (end - digits), '0') + std::string(digits, end) + "\n";
  } else if (type == REG_BINARY) {
    AppendHex(out, prefix + "hex:", data);
  } else {
    // The type number is written in hex as well, so REG_MULTI_SZ (7) gives hex(7): and ParseData
    // can restore the type.
    char digits[9];
    auto end = std::to_chars(digits, digits + 8, type, 16).ptr;
    AppendHex(out, prefix + "hex(" + std::string(digits, end) + "):", data);
  }
}

[[noreturn]] void CannotOpen(std::string_view key, LONG code) {
  throw ERegFileError("Cannot open " + std::string(key) + ": " + SysErrorMessage(code));
}

// Asks for the size first, then reads the data. Any result other than success ends the caller's
// loop, including the one for an index past the last value.
LONG EnumValue(HKEY key, DWORD index, std::string& name, DWORD& type, std::string& data) {
  for (;;) {
    DWORD size = 0;
    LONG result = RegEnumValue(key, index, name, &type, nullptr, &size);
    if (result != ERROR_SUCCESS) return result;
    data.resize(size);
    result = RegEnumValue(key, index, name, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    // The value grew between the two calls, so its size is asked for again.
    if (result == ERROR_MORE_DATA) continue;
    data.resize(size);
    return result;
  }
}

// Collects the names before any child is opened, so ExportKey walks a fixed list. Any failure ends
// the list, not just its regular end.
std::vector<std::string> SubKeyNames(HKEY key) {
  std::vector<std::string> names;
  std::string name;
  for (DWORD index = 0; RegEnumKeyEx(key, index, name) == ERROR_SUCCESS; ++index) names.push_back(name);
  return names;
}

// The section header carries the full path, since .reg sections do not nest; recursion only
// extends path by one name for each level.
void ExportKey(std::string& out, HKEY key, const std::string& path) {
  out += "[" + path + "]\n";
  std::string name, data;
  DWORD type = REG_NONE;
  for (DWORD index = 0; EnumValue(key, index, name, type, data) == ERROR_SUCCESS; ++index)
    AppendValue(out, name, type, data);
  out += "\n";
  for (const auto& child : SubKeyNames(key)) {
    HKEY opened = nullptr;
    // A key deleted meanwhile by another process is left out.
    if (RegOpenKeyEx(key, child, 0, kReadAccess, &opened) != ERROR_SUCCESS) continue;
    UniqueHKEY subKey(opened);
    ExportKey(out, subKey.get(), path + "\\" + child);
  }
}

// --- import ---

enum class OperationKind { OpenKey, DeleteKey, SetValue, DeleteValue };

// One step of an import. Key operations fill keyText and key; value operations fill name, where
// empty means the default value, and SetValue also fills type and data.
struct Operation {
  OperationKind kind = OperationKind::OpenKey;
  std::size_t line = 0;
  // The key as the file spells it, without brackets or the leading minus, for error messages.
  std::string keyText;
  KeyName key;
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

[[noreturn]] void LineError(std::size_t line, std::string_view message) {
  throw ERegFileError("line " + std::to_string(line) + ": " + std::string(message));
}

// Accepts UTF-16LE with a byte order mark, and UTF-8 with or without one; bytes without a mark are
// passed on unchanged.
std::string DecodeText(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    std::u16string units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    return Utf16ToUtf8(units);
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return std::string(bytes);
}

struct Line {
  // Where the logical line starts, so an error in a wrapped hex list is reported at its first
  // line.
  std::size_t number;
  std::string text;
};

// Trimmed lines with hex continuations ("\" at the end) joined; blank lines and comments dropped.
std::vector<Line> LogicalLines(std::string_view text) {
  std::vector<Line> lines;
  std::optional<Line> pending;
  std::size_t number = 0;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view raw = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!pending) {
      // Tested only where a logical line starts; inside a continuation the text is appended
      // whatever it is.
      if (raw.empty() || raw.front() == ';') continue;
      pending = Line{number, {}};
    }
    pending->text += raw;
    // A key line is complete even when it ends in a backslash, so it never absorbs the line below
    // it.
    if (!pending->text.empty() && pending->text.back() == '\\' && pending->text.front() != '[') {
      pending->text.pop_back();
      continue;
    }
    lines.push_back(std::move(*pending));
    pending.reset();
  }
  // The text ended while a continuation was expected; what was gathered so far still counts as a
  // line.
  if (pending) lines.push_back(std::move(*pending));
  return lines;
}

// Reads a quoted text at the start of rest, with \\ and \" escapes, and moves past it.
std::string TakeQuoted(std::string_view& rest, std::size_t line) {
  std::string text;
  // Starts at 1 because the callers have already seen the opening quote.
  for (std::size_t i = 1; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return text;
    }
    // Only these two escapes are decoded; a backslash before another character stays in the text.
    if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '\\' || rest[i + 1] == '"')) c = rest[++i];
    text += c;
  }
  LineError(line, "unterminated quoted text");
}

// The whole trimmed text must be hex digits that fit Number: a leftover character, an empty text
// or an overflow gives false.
template <class Number>
bool ParseHex(std::string_view text, Number& value) {
  text = Trim(text);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string HexBytes(std::string_view list, std::size_t line) {
  std::string bytes;
  list = Trim(list);
  while (!list.empty()) {
    auto comma = list.find(',');
    std::string_view item = Trim(list.substr(0, comma));
    unsigned value = 0;
    // Two digits at most keep the value within a byte, so the cast below loses nothing.
    if (item.size() > 2 || !ParseHex(item, value))
      LineError(line, "bad hex byte \"" + std::string(item) + "\"");
    bytes += static_cast<char>(value);
    // A comma at the very end is accepted, because the remaining list is then empty; an empty item
    // between two commas is an error.
    if (comma == std::string_view::npos) break;
    list = Trim(list.substr(comma + 1));
  }
  return bytes;
}

void ParseData(std::string_view data, Operation& op) {
  // Only a bare minus deletes; a quoted "-" is ordinary text.
  if (data == "-") {
    op.kind = OperationKind::DeleteValue;
    return;
  }
  op.kind = OperationKind::SetValue;
  if (data.starts_with('"')) {
    std::string text = TakeQuoted(data, op.line);
    if (!Trim(data).empty()) LineError(op.line, "text after the quoted value");
    op.type = REG_SZ;
    op.data = RegStringData(text);
  } else if (StartsText("dword:", data)) {
    DWORD value = 0;
    // Six characters of prefix and at most eight digits, the width of a DWORD.
    if (data.size() > 6 + 8 || !ParseHex(data.substr(6), value)) LineError(op.line, "bad dword value");
    op.type = REG_DWORD;
    op.data = RegDwordData(value);
  } else if (StartsText("hex:", data)) {
    op.type = REG_BINARY;
    op.data = HexBytes(data.substr(4), op.line);
  } else if (StartsText("hex(", data)) {
    auto close = data.find("):");
    // For "hex(2):" close is 5, so substr(4, 1) gives the type "2".
    if (close == std::string_view::npos || !ParseHex(data.substr(4, close - 4), op.type))
      LineError(op.line, "bad hex type");
    op.data = HexBytes(data.substr(close + 2), op.line);
  } else {
    LineError(op.line, "unknown value data \"" + std::string(data) + "\"");
  }
}

// Checks syntax only and touches no registry key, so ImportRegistry can reject a faulty text
// before its first change.
std::vector<Operation> Parse(std::string_view text) {
  std::vector<Line> lines = LogicalLines(text);
  if (lines.empty() || lines.front().text != kHeader)
    throw ERegFileError("not a registry file: the first line must be \"" + std::string(kHeader) + "\"");
  std::vector<Operation> operations;
  bool inKey = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Line& line = lines[i];
    std::string_view rest = line.text;
    Operation op;
    op.line = line.number;
    if (rest.front() == '[') {
      if (rest.back() != ']') LineError(line.number, "a key line must end with \"]\"");
      rest = rest.substr(1, rest.size() - 2);
      if (rest.starts_with('-')) {
        op.kind = OperationKind::DeleteKey;
        rest.remove_prefix(1);
      }
      auto key = ParseKeyName(rest);
      if (!key) LineError(line.number, "unknown root key in \"" + std::string(rest) + "\"");
      if (key->path.find("\\\\") != std::string::npos) LineError(line.number, "an empty key name in the path");
      if (op.kind == OperationKind::DeleteKey && key->path.empty())
        LineError(line.number, "a root key cannot be deleted");
      op.keyText = rest;
      op.key = std::move(*key);
      // A deletion leaves no key open, so a value line right after it is refused until another key
      // line follows.
      inKey = op.kind == OperationKind::OpenKey;
      operations.push_back(std::move(op));
      continue;
    }
    if (!inKey) LineError(line.number, "a value must follow a key line");
    if (rest.front() == '@') {
      rest.remove_prefix(1);
    } else if (rest.front() == '"') {
      op.name = TakeQuoted(rest, line.number);
    } else {
      LineError(line.number, "unexpected text \"" + line.text + "\"");
    }
    rest = Trim(rest);
    if (!rest.starts_with('=')) LineError(line.number, "\"=\" expected after the value name");
    // ParseData turns the operation into SetValue or DeleteValue; until then it holds the default
    // kind.
    ParseData(Trim(rest.substr(1)), op);
    operations.push_back(std::move(op));
  }
  return operations;
}

// Turns a failed registry call into an exception that names the key.
void Check(LONG result, const std::string& key) {
  if (result != ERROR_SUCCESS) throw ERegFileError("Cannot write " + key + ": " + SysErrorMessage(result));
}

void DeleteKeyTree(const Operation& op) {
  HKEY opened = nullptr;
  LONG result = RegOpenKeyEx(op.key.hive->key, op.key.path, 0, kWriteAccess, &opened);
  // A key that does not exist counts as deleted, so the same file can be imported again.
  if (result == ERROR_FILE_NOT_FOUND) return;
  Check(result, op.keyText);
  // The empty subkey name clears everything below the opened key but not the key itself, which
  // RegDeleteKeyEx removes afterwards.
  Check(RegDeleteTree(opened, {}), op.keyText);
  RegCloseKey(opened);
  Check(RegDeleteKeyEx(op.key.hive->key, op.key.path, KEY_WOW64_64KEY, 0), op.keyText);
}

}  // namespace

std::string ExportRegistry(std::string_view key) {
  std::string out = std::string(kHeader) + "\n\n";
  if (key.empty()) {
    ExportKey(out, HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE");
    ExportKey(out, HKEY_USERS, "HKEY_USERS");
    return out;
  }
  auto name = ParseKeyName(key);
  if (!name) throw ERegFileError("Unknown root key in " + std::string(key));
  // Open step by step to show each name as it is stored.
  std::string path(name->hive->name);
  UniqueHKEY current(name->hive->key);
  std::string_view rest = name->path;
  while (!rest.empty()) {
    auto slash = rest.find('\\');
    std::string_view segment = rest.substr(0, slash);
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    HKEY opened = nullptr;
    LONG result = RegOpenKeyEx(current.get(), segment, 0, kReadAccess, &opened);
    if (result != ERROR_SUCCESS) CannotOpen(key, result);
    // Keeps the caller's spelling if no listed name matches, for instance when the key vanished
    // after it was opened.
    std::string stored(segment);
    for (const auto& child : SubKeyNames(current.get()))
      if (SameText(child, segment)) stored = child;
    // The parent is replaced only now, since listing its subkeys above still needed it.
    current.reset(opened);
    path += "\\" + stored;
  }
  ExportKey(out, current.get(), path);
  return out;
}

void ImportRegistry(std::string_view bytes) {
  // Parsing finishes before the loop starts. A registry call that fails later throws, and this
  // function does not itself undo the operations already applied.
  const std::vector<Operation> operations = Parse(DecodeText(bytes));
  UniqueHKEY current;
  std::string currentKey;
  for (const auto& op : operations) {
    switch (op.kind) {
      case OperationKind::OpenKey: {
        HKEY opened = nullptr;
        Check(RegCreateKeyEx(op.key.hive->key, op.key.path, REG_OPTION_NON_VOLATILE, kWriteAccess, &opened),
              op.keyText);
        current.reset(opened);
        currentKey = op.keyText;
        break;
      }
      case OperationKind::DeleteKey:
        // The open key may lie inside the tree about to go. No operation needs it afterwards,
        // because Parse lets values follow only an opened key.
        current.reset();
        DeleteKeyTree(op);
        break;
      case OperationKind::SetValue:
        Check(RegSetValueEx(current.get(), op.name, op.type, reinterpret_cast<const BYTE*>(op.data.data()),
                            static_cast<DWORD>(op.data.size())),
              currentKey);
        break;
      case OperationKind::DeleteValue: {
        LONG result = RegDeleteValue(current.get(), op.name);
        // Deleting a value that is not there is no error, in line with DeleteKeyTree.
        if (result != ERROR_FILE_NOT_FOUND) Check(result, currentKey);
        break;
      }
    }
  }
}

}  // namespace win
