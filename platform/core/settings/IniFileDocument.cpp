/*
 * Turns the bytes of an ini file into a list of classified lines and back. Load decodes the bytes
 * by their byte-order mark and has ParseLine sort each line into section, entry or other; lookups
 * and edits then walk that list by index; Save writes the lines' raw text in the remembered
 * encoding. A line's text is what gets written, while its name and value serve the lookups, so an
 * edit goes through ParseLine to keep them in step.
 */
#include "platform/core/settings/IniFileDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/system/LastError.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Takes whole pairs only, so an odd last byte is dropped. The bytes 41 00 give 0x0041 when
  // little-endian and 0x4100 when big-endian.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto first = static_cast<unsigned char>(bytes[i]);
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return Utf16ToUtf8(units);
}

std::string EncodeUtf16(std::string_view text, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : Utf8ToUtf16(text)) {
    auto high = static_cast<char>(unit >> 8);
    auto low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Sets the last error for a failed open: a missing folder is ERROR_PATH_NOT_FOUND, as on Windows.
void SetOpenError(const std::filesystem::path& hostPath) {
  // Copied first, since the folder check below makes system calls that may change errno.
  int error = errno;
  std::filesystem::path folder = hostPath.parent_path();
  struct stat st;
  // ENOENT alone doesn't tell whether the file or its folder is missing, so the folder is looked
  // at. A bare file name has no folder to check and keeps the plain error.
  if (error == ENOENT && !folder.empty() && !(StatToRead(folder, st) && S_ISDIR(st.st_mode))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
  } else {
    SetLastError(ErrorBeneath(error));
  }
}

}  // namespace

bool IniFileDocument::Load(const std::filesystem::path& hostPath) {
  // Reset before the open, so that a failed load leaves an empty ANSI document and nothing of the
  // file loaded before.
  lines_.clear();
  encoding_ = IniFileEncoding::Ansi;
  const UniqueFd fd = OpenToRead(hostPath, O_RDONLY);
  if (!fd) {
    SetOpenError(hostPath);
    return false;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // What was read so far is dropped unparsed: the document stays empty rather than holding half
    // a file, which a later save would make permanent.
    if (count < 0) {
      SetLastErrorFromErrno();
      return false;
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  Parse(bytes);
  SetLastError(ERROR_SUCCESS);
  return true;
}

bool IniFileDocument::Save(const std::filesystem::path& hostPath) {
  std::error_code ec;
  // With the error code given, a missing file doesn't throw; it is no regular file, so the check
  // below lets it through to be created.
  auto status = std::filesystem::status(hostPath, ec);
  // The read-only attribute is the lack of write permission; it holds even for a process that could
  // write anyway, as on Windows.
  if (std::filesystem::is_regular_file(status) &&
      (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (ReplaceFileContents(hostPath, Serialize())) return true;
  if (GetLastError() == ERROR_FILE_NOT_FOUND) {
    // SetOpenError works from errno, which may have changed since, so it is set again to have a
    // missing folder reported as such.
    errno = ENOENT;
    SetOpenError(hostPath);
  }
  return false;
}

void IniFileDocument::Parse(std::string_view bytes) {
  std::string text;
  if (bytes.starts_with(kUtf8Bom)) {
    encoding_ = IniFileEncoding::Utf8;
    text = bytes.substr(kUtf8Bom.size());
  } else if (bytes.starts_with(kUtf16LEBom)) {
    encoding_ = IniFileEncoding::Utf16LE;
    text = DecodeUtf16(bytes.substr(kUtf16LEBom.size()), false);
  } else if (bytes.starts_with(kUtf16BEBom)) {
    encoding_ = IniFileEncoding::Utf16BE;
    text = DecodeUtf16(bytes.substr(kUtf16BEBom.size()), true);
  } else {
    encoding_ = IniFileEncoding::Ansi;
    text = AnsiToUtf8(bytes);
  }
  lines_.clear();
  std::string_view rest = text;
  // A line break at the end of the text adds no empty line: "a", CR LF, "b", CR LF gives two
  // lines. A last line without a break is still taken.
  while (!rest.empty()) {
    auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Serialize adds CR LF to each line, so a CR kept here would be doubled on saving.
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines_.push_back(ParseLine(std::string(line)));
  }
}

std::string IniFileDocument::Serialize() {
  std::string text;
  for (const auto& line : lines_) {
    text += line.text;
    text += "\r\n";
  }
  switch (encoding_) {
    case IniFileEncoding::Ansi: {
      std::string ansi = Utf8ToAnsi(text);
      // The way there and back shows whether a character was lost. If so, the document turns to
      // UTF-8 for good, and later saves keep to that too; this is why the method can't be const.
      if (AnsiToUtf8(ansi) == text) return ansi;
      encoding_ = IniFileEncoding::Utf8;
      return std::string(kUtf8Bom) + text;
    }
    case IniFileEncoding::Utf8: return std::string(kUtf8Bom) + text;
    case IniFileEncoding::Utf16LE: return std::string(kUtf16LEBom) + EncodeUtf16(text, false);
    case IniFileEncoding::Utf16BE: return std::string(kUtf16BEBom) + EncodeUtf16(text, true);
  }
  return text;
}

// Sorts one line and keeps its text untouched beside the trimmed parts. A line that fits neither
// form stays Other with an empty name, which the lookups pass over but Serialize still writes.
IniFileDocument::Line IniFileDocument::ParseLine(std::string text) {
  Line line;
  // The profile functions trim names and values as the class library does: control characters too.
  std::string_view trimmed = Trim(text);
  if (trimmed.starts_with('[')) {
    // The last bracket closes the name, so "[a]b]" names "a]b". Without one the line is Other,
    // even if it has an equals sign, as "[a=b" does.
    auto close = trimmed.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = Trim(trimmed.substr(1, close - 1));
    }
  } else if (!trimmed.starts_with(';')) {
    // The first equals sign divides: "a=b=c" is the key "a" with the value "b=c".
    auto equals = trimmed.find('=');
    if (equals != std::string_view::npos) {
      line.kind = LineKind::Entry;
      line.name = Trim(trimmed.substr(0, equals));
      line.value = Trim(trimmed.substr(equals + 1));
    }
  }
  // Moved last, because trimmed looks into this string.
  line.text = std::move(text);
  return line;
}

bool IniFileDocument::SameName(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? a == b : SameText(a, b);
}

std::size_t IniFileDocument::FindSection(std::string_view section) const {
  // The stored names are trimmed already, so the asked name must be as well to match.
  section = Trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::Section && SameName(lines_[i].name, section)) return i;
  }
  return std::string::npos;
}

// Gives the number of lines when no other section follows, so that header + 1 up to the result is
// the section's body, possibly empty.
std::size_t IniFileDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != LineKind::Section) ++i;
  return i;
}

std::optional<std::string> IniFileDocument::Value(std::string_view section, std::string_view key) const {
  auto header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  key = Trim(key);
  // Only the first section of that name is searched; a key that stands just in a later one of the
  // same name is not found.
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (lines_[i].kind == LineKind::Entry && SameName(lines_[i].name, key)) return lines_[i].value;
  }
  return std::nullopt;
}

std::vector<std::string> IniFileDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& line : lines_) {
    if (line.kind == LineKind::Section) names.push_back(line.name);
  }
  return names;
}

template <typename Visit>
void IniFileDocument::ForEachEntry(std::string_view section, Visit visit) const {
  auto header = FindSection(section);
  if (header == std::string::npos) return;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (lines_[i].kind == LineKind::Entry) visit(lines_[i]);
  }
}

std::vector<std::string> IniFileDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  ForEachEntry(section, [&](const Line& line) { names.push_back(line.name); });
  return names;
}

std::vector<std::string> IniFileDocument::EntryLines(std::string_view section) const {
  std::vector<std::string> lines;
  // Built from the trimmed parts, not the raw text: "a = 1" comes out as "a=1".
  ForEachEntry(section, [&](const Line& line) { lines.push_back(line.name + "=" + line.value); });
  return lines;
}

bool IniFileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  auto header = FindSection(section);
  if (header == std::string::npos) {
    lines_.push_back(ParseLine("[" + std::string(section) + "]"));
    lines_.push_back(ParseLine(std::string(key) + "=" + std::string(value)));
    return true;
  }
  std::size_t end = SectionEnd(header);
  // Starts right below the header, which is the place for a new key when the section holds nothing
  // but blank lines.
  std::size_t insertAt = header + 1;
  for (std::size_t i = header + 1; i < end; ++i) {
    Line& line = lines_[i];
    if (line.kind == LineKind::Entry && SameName(line.name, key)) {
      std::string text = line.name + "=" + std::string(value);
      // The raw text is compared, not the value: setting "a = 1" to 1 counts as a change and drops
      // the blanks.
      if (line.text == text) return false;
      line = ParseLine(std::move(text));
      return true;
    }
    // Moves past each non-blank line, comments included. With the header at 0, "a=1" at 1, a blank
    // line at 2 and the next section at 3, insertAt ends as 2, so the new key goes above the blank
    // line.
    if (!Trim(line.text).empty()) insertAt = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                ParseLine(std::string(key) + "=" + std::string(value)));
  return true;
}

bool IniFileDocument::DeleteKey(std::string_view section, std::string_view key) {
  auto header = FindSection(section);
  if (header == std::string::npos) return false;
  key = Trim(key);
  bool changed = false;
  // After an erase the next line has moved to i, so i stays and end shrinks by one; stepping on
  // would skip the second of two neighbouring duplicates.
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end;) {
    if (lines_[i].kind == LineKind::Entry && SameName(lines_[i].name, key)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      --end;
      changed = true;
    } else {
      ++i;
    }
  }
  return changed;
}

bool IniFileDocument::EraseSection(std::string_view section) {
  bool changed = false;
  // Searched anew after each removal, as the indexes have shifted. Each pass removes at least the
  // header, so the loop ends.
  for (auto header = FindSection(section); header != std::string::npos; header = FindSection(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    changed = true;
  }
  return changed;
}

}  // namespace win
