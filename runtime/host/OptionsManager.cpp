/*
 * Serves named option groups out of two backends, the registry and ini files, behind one reader
 * and one writer interface. TOptionsManager picks the backend and hands out a new reader or writer
 * on each request; the templates forward the typed calls to an ini-style object, and the concrete
 * readers add what differs between the backends, such as listing subsections. Change messages are
 * separate from this: the writers here send none, so a caller that wants others to hear of a
 * change must call NotifyOptionsListeners itself. The listener list is the state that managers
 * share, and it is used under its own lock.
 */
#include "runtime/host/OptionsManager.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/core/files/Files.h"
#include "platform/core/settings/TIniFile.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/core/text/TStringList.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"
#include "runtime/files/ProductFolders.h"

namespace rt {

namespace {

// A registry path below HKEY_CURRENT_USER, read without making anything.
class RegistryKeyReader {
 public:
  // A path without a leading backslash gets one, so "A\B" and "\A\B" name the same key. A failed
  // open is only remembered in open_, and callers have to ask Open or HasData before they use
  // Registry.
  explicit RegistryKeyReader(std::string_view path) : registry_(win::KEY_READ) {
    registry_.SetRootKey(win::HKEY_CURRENT_USER);
    open_ = registry_.OpenKeyReadOnly(path.starts_with('\\') ? path : "\\" + std::string(path));
  }
  // Subkeys count as well as values: a key with one subkey and no values has data, while a key
  // that exists but is empty is treated like a missing one. The open_ test comes first so that no
  // information is asked of a key that did not open.
  bool HasData() {
    win::TRegKeyInfo info;
    return open_ && registry_.GetKeyInfo(info) && info.NumSubKeys + info.NumValues > 0;
  }
  bool Open() const { return open_; }
  win::TRegistry& Registry() { return registry_; }

 private:
  win::TRegistry registry_;
  bool open_ = false;
};

bool GroupHasData(std::string_view path) { return RegistryKeyReader(path).HasData(); }

std::string SectionPath(std::string_view path, std::string_view section) {
  return std::string(path) + "\\" + std::string(section);
}

// Every name gets its line end, the last one too: "A" and "B" give "A\r\nB\r\n", and an empty list
// gives an empty text.
std::string JoinLines(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += name + "\r\n";
  return text;
}

// With no lines the new adapter is still returned, so the readers answer an absent section with an
// empty list.
ComPtr<IStrings> StringsOf(const std::vector<std::string>& lines) {
  auto adapter = CreateInterfaced<TStringsAdapter>();
  int index = 0;
  for (const auto& line : lines) adapter->Add(line, index);
  return adapter;
}

// "True" and "False" in any case, else the ini object's own Boolean reading.
template <class Ini>
bool ReadBoolOf(Ini& ini, std::string_view section, std::string_view ident, bool defaultValue) {
  std::string text;
  try {
    // The empty default makes a missing value match neither word, so the ini object's ReadBool
    // decides and applies the caller's default.
    text = ini.ReadString(section, ident, "");
  } catch (const std::exception&) {
    // A value that is not text is read as a number below.
  }
  if (win::SameText(text, "True")) return true;
  if (win::SameText(text, "False")) return false;
  return ini.ReadBool(section, ident, defaultValue);
}

// The reads shared by both readers; Ini is TRegistryIniFile or TIniFile.
template <class Ini>
class TCustomIniFileReader : public TDispatchObject<IAgileObject, IOptionsReader> {
 public:
  bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) override {
    return ReadBoolOf(*FIniFile, section, ident, defaultValue);
  }
  double ReadFloat(std::string_view section, std::string_view ident, double defaultValue) override {
    return FIniFile->ReadFloat(section, ident, defaultValue);
  }
  std::int32_t ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaultValue) override {
    return FIniFile->ReadInteger(section, ident, defaultValue);
  }
  std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) override {
    return FIniFile->ReadString(section, ident, defaultValue);
  }
  std::string ReadSection(std::string_view section) override { return JoinLines(FIniFile->ReadSection(section)); }
  bool ValueExists(std::string_view section, std::string_view ident) override {
    return FIniFile->ValueExists(section, ident);
  }

 protected:
  // Takes ownership of the ini object. The reads dereference it without a test, so a derived class
  // must pass a non-null one.
  explicit TCustomIniFileReader(std::unique_ptr<Ini> ini) : FIniFile(std::move(ini)) {}
  std::unique_ptr<Ini> FIniFile;
};

// Values are read through the inherited ini object, while questions about whole keys open the key
// afresh through RegistryKeyReader, which is why the path is kept here a second time.
class TRegistryReader : public TCustomIniFileReader<win::TRegistryIniFile> {
 public:
  explicit TRegistryReader(std::string_view path)
      : TCustomIniFileReader(std::make_unique<win::TRegistryIniFile>(path, win::KEY_READ)), FPath(path) {}

  // An existing but empty subkey is reported as not existing.
  bool SectionExists(std::string_view section) override { return GroupHasData(SectionPath(FPath, section)); }

  ComPtr<IStrings> ReadSubSections(std::string_view section) override {
    RegistryKeyReader key(SectionPath(FPath, section));
    return StringsOf(key.Open() ? key.Registry().GetKeyNames() : std::vector<std::string>());
  }

  // The text of a value depends on its registry type, so the type is asked before each read. A
  // string "abc" named "Title" becomes "Title=abc" and an integer 5 named "Count" becomes
  // "Count=5". A missing or empty key gives no lines.
  ComPtr<IStrings> ReadSectionValues(std::string_view section) override {
    RegistryKeyReader key(SectionPath(FPath, section));
    std::vector<std::string> lines;
    if (key.HasData()) {
      for (const auto& name : key.Registry().GetValueNames()) {
        switch (key.Registry().GetDataType(name)) {
          case win::TRegDataType::rdString: lines.push_back(name + "=" + key.Registry().ReadString(name)); break;
          case win::TRegDataType::rdInteger:
            lines.push_back(name + "=" + std::to_string(FIniFile->ReadInteger(section, name, 0)));
            break;
          // Binary data is taken to be a floating-point number, so it is read with ReadFloat and
          // turned into text by FloatToStr.
          case win::TRegDataType::rdBinary:
            lines.push_back(name + "=" + FloatToStr(FIniFile->ReadFloat(section, name, 0)));
            break;
          default: break;  // expandable strings and other types are left out
        }
      }
    }
    return StringsOf(lines);
  }

 private:
  std::string FPath;
};

class TIniFileReader : public TCustomIniFileReader<win::TIniFile> {
 public:
  explicit TIniFileReader(std::string_view fileName)
      : TCustomIniFileReader(std::make_unique<win::TIniFile>(fileName)) {}

  bool SectionExists(std::string_view section) override { return FIniFile->SectionExists(section); }

  // An ini file has no nested sections, so a backslash in a section name stands for the nesting.
  // With a section "A\B\C" in the file, asking for "A" gives "B".
  ComPtr<IStrings> ReadSubSections(std::string_view section) override {
    std::string prefix = IncludeTrailingPathDelimiter(section);
    std::vector<std::string> names;
    for (const auto& name : FIniFile->ReadSections()) {
      // The prefix ends in a backslash, so a section "AB\C" is not mistaken for one below "A".
      if (!win::StartsText(prefix, name)) continue;
      std::string rest = name.substr(prefix.size());
      // Without a further backslash find returns npos, and substr then keeps the whole rest.
      names.push_back(rest.substr(0, rest.find('\\')));
    }
    return StringsOf(names);
  }

  ComPtr<IStrings> ReadSectionValues(std::string_view section) override {
    return StringsOf(FIniFile->ReadSectionValues(IncludeTrailingPathDelimiter(section)));
  }
};

// One template serves both backends because either ini class can be built from a single path: a
// registry key for one, a file name for the other. Each write goes straight to that object, and
// nothing is held back here.
template <class Ini>
class TCustomIniFileWriter : public TDispatchObject<IAgileObject, IOptionsWriter> {
 public:
  explicit TCustomIniFileWriter(std::string_view path) : FIniFile(std::make_unique<Ini>(path)) {}
  void EraseSection(std::string_view section) override { FIniFile->EraseSection(section); }
  void WriteBool(std::string_view section, std::string_view ident, bool value) override {
    FIniFile->WriteBool(section, ident, value);
  }
  void WriteFloat(std::string_view section, std::string_view ident, double value) override {
    FIniFile->WriteFloat(section, ident, value);
  }
  void WriteInteger(std::string_view section, std::string_view ident, std::int32_t value) override {
    FIniFile->WriteInteger(section, ident, value);
  }
  void WriteString(std::string_view section, std::string_view ident, std::string_view value) override {
    FIniFile->WriteString(section, ident, value);
  }

 private:
  std::unique_ptr<Ini> FIniFile;
};

using TRegistryWriter = TCustomIniFileWriter<win::TRegistryIniFile>;
using TIniFileWriter = TCustomIniFileWriter<win::TIniFile>;

// The pair of ListenerId and MessageCode identifies an entry, so one listener can have a callback
// for each of several codes. Id 0 is a wildcard when entries are looked up.
struct TListenerRec {
  std::int32_t ListenerId;
  std::int32_t MessageCode;
  TOptionsMessageCallbackProc CallbackProc;
};

// Shared by every options manager.
struct Listeners {
  // Must be held for every access to list, reads included.
  std::mutex lock;
  std::vector<TListenerRec> list;
};

// The local static is built on the first call, which C++ makes thread-safe, and every manager
// object gets the same instance.
Listeners& ListenerList() {
  static Listeners listeners;
  return listeners;
}

// The caller must hold the lock. For code 7, id 3 removes only the entry (3, 7), while id 0
// removes the entries of code 7 for all ids; other codes are untouched.
void RemoveListeners(std::vector<TListenerRec>& list, std::int32_t listenerId, std::int32_t messageCode) {
  std::erase_if(list, [&](const TListenerRec& rec) {
    return rec.MessageCode == messageCode && (listenerId == 0 || rec.ListenerId == listenerId);
  });
}

}  // namespace

std::string ApplicationOptionsGroup(std::string_view name) {
  return "\\" + GetApplicationPreferencesKey() + "\\Preferences\\" + std::string(name);
}

std::string ProductOptionsGroup(std::string_view name) {
  return "\\" + GetProductPreferencesKey() + "\\Preferences\\" + std::string(name);
}

ComPtr<IOptionsReader> TOptionsManager::GetOptionsReader(std::string_view name, std::string_view fileName) {
  std::string group = ApplicationOptionsGroup(name);
  // The two sources are not merged: as soon as the group holds one value or subkey, the file is
  // ignored, even for identifiers that the group lacks.
  if (fileName.empty() || GroupHasData(group)) return CreateInterfaced<TRegistryReader>(group);
  // "#Software\X" gives a reader on "Software\X"; RegistryKeyReader supplies the leading backslash
  // for the section queries.
  if (fileName.starts_with('#')) return CreateInterfaced<TRegistryReader>(fileName.substr(1));
  return CreateInterfaced<TIniFileReader>(fileName);
}

// Writes go to the registry group even when the options were read from a file, so the first value
// stored makes later GetOptionsReader calls choose the group.
ComPtr<IOptionsWriter> TOptionsManager::GetOptionsWriter(std::string_view name) {
  return CreateInterfaced<TRegistryWriter>(ApplicationOptionsGroup(name));
}

bool TOptionsManager::OptionsExist(std::string_view name, std::string_view fileName) {
  return GroupHasData(ApplicationOptionsGroup(name)) || (!fileName.empty() && win::FileExists(fileName));
}

ComPtr<IOptionsWriter> TOptionsManager::GetOptionsWriter_ForIniFile(std::string_view fileName) {
  return CreateInterfaced<TIniFileWriter>(fileName);
}

// Reads the file directly, without the check for registry data that GetOptionsReader makes first.
ComPtr<IOptionsReader> TOptionsManager::GetOptionsReader_FromIniFile(std::string_view fileName) {
  return CreateInterfaced<TIniFileReader>(fileName);
}

void TOptionsManager::RegisterOptionsListener(std::int32_t listenerId, std::int32_t messageCode,
                                              TOptionsMessageCallbackProc callback) {
  auto& listeners = ListenerList();
  std::lock_guard guard(listeners.lock);
  // Removing and adding happen under one lock, so no other thread can see the listener missing or
  // entered twice. A replaced entry moves to the end of the list and is therefore called last.
  RemoveListeners(listeners.list, listenerId, messageCode);
  listeners.list.push_back({listenerId, messageCode, std::move(callback)});
}

void TOptionsManager::UnregisterOptionsListener(std::int32_t listenerId, std::int32_t messageCode) {
  auto& listeners = ListenerList();
  std::lock_guard guard(listeners.lock);
  RemoveListeners(listeners.list, listenerId, messageCode);
}

void TOptionsManager::NotifyOptionsListeners(std::int32_t senderId, std::int32_t listenerId, std::int32_t messageCode,
                                             std::string_view parameters) {
  // Holds copies of the entries, so changes to the shared list during the callbacks cannot disturb
  // the loop below. A listener that is unregistered after the copy was made still gets this
  // message.
  std::vector<TListenerRec> called;
  {
    // The callbacks run outside the lock, so a listener may register or unregister others.
    auto& listeners = ListenerList();
    std::lock_guard guard(listeners.lock);
    // With listeners 1, 2 and 3 for a code, sender 2 and listenerId 0, the entries 1 and 3 are
    // taken. Empty callbacks are skipped because calling an empty std::function throws.
    for (const auto& rec : listeners.list)
      if (rec.MessageCode == messageCode && (listenerId == 0 || rec.ListenerId == listenerId) &&
          rec.ListenerId != senderId && rec.CallbackProc)
        called.push_back(rec);
  }
  for (const auto& rec : called) {
    try {
      // The parameters are passed as a view of the caller's text, so a listener that needs them
      // after it returns must copy them.
      rec.CallbackProc(senderId, messageCode, parameters);
    } catch (...) {
      // One listener's failure does not keep the others from hearing.
    }
  }
}

// Product options have no ini file to fall back on: a missing group yields a reader whose reads
// give the defaults.
ComPtr<IOptionsReader> TOptionsManager::GetProductOptionsReader(std::string_view name) {
  return CreateInterfaced<TRegistryReader>(ProductOptionsGroup(name));
}

ComPtr<IOptionsWriter> TOptionsManager::GetProductOptionsWriter(std::string_view name) {
  return CreateInterfaced<TRegistryWriter>(ProductOptionsGroup(name));
}

}  // namespace rt
