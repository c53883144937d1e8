/*
 * Carries out the registry calls on top of the machine's RegistryStore. A Reg call passes a lambda
 * to Call, which opens a store session, builds a Keys object on it and runs the lambda in a read
 * or write transaction, or in none for a flush. Keys turns handles into OpenKey records, resolves
 * their paths to stored key ids and reports errors by throwing Failure, which Call turns back into
 * a return code. Handles live in one process-wide table, so a Keys object lasts for a single call
 * while the handles it gave out outlive it.
 */
#include "platform/core/settings/Registry.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/settings/RegistryStore.h"
#include "platform/core/text/Text.h"
#include "platform/core/system/WindowsVersion.h"

namespace win {

namespace {

using Path = std::vector<std::string>;

constexpr std::string_view kSoftware = "Software";
constexpr std::string_view kWow6432Node = "Wow6432Node";
constexpr std::string_view kClasses = "Classes";

// An open key. A classes key names a path below Software\Classes of both hives and is looked up on each
// use; any other key is one stored key, remembered by id so that its deletion is noticed.
struct OpenKey {
  bool classes = false;
  Hive hive = Hive::LocalMachine;
  Path path;            // as the caller named it, before redirection
  bool view64 = false;  // the view it was opened in
  // Stays 0 for a classes key, whose stored keys are searched by path on each use.
  KeyId id = 0;
  // Predefined keys keep this default and so pass RequireAccess; Open and Create replace it with
  // the caller's sam.
  REGSAM access = KEY_ALL_ACCESS;
};

// The process's open keys and what it knows of the machine; guarded by the store's session lock and
// dropped when the store is reopened for another machine.
struct ProcessKeys {
  std::uint64_t generation = 0;
  std::uintptr_t next = 0x1000;
  std::unordered_map<std::uintptr_t, OpenKey> keys;
  // Differs at first from an ordinary data version, so that WindowsIs64Bit reads the environment
  // key once before it relies on is64Bit.
  std::uint64_t bitnessVersion = ~std::uint64_t{0};
  bool is64Bit = true;
};

ProcessKeys& Process() {
  static ProcessKeys state;
  return state;
}

// Carries a Win32 code from any depth of Keys out through the transaction to Call, which returns
// it.
struct Failure {
  LONG code;
};

[[noreturn]] void Fail(LONG code) { throw Failure{code}; }

// Empty text gives an empty path, which stands for the handle's own key. "A\B" gives {A, B}, and
// so does "A\B\", because the loop ends once nothing follows the last backslash. A leading or
// doubled backslash yields an empty segment and fails.
Path SplitPath(std::string_view text) {
  Path path;
  while (!text.empty()) {
    auto end = text.find('\\');
    std::string_view segment = text.substr(0, end);
    if (segment.empty()) Fail(ERROR_BAD_PATHNAME);
    path.emplace_back(segment);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return path;
}

Path Join(const Path& base, const Path& more) {
  Path path = base;
  path.insert(path.end(), more.begin(), more.end());
  return path;
}

// Compares whole names, so "Soft" is no prefix of "Software"; an empty prefix fits any path.
bool StartsWithPath(const Path& path, const Path& prefix) {
  if (prefix.size() > path.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), path.begin(),
                    [](const std::string& a, const std::string& b) { return SameText(a, b); });
}

// 64-bit FNV-1a. UserSid builds key names from the result, so another hash would no longer find
// the user's key in an existing store. The unsigned char keeps bytes above 0x7F from being
// sign-extended.
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// The registry's operations; each runs inside the transaction its API call opened.
class Keys {
 public:
  explicit Keys(RegistryStore::Session& session) : store_(session.store), process_(Process()) {
    if (process_.generation != session.generation) {
      // Resets the cached bitness along with the handles, so neither stored ids nor a data version
      // of the former store are applied to the new one.
      process_ = ProcessKeys();
      process_.generation = session.generation;
    }
  }

  // Resolves the name once to prove that the key exists. A classes key needs a copy in at least
  // one hive and keeps only its path; any other key keeps the id found. The access asked for is
  // recorded here and tested later by the operations.
  HKEY Open(HKEY base, std::string_view subKey, REGSAM sam) {
    const OpenKey& parent = Get(base);
    OpenKey key = SubKey(parent, SplitPath(subKey), SubView(parent, sam));
    key.access = sam;
    if (key.classes) {
      RequireLive(parent);
      auto pair = FindClasses(key.path);
      if (!pair.user && !pair.machine) Fail(ERROR_FILE_NOT_FOUND);
    } else {
      auto id = Find(parent, key);
      if (!id) Fail(ERROR_FILE_NOT_FOUND);
      key.id = *id;
    }
    return AddHandle(std::move(key));
  }

  HKEY Create(HKEY base, std::string_view subKey, REGSAM sam, DWORD* disposition) {
    OpenKey parent = Get(base);
    OpenKey key = SubKey(parent, SplitPath(subKey), SubView(parent, sam));
    key.access = sam;
    bool created = false;
    // CreatePhysical walks on from the parent's id without testing it, unlike Find, so a deleted
    // parent has to be caught here.
    RequireLive(parent);
    if (key.classes)
      created = CreateClasses(parent, key.path);
    else
      key.id = CreatePhysical(parent, key, created);
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return AddHandle(std::move(key));
  }

  // Refuses a handle that is no key's, as every call refuses it.
  void Validate(HKEY handle) { Get(handle); }
  void Flush() { store_.Flush(); }

  void Close(HKEY handle) {
    // Predefined keys have no entry in the table, so closing one succeeds without effect.
    if (IsPredefined(handle)) return;
    if (process_.keys.erase(reinterpret_cast<std::uintptr_t>(handle)) == 0) Fail(ERROR_INVALID_HANDLE);
  }

  StoredValue QueryValue(HKEY handle, std::string_view name) {
    const OpenKey& key = Get(handle);
    RequireAccess(key, KEY_QUERY_VALUE);
    // ReadIds puts the user's key first, so for a classes key the user's value hides a machine
    // value of the same name.
    for (KeyId id : ReadIds(key))
      if (auto value = store_.FindValue(id, name)) return std::move(*value);
    Fail(ERROR_FILE_NOT_FOUND);
  }

  void SetValue(HKEY handle, std::string_view name, DWORD type, std::string_view data) {
    const OpenKey& key = Get(handle);
    RequireAccess(key, KEY_SET_VALUE);
    const KeyId id = WriteId(key);
    // Stands after WriteId, which may itself create keys; the value is then the last change of the
    // call.
    store_.LastChange();
    store_.SetValue(id, name, type, data);
  }

  void DeleteValue(HKEY handle, std::string_view name) {
    const OpenKey& key = Get(handle);
    RequireAccess(key, KEY_SET_VALUE);
    bool deleted = false;
    // The store call stands left of the ||, so it also runs for the machine's key when the user's
    // copy is already deleted. With the operands swapped, the second copy would stay.
    for (KeyId id : ReadIds(key)) deleted = store_.DeleteValue(id, name) || deleted;
    if (!deleted) Fail(ERROR_FILE_NOT_FOUND);
  }

  void DeleteKey(HKEY base, std::string_view subKey, std::optional<REGSAM> sam) {
    OpenKey parent = Get(base);
    OpenKey key = SubKey(parent, SplitPath(subKey), SubView(parent, sam));
    std::vector<KeyId> ids = ExistingIds(parent, key);
    // Looks at each copy before removing one: if only the machine's copy of a classes key has
    // subkeys, the user's copy is kept too.
    for (KeyId id : ids)
      if (store_.HasChildren(id)) Fail(ERROR_ACCESS_DENIED);
    for (KeyId id : ids) store_.DeleteTree(id, false);
  }

  void DeleteTree(HKEY base, std::string_view subKey) {
    OpenKey parent = Get(base);
    Path sub = SplitPath(subKey);
    if (sub.empty()) {
      RequireAccess(parent, KEY_SET_VALUE);
      // With true the key itself stays and only its contents go, so the handle remains usable;
      // false, as below, removes the key as well.
      for (KeyId id : ReadIds(parent)) store_.DeleteTree(id, true);
      return;
    }
    OpenKey key = SubKey(parent, sub, parent.view64);
    for (KeyId id : ExistingIds(parent, key)) store_.DeleteTree(id, false);
  }

  std::string SubKeyAt(HKEY handle, DWORD index) {
    const OpenKey& key = Get(handle);
    RequireAccess(key, KEY_ENUMERATE_SUB_KEYS);
    std::vector<KeyId> ids = ReadIds(key);
    // A single stored key lets the store fetch one child by index. Otherwise the merged list is
    // built anew for each index, and it is empty when neither hive has a classes key.
    if (ids.size() == 1) {
      if (auto child = store_.ChildAt(ids.front(), index)) return std::move(child->name);
      Fail(ERROR_NO_MORE_ITEMS);
    }
    auto children = MergedSubKeys(key);
    if (index >= children.size()) Fail(ERROR_NO_MORE_ITEMS);
    return std::move(children[index].name);
  }

  std::vector<StoredValue> Values(HKEY handle) {
    const OpenKey& key = Get(handle);
    RequireAccess(key, KEY_QUERY_VALUE);
    return MergedValues(key);
  }

  // Counts without the right to enumerate, as RegQueryInfoKey needs.
  std::pair<std::vector<StoredKey>, std::vector<StoredValue>> Contents(HKEY handle) {
    const OpenKey& key = Get(handle);
    RequireAccess(key, KEY_QUERY_VALUE);
    return {MergedSubKeys(key), MergedValues(key)};
  }

 private:
  struct ClassesPair {
    std::optional<KeyId> user;
    std::optional<KeyId> machine;
  };

  std::vector<StoredKey> MergedSubKeys(const OpenKey& key) {
    std::vector<KeyId> ids = ReadIds(key);
    if (ids.size() == 1) return store_.Children(ids.front());
    std::map<std::string, StoredKey> merged;  // by fold, the user's first
    // try_emplace keeps an entry that is already there: with "Foo" in the user's hive and "FOO" in
    // the machine's, only "Foo" is listed. The map's order by upper-cased name is the order
    // callers enumerate in.
    for (KeyId id : ids)
      for (auto& child : store_.Children(id))
        merged.try_emplace(AsciiUpperCase(child.name), std::move(child));
    std::vector<StoredKey> children;
    for (auto& [fold, child] : merged) children.push_back(std::move(child));
    return children;
  }

  // Keeps the stored order instead of sorting: the user's values come first, then those of the
  // machine whose names are not taken yet. User {a, b} and machine {B, c} give {a, b, c}.
  std::vector<StoredValue> MergedValues(const OpenKey& key) {
    std::vector<StoredValue> merged;
    for (KeyId id : ReadIds(key))
      for (auto& value : store_.Values(id))
        if (std::none_of(merged.begin(), merged.end(), [&](auto& v) { return SameText(v.name, value.name); }))
          merged.push_back(std::move(value));
    return merged;
  }

  static bool IsPredefined(HKEY handle) {
    return handle == HKEY_CLASSES_ROOT || handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE ||
           handle == HKEY_USERS;
  }

  OpenKey Predefined(HKEY handle) {
    OpenKey key;
    if (handle == HKEY_CLASSES_ROOT) {
      key.classes = true;
    } else if (handle == HKEY_LOCAL_MACHINE) {
      key.id = store_.Root(Hive::LocalMachine);
    } else {
      key.hive = Hive::Users;
      key.id = store_.Root(Hive::Users);
      if (handle == HKEY_CURRENT_USER) {
        // The current user's key is treated as a key one level below HKEY_USERS, so paths built
        // from it begin with the SID and ExistingIds recognizes it as a user's hive by its length
        // of 1.
        key.path = {CurrentUserSid()};
        key.id = UserRoot();
      }
    }
    return key;
  }

  // Predefined keys are made afresh, so the reference stays valid only until the next Get.
  const OpenKey& Get(HKEY handle) {
    if (IsPredefined(handle)) {
      predefined_ = Predefined(handle);
      return predefined_;
    }
    auto it = process_.keys.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == process_.keys.end()) Fail(ERROR_INVALID_HANDLE);
    // This reference survives AddHandle, since an unordered_map does not move its elements when it
    // grows; erasing the handle ends it.
    return it->second;
  }

  // Values rise by 4 from 0x1000, and a closed handle's value is not given out again within a
  // generation.
  HKEY AddHandle(OpenKey key) {
    std::uintptr_t value = process_.next;
    process_.next += 4;
    process_.keys.emplace(value, std::move(key));
    return reinterpret_cast<HKEY>(value);
  }

  KeyId UserRoot() {
    const std::string sid = CurrentUserSid();
    if (auto key = store_.FindChild(store_.Root(Hive::Users), sid)) return *key;
    KeyId id = 0;
    // The first use of HKEY_CURRENT_USER creates the user's key, even in a call that otherwise
    // only reads, hence a write of its own. The lookup is repeated inside so that a key which
    // exists by then is taken instead of created.
    store_.Write([&] {
      auto key = store_.FindChild(store_.Root(Hive::Users), sid);
      id = key ? *key : store_.CreateChild(store_.Root(Hive::Users), sid);
    });
    return id;
  }

  static void RequireAccess(const OpenKey& key, REGSAM rights) {
    // All the rights asked for must be present: a handle opened with KEY_READ (0x20019) has no bit
    // in common with KEY_SET_VALUE (0x0002) and is refused.
    if ((key.access & rights) != rights) Fail(ERROR_ACCESS_DENIED);
  }

  // Below Software the view of the key is settled; only an open that crosses Software takes a new one.
  static bool SubView(const OpenKey& parent, std::optional<REGSAM> sam) {
    // A parent path of at most one name is a hive root, Software itself or a user's key; there the
    // flag decides, and without KEY_WOW64_64KEY the result is the 32-bit view. From
    // Software\Vendor downwards the flag is ignored.
    if (sam && parent.path.size() <= 1) return (*sam & KEY_WOW64_64KEY) != 0;
    return parent.view64;
  }

  // Only describes the key: the path is kept as the caller named it and the id stays 0 until the
  // caller resolves it.
  static OpenKey SubKey(const OpenKey& parent, const Path& sub, bool view64) {
    OpenKey key;
    key.classes = parent.classes;
    key.hive = parent.hive;
    key.path = Join(parent.path, sub);
    key.view64 = view64;
    key.access = parent.access;
    return key;
  }

  // The stored path of a key: the 32-bit view of HKLM\Software is Software\Wow6432Node on 64-bit Windows.
  Path Redirected(Hive hive, const Path& path, bool view64) {
    if (hive != Hive::LocalMachine || view64 || path.empty() || !SameText(path[0], kSoftware)) return path;
    // A path that already names Wow6432Node must not get it twice, and Classes is the same key in
    // both views.
    if (path.size() >= 2 && (SameText(path[1], kWow6432Node) || SameText(path[1], kClasses))) return path;
    if (!WindowsIs64Bit()) return path;
    Path redirected = path;
    // Goes in right after the first name: {Software, Vendor} becomes {Software, Wow6432Node,
    // Vendor}, and Software alone becomes {Software, Wow6432Node}.
    redirected.insert(redirected.begin() + 1, std::string(kWow6432Node));
    return redirected;
  }

  bool WindowsIs64Bit() {
    std::uint64_t version = store_.DataVersion();
    // The answer is kept for as long as the store's data version stays the same, so a changed
    // environment value is noticed without a lookup on each path.
    if (process_.bitnessVersion != version) {
      // Holds when the environment key or the value is missing, or when the value is not a string.
      process_.is64Bit = true;
      // Walks the stored path as it stands, without Redirected, which itself depends on this
      // answer.
      auto environment = Walk(store_.Root(Hive::LocalMachine), SplitPath(kSystemEnvironmentKey), 0);
      if (environment)
        if (auto value = store_.FindValue(*environment, "PROCESSOR_ARCHITECTURE"))
          if (value->type == REG_SZ || value->type == REG_EXPAND_SZ)
            process_.is64Bit = IsArchitecture64Bit(ProcessorArchitectureFromName(RegDataString(value->data)));
      process_.bitnessVersion = version;
    }
    return process_.is64Bit;
  }

  // Follows path from index begin and gives up at the first missing name. With begin equal to the
  // path's size it returns from itself, which is how an empty subkey reopens the handle's own key.
  std::optional<KeyId> Walk(KeyId from, const Path& path, std::size_t begin) {
    KeyId id = from;
    for (std::size_t i = begin; i < path.size(); ++i) {
      auto child = store_.FindChild(id, path[i]);
      if (!child) return std::nullopt;
      id = *child;
    }
    return id;
  }

  void RequireLive(const OpenKey& key) {
    if (!key.classes && !store_.KeyExists(key.id)) Fail(ERROR_KEY_DELETED);
    // The merged classes root has an empty path and counts as live even when neither hive has a
    // classes key.
    if (key.classes && !key.path.empty()) {
      auto pair = FindClasses(key.path);
      if (!pair.user && !pair.machine) Fail(ERROR_KEY_DELETED);
    }
  }

  // Where a stored key's walk starts: at the parent when the key lies below the parent's stored path.
  struct Start {
    KeyId from;
    Path path;
    // Index in path of the first name still to be looked up below from.
    std::size_t begin;
  };
  // Compares stored paths, because redirection can move a child away from its parent. For a 32-bit
  // handle to Software\Vendor, the subkey App gives Software\Wow6432Node\Vendor\App, and the walk
  // starts at the parent with begin 3. For a 32-bit handle to Software, the subkey Classes gives
  // Software\Classes, which does not lie below Software\Wow6432Node, so the walk starts at the
  // hive's root with begin 0.
  Start StartOf(const OpenKey& parent, const OpenKey& key) {
    Path path = Redirected(key.hive, key.path, key.view64);
    Path parentPath = Redirected(parent.hive, parent.path, parent.view64);
    if (StartsWithPath(path, parentPath)) return {parent.id, std::move(path), parentPath.size()};
    return {store_.Root(key.hive), std::move(path), 0};
  }

  std::optional<KeyId> Find(const OpenKey& parent, const OpenKey& key) {
    RequireLive(parent);
    Start start = StartOf(parent, key);
    return Walk(start.from, start.path, start.begin);
  }

  KeyId CreatePhysical(const OpenKey& parent, const OpenKey& key, bool& created) {
    Start start = StartOf(parent, key);
    KeyId id = start.from;
    for (std::size_t i = start.begin; i < start.path.size(); ++i) {
      if (auto child = store_.FindChild(id, start.path[i])) {
        id = *child;
        continue;
      }
      // Asked only once a name is missing, so a handle without this right can still open existing
      // keys through RegCreateKeyEx.
      RequireAccess(parent, KEY_CREATE_SUB_KEY);
      created = true;
      return CreateRest(id, start.path, i);
    }
    return id;
  }

  // The classes key of a hive: Software\Classes of the machine, or of the current user below HKEY_USERS.
  std::optional<KeyId> ClassesRoot(Hive hive) {
    std::optional<KeyId> id = store_.Root(hive);
    // Looks the user's key up without creating it, unlike UserRoot. A step that finds nothing
    // leaves id empty, and the steps after it are skipped.
    if (hive == Hive::Users) id = store_.FindChild(*id, CurrentUserSid());
    if (id) id = store_.FindChild(*id, kSoftware);
    if (id) id = store_.FindChild(*id, kClasses);
    return id;
  }

  // How much of a path exists below a hive's classes key: depth counts the names found (-1 when the hive
  // has no classes key), id is the deepest key reached.
  struct Reach {
    int depth = -1;
    KeyId id = 0;
    // Also false for an empty path when depth is -1, so a hive without a classes key never passes
    // as holding the classes root.
    bool Whole(const Path& path) const { return depth == static_cast<int>(path.size()); }
  };
  Reach ReachClasses(Hive hive, const Path& path) {
    Reach reach;
    auto root = ClassesRoot(hive);
    if (!root) return reach;
    reach = {0, *root};
    for (const auto& name : path) {
      auto child = store_.FindChild(reach.id, name);
      if (!child) break;
      reach = {reach.depth + 1, *child};
    }
    return reach;
  }

  // Searches the two hives independently; either id may be empty, and each caller decides what it
  // means when both are.
  ClassesPair FindClasses(const Path& path) {
    ClassesPair pair;
    if (Reach user = ReachClasses(Hive::Users, path); user.Whole(path)) pair.user = user.id;
    if (Reach machine = ReachClasses(Hive::LocalMachine, path); machine.Whole(path)) pair.machine = machine.id;
    return pair;
  }

  // Makes the keys of path from begin on below id, the last of them as the call's last change.
  KeyId CreateRest(KeyId id, const Path& path, std::size_t begin) {
    for (std::size_t i = begin; i < path.size(); ++i) {
      // Has to come directly before the final CreateChild. Callers pass a begin below the path's
      // size, so at least one key is created.
      if (i + 1 == path.size()) store_.LastChange();
      id = store_.CreateChild(id, path[i]);
    }
    return id;
  }

  // Starts at the hive's root and takes over the keys that exist. It announces no last change, so
  // WriteId can use it before SetValue makes its own.
  KeyId CreateAlong(Hive hive, const Path& path) {
    KeyId id = store_.Root(hive);
    for (const auto& name : path) {
      auto child = store_.FindChild(id, name);
      id = child ? *child : store_.CreateChild(id, name);
    }
    return id;
  }

  // The full path from the hive's root: for .txt it is Software\Classes\.txt in the machine's hive
  // and SID\Software\Classes\.txt below HKEY_USERS. It needs no Redirected, as Classes is not
  // split by view.
  Path ClassesPath(Hive hive, const Path& path) {
    Path full{std::string(kSoftware), std::string(kClasses)};
    if (hive == Hive::Users) full.insert(full.begin(), CurrentUserSid());
    return Join(full, path);
  }

  // The missing keys of a classes path, the last of them as the call's last change; a hive that has no
  // classes key yet gets it first.
  KeyId CreateClassesKey(Hive hive, Reach reach, const Path& path) {
    // The depth doubles as the index of the first missing name: depth 1 for {.txt, shell} creates
    // shell below .txt.
    if (reach.depth >= 0) return CreateRest(reach.id, path, static_cast<std::size_t>(reach.depth));
    // CreateClasses picks the user's hive only when its depth exceeds the machine's, so it is at
    // least 0 there; a missing classes key is thus created only for the machine.
    return CreateAlong(hive, ClassesPath(hive, path));
  }

  // New classes keys go below the machine's key unless their nearest existing ancestor is the user's only.
  bool CreateClasses(const OpenKey& parent, const Path& path) {
    // For the path a\b\c, a user's depth of 2 against a machine's depth of 1 creates c in the
    // user's hive. With depth 1 in both, b and c are created in the machine's.
    const Reach user = ReachClasses(Hive::Users, path);
    const Reach machine = ReachClasses(Hive::LocalMachine, path);
    // A key found whole in either hive counts as existing, and then no right to create is needed.
    if (user.Whole(path) || machine.Whole(path)) return false;
    RequireAccess(parent, KEY_CREATE_SUB_KEY);
    // The nearest ancestor is the deeper of the two reaches; at equal depth both hives hold it.
    if (user.depth > machine.depth)
      CreateClassesKey(Hive::Users, user, path);
    else
      CreateClassesKey(Hive::LocalMachine, machine, path);
    return true;
  }

  // The stored keys a read looks in, the user's first.
  std::vector<KeyId> ReadIds(const OpenKey& key) {
    if (!key.classes) {
      RequireLive(key);
      return {key.id};
    }
    auto pair = FindClasses(key.path);
    // After this test the list can be empty only for the classes root itself, while any other
    // classes key without a copy is reported as deleted.
    if (!key.path.empty() && !pair.user && !pair.machine) Fail(ERROR_KEY_DELETED);
    std::vector<KeyId> ids;
    if (pair.user) ids.push_back(*pair.user);
    if (pair.machine) ids.push_back(*pair.machine);
    return ids;
  }

  KeyId WriteId(const OpenKey& key) {
    std::vector<KeyId> ids = ReadIds(key);
    if (!ids.empty()) return ids.front();
    // Reached only for HKEY_CLASSES_ROOT when neither hive has a classes key, so this creates the
    // machine's Software\Classes to hold the value.
    return CreateAlong(Hive::LocalMachine, ClassesPath(Hive::LocalMachine, key.path));
  }

  // The stored keys a deletion removes; hive roots and users' hives cannot be deleted.
  std::vector<KeyId> ExistingIds(const OpenKey& parent, const OpenKey& key) {
    if (key.classes) {
      RequireLive(parent);
      if (key.path.empty()) Fail(ERROR_ACCESS_DENIED);
      auto pair = FindClasses(key.path);
      std::vector<KeyId> ids;
      if (pair.user) ids.push_back(*pair.user);
      if (pair.machine) ids.push_back(*pair.machine);
      if (ids.empty()) Fail(ERROR_FILE_NOT_FOUND);
      return ids;
    }
    auto id = Find(parent, key);
    if (!id) Fail(ERROR_FILE_NOT_FOUND);
    // Refuses a hive's root, whose path is empty, and a key directly below HKEY_USERS. It comes
    // after the lookup, so a missing user's key is reported as not found instead of denied.
    if (key.path.empty() || (key.hive == Hive::Users && key.path.size() == 1)) Fail(ERROR_ACCESS_DENIED);
    return {*id};
  }

  RegistryStore& store_;
  ProcessKeys& process_;
  OpenKey predefined_;
};

// Flush: outside any transaction, since the store is written into its file only between them.
enum class Mode { Read, Write, Flush };

// What was wrong with the store when the thread's last call failed for it. A plain buffer: a
// thread-local with a destructor would keep a library that links this loaded until its thread ends.
thread_local char lastStoreFailure[512];

// Runs one API call under the registry lock, in one transaction of the store.
template <class Work>
LONG Call(Mode mode, Work&& work) {
  // Cleared before anything else, so a call that succeeds or fails with an ordinary code leaves no
  // text from an earlier one.
  lastStoreFailure[0] = '\0';
  try {
    // Opened inside the try, so a store that cannot be opened also ends as a return code. Declared
    // before keys, the session outlives the object that refers to its store.
    auto session = RegistryStore::Open();
    Keys keys(session);
    if (mode == Mode::Write)
      session.store.Write([&] { work(keys); });
    else if (mode == Mode::Read)
      session.store.Read([&] { work(keys); });
    else
      work(keys);
    return ERROR_SUCCESS;
  } catch (const Failure& failure) {
    return failure.code;
  } catch (const RegistryStoreError& error) {
    // Longer texts are cut to 511 characters plus the terminator.
    std::snprintf(lastStoreFailure, sizeof lastStoreFailure, "%s", error.what());
    return static_cast<LONG>(error.Code());
  }
}

// Copies data into a caller's buffer as RegQueryValueEx does.
LONG CopyOut(const StoredValue& value, DWORD* type, BYTE* data, DWORD* dataSize) {
  if (type) *type = value.type;
  // Without a size pointer the caller can ask only for the type; a buffer of unknown size is
  // refused.
  if (!dataSize) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  const DWORD size = static_cast<DWORD>(value.data.size());
  // Read before *dataSize is overwritten with the true size. For 10 bytes of data and room for 4,
  // the caller gets ERROR_MORE_DATA, the size 10 and an untouched buffer.
  const DWORD room = *dataSize;
  *dataSize = size;
  if (!data) return ERROR_SUCCESS;
  if (room < size) return ERROR_MORE_DATA;
  std::copy(value.data.begin(), value.data.end(), reinterpret_cast<char*>(data));
  return ERROR_SUCCESS;
}

}  // namespace

std::string RegistryStoreFailure() { return lastStoreFailure; }

std::string CurrentUserSid() { return UserSid(MachineRoot::UserName()); }

std::string UserSid(std::string_view userName) {
  // Gives "bob" and "BOB" the same SID, as names differing only in ASCII case mean the same
  // account.
  const std::string user = AsciiUpperCase(userName);
  const std::uint64_t first = Fnv1a(user);
  const std::uint64_t second = Fnv1a(user + "\\");
  // Two hashes supply three 32-bit numbers: the low and high half of the first, then the low half
  // of the second. A first hash of 0x1111111122222222 gives "S-1-5-21-572662306-286331153-",
  // followed by the third number and "-1001".
  return "S-1-5-21-" + std::to_string(first & 0xFFFFFFFF) + "-" + std::to_string(first >> 32) + "-" +
         std::to_string(second & 0xFFFFFFFF) + "-1001";
}

LONG RegOpenKeyEx(HKEY key, std::string_view subKey, DWORD, REGSAM sam, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  // *result is assigned only after Open returns, so a Failure leaves the caller's handle as it
  // was.
  return Call(Mode::Read, [&](Keys& keys) { *result = keys.Open(key, subKey, sam); });
}

LONG RegCreateKeyEx(HKEY key, std::string_view subKey, DWORD, REGSAM sam, HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  return Call(Mode::Write, [&](Keys& keys) { *result = keys.Create(key, subKey, sam, disposition); });
}

LONG RegFlushKey(HKEY key) {
  return Call(Mode::Flush, [&](Keys& keys) {
    // Tests the handle alone; one whose key has been deleted still passes, since the flush
    // concerns the whole store.
    keys.Validate(key);
    keys.Flush();
  });
}

LONG RegCloseKey(HKEY key) {
  return Call(Mode::Read, [&](Keys& keys) { keys.Close(key); });
}

LONG RegQueryValueEx(HKEY key, std::string_view valueName, DWORD* type, BYTE* data, DWORD* dataSize) {
  // Holds CopyOut's code apart from Call's: a buffer that is too small is no Failure, and the
  // lambda ends normally with type and size filled in. A failure of the call itself takes
  // precedence.
  LONG result = ERROR_SUCCESS;
  LONG status = Call(Mode::Read, [&](Keys& keys) {
    result = CopyOut(keys.QueryValue(key, valueName), type, data, dataSize);
  });
  return status != ERROR_SUCCESS ? status : result;
}

LONG RegSetValueEx(HKEY key, std::string_view valueName, DWORD type, const BYTE* data, DWORD dataSize) {
  if (!data && dataSize != 0) return ERROR_INVALID_PARAMETER;
  // Null data with size 0 is allowed and stores an empty value.
  std::string_view bytes(reinterpret_cast<const char*>(data), data ? dataSize : 0);
  return Call(Mode::Write, [&](Keys& keys) { keys.SetValue(key, valueName, type, bytes); });
}

LONG RegDeleteValue(HKEY key, std::string_view valueName) {
  return Call(Mode::Write, [&](Keys& keys) { keys.DeleteValue(key, valueName); });
}

LONG RegDeleteKey(HKEY key, std::string_view subKey) {
  // Without a sam, SubView falls back to the view of the parent handle.
  return Call(Mode::Write, [&](Keys& keys) { keys.DeleteKey(key, subKey, std::nullopt); });
}

LONG RegDeleteKeyEx(HKEY key, std::string_view subKey, REGSAM sam, DWORD) {
  // Here sam only selects the view, and only where SubView still lets a flag decide; it is not
  // used as an access mask.
  return Call(Mode::Write, [&](Keys& keys) { keys.DeleteKey(key, subKey, sam); });
}

LONG RegDeleteTree(HKEY key, std::string_view subKey) {
  return Call(Mode::Write, [&](Keys& keys) { keys.DeleteTree(key, subKey); });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, std::string& name) {
  return Call(Mode::Read, [&](Keys& keys) { name = keys.SubKeyAt(key, index); });
}

LONG RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type, BYTE* data, DWORD* dataSize) {
  LONG result = ERROR_SUCCESS;
  LONG status = Call(Mode::Read, [&](Keys& keys) {
    auto values = keys.Values(key);
    if (index >= values.size()) Fail(ERROR_NO_MORE_ITEMS);
    // Set before the copy, so the caller learns the name even when the data does not fit.
    name = values[index].name;
    result = CopyOut(values[index], type, data, dataSize);
  });
  return status != ERROR_SUCCESS ? status : result;
}

LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* values, DWORD* maxValueNameLen,
                     DWORD* maxValueLen) {
  return Call(Mode::Read, [&](Keys& keys) {
    // Both lists come from one transaction, so the counts and maxima describe the same state; for
    // a classes key they cover the merged contents.
    auto [children, stored] = keys.Contents(key);
    // Remain 0 for a key without subkeys or values.
    DWORD longestKey = 0, longestName = 0, largestData = 0;
    for (const auto& child : children) longestKey = std::max<DWORD>(longestKey, Utf16Length(child.name));
    for (const auto& value : stored) {
      longestName = std::max<DWORD>(longestName, Utf16Length(value.name));
      largestData = std::max<DWORD>(largestData, value.data.size());
    }
    if (subKeys) *subKeys = static_cast<DWORD>(children.size());
    if (maxSubKeyLen) *maxSubKeyLen = longestKey;
    if (values) *values = static_cast<DWORD>(stored.size());
    if (maxValueNameLen) *maxValueNameLen = longestName;
    if (maxValueLen) *maxValueLen = largestData;
  });
}

}  // namespace win
