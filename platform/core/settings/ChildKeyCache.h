#pragma once
// What the store's lookups of child keys found, kept while this connection holds the write transaction:
// no other process can change the keys then, so only our own creations, deletions and undos matter.
// Misses are kept too, since bulk work asks again and again for keys that are not there, and a key made
// in the transaction is known to have no children but those made after it.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace win {

using KeyId = std::int64_t;

struct StoredKey {
  KeyId id = 0;
  std::string name;
};

class ChildKeyCache {
 public:
  // Null when the lookup was never made; otherwise what it found (an empty optional for no key).
  const std::optional<KeyId>* Find(KeyId parent, const std::string& fold) const {
    static const std::optional<KeyId> kNone;
    auto children = parents_.find(parent);
    if (children == parents_.end()) return nullptr;
    auto it = children->second.byFold.find(fold);
    if (it != children->second.byFold.end()) return &it->second;
    return children->second.complete ? &kNone : nullptr;
  }

  void Remember(KeyId parent, std::string fold, std::optional<KeyId> child) {
    if (child) names_.insert_or_assign(*child, Name{parent, fold});
    parents_[parent].byFold.insert_or_assign(std::move(fold), child);
  }

  void RememberMade(KeyId parent, std::string fold, KeyId child) {
    Remember(parent, std::move(fold), child);
    parents_[child].complete = true;
  }

  // After the keys of tree (its root first) were deleted, the root too unless keepRoot. The keys' ids
  // come from AUTOINCREMENT, which hands a deleted id out again only after an undo, so nothing else can
  // have become wrong.
  void ForgetTree(const std::vector<KeyId>& tree, bool keepRoot) {
    for (std::size_t i = keepRoot ? 1 : 0; i < tree.size(); ++i) {
      if (auto name = names_.find(tree[i]); name != names_.end()) {
        if (auto parent = parents_.find(name->second.parent); parent != parents_.end())
          parent->second.byFold.insert_or_assign(name->second.fold, std::nullopt);
        names_.erase(name);
      }
      parents_.erase(tree[i]);
    }
    if (keepRoot && !tree.empty()) parents_[tree.front()] = Children{{}, true};
  }

  // After an undo: ids may have come back, or been handed out again for other keys.
  void Clear() {
    parents_.clear();
    names_.clear();
  }

 private:
  struct Children {
    std::unordered_map<std::string, std::optional<KeyId>> byFold;
    // Every child is in byFold: the key was made, or emptied, in this transaction.
    bool complete = false;
  };
  struct Name {
    KeyId parent;
    std::string fold;
  };
  // By parent, so that a deletion forgets what lay below a key without looking at the rest.
  std::unordered_map<KeyId, Children> parents_;
  // Where each key found or made is remembered, so that its deletion turns that into a miss.
  std::unordered_map<KeyId, Name> names_;
};

}  // namespace win
