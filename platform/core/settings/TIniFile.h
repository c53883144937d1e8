#pragma once
// The class library's ini-file classes: TCustomIniFile, the typed reads and writes every ini object
// shares, and TIniFile, whose every call goes straight to the file through the profile functions.
// Reads never fail: a missing file, section or key gives the default.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Raised when an ini file cannot be written (or read, for the in-memory kind).
class EIniFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::string_view fileName) : fileName_(fileName) {}
  virtual ~TCustomIniFile() = default;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  virtual std::string ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) = 0;
  virtual void WriteString(std::string_view section, std::string_view ident, std::string_view value) = 0;
  // The class library's integer text (platform/core/NumberText.h); any other text gives the default.
  virtual int ReadInteger(std::string_view section, std::string_view ident, int defaultValue);
  virtual void WriteInteger(std::string_view section, std::string_view ident, int value);
  // The integer reading, non-zero meaning true; written as "1" or "0".
  virtual bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue);
  virtual void WriteBool(std::string_view section, std::string_view ident, bool value);
  // "." as decimal separator, an exponent allowed; written in the general form with 15 significant
  // digits ("0.5", "1E20"). Any other text gives the default.
  virtual double ReadFloat(std::string_view section, std::string_view ident, double defaultValue);
  virtual void WriteFloat(std::string_view section, std::string_view ident, double value);

  // Key names, in file order.
  virtual std::vector<std::string> ReadSection(std::string_view section) = 0;
  // Section names, in file order.
  virtual std::vector<std::string> ReadSections() = 0;
  // "key=value" lines, in file order.
  virtual std::vector<std::string> ReadSectionValues(std::string_view section) = 0;
  virtual void EraseSection(std::string_view section) = 0;
  virtual void DeleteKey(std::string_view section, std::string_view ident) = 0;
  virtual void UpdateFile() = 0;

  // A section exists when it holds at least one key.
  virtual bool SectionExists(std::string_view section);
  virtual bool ValueExists(std::string_view section, std::string_view ident);

 private:
  std::string fileName_;
};

// Reads and writes the file on every call; values read by key lose one pair of enclosing quotes.
// Writes raise EIniFileException("Unable to write to <file>") when the file cannot be written.
class TIniFile : public TCustomIniFile {
 public:
  explicit TIniFile(std::string_view fileName) : TCustomIniFile(fileName) {}

  std::string ReadString(std::string_view section, std::string_view ident,
                         std::string_view defaultValue) override;
  void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
  std::vector<std::string> ReadSection(std::string_view section) override;
  std::vector<std::string> ReadSections() override;
  std::vector<std::string> ReadSectionValues(std::string_view section) override;
  void EraseSection(std::string_view section) override;
  void DeleteKey(std::string_view section, std::string_view ident) override;
  // Every write is already in the file.
  void UpdateFile() override {}

 private:
  void RaiseUnlessWritten(bool written) const;
};

}  // namespace win
