#pragma once
// Named groups of options ("preferences") read and written through interfaces, either in the registry
// below the application's or the product's preferences key (a section is a subkey, an identifier a
// value) or in a plain ini file, and a process-wide list of listeners told when options change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/host/DispatchObject.h"
#include "runtime/text/StringsAdapters.h"

namespace win {
class TIniFile;
class TRegistryIniFile;
}  // namespace win

namespace rt {

class IOptionsReader : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{9BF6BDCA-E3A7-43F7-9068-CF5E90D5A15B}");
  // "True" and "False" in any case, else a number (non-zero meaning true); the default when missing.
  virtual bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) = 0;
  virtual double ReadFloat(std::string_view section, std::string_view ident, double defaultValue) = 0;
  virtual std::int32_t ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaultValue) = 0;
  virtual std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) = 0;
  // The value names, each followed by CR LF.
  virtual std::string ReadSection(std::string_view section) = 0;
  virtual bool SectionExists(std::string_view section) = 0;
  virtual bool ValueExists(std::string_view section, std::string_view ident) = 0;
  virtual ComPtr<IStrings> ReadSubSections(std::string_view section) = 0;
  // Lines of a value name, "=" and the value.
  virtual ComPtr<IStrings> ReadSectionValues(std::string_view section) = 0;
};

class IOptionsWriter : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{7303D360-3ADF-4893-B138-1D00446FE9AA}");
  virtual void EraseSection(std::string_view section) = 0;
  virtual void WriteBool(std::string_view section, std::string_view ident, bool value) = 0;
  virtual void WriteFloat(std::string_view section, std::string_view ident, double value) = 0;
  virtual void WriteInteger(std::string_view section, std::string_view ident, std::int32_t value) = 0;
  virtual void WriteString(std::string_view section, std::string_view ident, std::string_view value) = 0;
};

using TOptionsMessageCallbackProc =
    std::function<void(std::int32_t senderId, std::int32_t messageCode, std::string_view parameters)>;

class IOptionsManager : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{C5CE4568-3135-4F54-BC6B-133F24EC3299}");
  // The registry group when fileName is empty or the group holds anything; a fileName starting with
  // "#" names a registry key below HKEY_CURRENT_USER instead of a file; else the ini file.
  virtual ComPtr<IOptionsReader> GetOptionsReader(std::string_view name, std::string_view fileName) = 0;
  virtual ComPtr<IOptionsWriter> GetOptionsWriter(std::string_view name) = 0;
  // The group holds anything, or the file exists.
  virtual bool OptionsExist(std::string_view name, std::string_view fileName) = 0;
  virtual ComPtr<IOptionsWriter> GetOptionsWriter_ForIniFile(std::string_view fileName) = 0;
  virtual ComPtr<IOptionsReader> GetOptionsReader_FromIniFile(std::string_view fileName) = 0;
  // Replaces the listener's entry for the code.
  virtual void RegisterOptionsListener(std::int32_t listenerId, std::int32_t messageCode,
                                       TOptionsMessageCallbackProc callback) = 0;
  // Listener id 0 removes every listener of the code.
  virtual void UnregisterOptionsListener(std::int32_t listenerId, std::int32_t messageCode) = 0;
  // Calls, in order, the listeners of the code (all of them for listener id 0, else that one) except
  // the sender; an exception of one listener does not stop the others.
  virtual void NotifyOptionsListeners(std::int32_t senderId, std::int32_t listenerId, std::int32_t messageCode,
                                      std::string_view parameters) = 0;
  virtual ComPtr<IOptionsReader> GetProductOptionsReader(std::string_view name) = 0;
  virtual ComPtr<IOptionsWriter> GetProductOptionsWriter(std::string_view name) = 0;
};

class TOptionsManager : public TDispatchObject<IOptionsManager> {
 public:
  ComPtr<IOptionsReader> GetOptionsReader(std::string_view name, std::string_view fileName) override;
  ComPtr<IOptionsWriter> GetOptionsWriter(std::string_view name) override;
  bool OptionsExist(std::string_view name, std::string_view fileName) override;
  ComPtr<IOptionsWriter> GetOptionsWriter_ForIniFile(std::string_view fileName) override;
  ComPtr<IOptionsReader> GetOptionsReader_FromIniFile(std::string_view fileName) override;
  void RegisterOptionsListener(std::int32_t listenerId, std::int32_t messageCode,
                               TOptionsMessageCallbackProc callback) override;
  void UnregisterOptionsListener(std::int32_t listenerId, std::int32_t messageCode) override;
  void NotifyOptionsListeners(std::int32_t senderId, std::int32_t listenerId, std::int32_t messageCode,
                              std::string_view parameters) override;
  ComPtr<IOptionsReader> GetProductOptionsReader(std::string_view name) override;
  ComPtr<IOptionsWriter> GetProductOptionsWriter(std::string_view name) override;
};

// "\<application preferences key>\Preferences\<name>" and the same below the product's key.
std::string ApplicationOptionsGroup(std::string_view name);
std::string ProductOptionsGroup(std::string_view name);

}  // namespace rt
