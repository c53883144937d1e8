#pragma once
// Collections that the engine's threads share, each with its own lock. Apart from TryDequeue they do
// not lock by themselves: every user holds Lock() around its access. The locks are re-entrant, as the
// critical sections they stand for.
#include <memory>
#include <mutex>
#include <queue>
#include <unordered_map>

#include "engine/schema/ProductExtension.h"

namespace quenor::engine {

class TLockable {
 public:
  std::recursive_mutex& Lock() const { return FLock; }

 private:
  mutable std::recursive_mutex FLock;
};

template <typename TKey, typename TValue, typename Hash = std::hash<TKey>, typename Equal = std::equal_to<TKey>>
class TLockDictionary : public std::unordered_map<TKey, TValue, Hash, Equal>, public TLockable {};

// Owns its values.
template <typename TKey, typename TValue, typename Hash = std::hash<TKey>, typename Equal = std::equal_to<TKey>>
class TLockObjectDictionary : public std::unordered_map<TKey, std::unique_ptr<TValue>, Hash, Equal>,
                              public TLockable {};

template <typename T>
class TLockQueue : public std::queue<T>, public TLockable {
 public:
  // Under the lock: the oldest item and true, or an empty value and false when the queue is empty.
  bool TryDequeue(T& value) {
    std::lock_guard guard(Lock());
    if (this->empty()) {
      value = T{};
      return false;
    }
    value = std::move(this->front());
    this->pop();
    return true;
  }
};

class TLockProductExtensions : public TProductExtensions, public TLockable {};

}  // namespace quenor::engine
