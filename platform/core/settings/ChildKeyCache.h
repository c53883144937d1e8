#pragma once
// What the store's lookups of child keys found, kept while this connection holds the write transaction:
// no other process can change the keys then, so only our own creations, deletions and undos matter.
// Misses are kept too, since bulk work asks again and again for keys that are not there.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace win {

using KeyId = std::int64_t;

struct StoredKey {
  KeyId id = 0;
  std::string name;
};

class ChildKeyCache {
 public:
  // Null when the lookup was never made; otherwise what it found (an empty optional for no key).
  const std::optional<StoredKey>* Find(KeyId parent, const std::string& fold) const {
    auto it = children_.find(Name{parent, fold});
    return it == children_.end() ? nullptr : &it->second;
  }

  void Remember(KeyId parent, std::string fold, std::optional<StoredKey> child) {
    children_.insert_or_assign(Name{parent, std::move(fold)}, std::move(child));
  }

  // After a deletion or an undo: ids may have gone, or come back for other keys.
  void Clear() { children_.clear(); }

 private:
  struct Name {
    KeyId parent;
    std::string fold;
    bool operator==(const Name&) const = default;
  };
  struct NameHash {
    std::size_t operator()(const Name& name) const {
      return std::hash<std::string_view>()(name.fold) ^ (std::hash<KeyId>()(name.parent) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<Name, std::optional<StoredKey>, NameHash> children_;
};

}  // namespace win
