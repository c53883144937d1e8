#pragma once
// The text of an ini file as the Windows profile functions and the class library's ini classes read
// it, kept line by line so that a rewrite changes only what was written: comments, blank lines and
// lines the readers ignore stay where they were.
//
// Reading rules: a line is trimmed; a line beginning with ";" is a comment; "[name]" starts a section
// (the name is the trimmed text up to the last "]"); "key=value" is an entry with key and value trimmed
// (the value keeps any quotes); other lines and entries before the first section are ignored. Sections
// and keys are compared without regard to ASCII case unless the document is case-sensitive, and the
// first match wins.
//
// Encoding: a UTF-8, UTF-16LE or UTF-16BE byte-order mark decides; without one the text is ANSI
// (Windows-1252), which is also what a new file gets. A file is written back in the encoding it was
// read in, except that ANSI text holding characters Windows-1252 lacks is written as UTF-8 with a
// byte-order mark, so that nothing is lost. Lines are written with CR LF.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class IniFileEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

class IniFileDocument {
 public:
  explicit IniFileDocument(bool caseSensitive = false) : caseSensitive_(caseSensitive) {}

  // Replaces the document with the file's text. When the file cannot be read the document is empty
  // and the result false, the last error telling why (ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND
  // for a missing file, which callers take as an empty one).
  bool Load(const std::filesystem::path& hostPath);
  // Writes the whole document; the folder must exist. False with the last error set on failure.
  bool Save(const std::filesystem::path& hostPath);

  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive) { caseSensitive_ = caseSensitive; }

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Every section line in file order, a repeated name as often as it appears.
  std::vector<std::string> SectionNames() const;
  // The key names of the first section of that name, in file order.
  std::vector<std::string> KeyNames(std::string_view section) const;
  // Its entries as "key=value" lines, in file order.
  std::vector<std::string> EntryLines(std::string_view section) const;

  // Each returns whether the text changed. A new key goes after the section's last non-blank line, a
  // new section at the end of the file; an existing key keeps its spelling and position.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes every entry of the key in the first section of that name.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes every section of that name with all its lines.
  bool EraseSection(std::string_view section);

 private:
  enum class LineKind { Other, Section, Entry };
  struct Line {
    LineKind kind = LineKind::Other;
    std::string text;
    std::string name;
    std::string value;
  };
  static Line ParseLine(std::string text);
  void Parse(std::string_view bytes);
  // The file bytes; may switch an ANSI document to UTF-8 (see above).
  std::string Serialize();

  bool SameName(std::string_view a, std::string_view b) const;
  // Index of the first header of the section, or npos.
  std::size_t FindSection(std::string_view section) const;
  // Index of the line after the section that starts at the header.
  std::size_t SectionEnd(std::size_t header) const;
  template <typename Visit>
  void ForEachEntry(std::string_view section, Visit visit) const;

  std::vector<Line> lines_;
  IniFileEncoding encoding_ = IniFileEncoding::Ansi;
  bool caseSensitive_;
};

}  // namespace win
