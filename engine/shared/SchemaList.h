#pragma once
// The product description's own lists: owning lists (TSchemaObjectList, and TSchemaValueList for the many
// small records) for the objects a description holds, and a referring one (TSchemaList) for the cross
// references between them.
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/text/Text.h"

namespace quenor::engine {

template <typename T, typename Holder>
class TCustomSchemaList {
 public:
  // Walks the items as plain pointers, whatever the list holds them as.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T**;
    using reference = T*;
    explicit const_iterator(typename std::vector<Holder>::const_iterator it) : it_(it) {}
    T* operator*() const { return Raw(*it_); }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    const_iterator operator++(int) {
      auto old = *this;
      ++it_;
      return old;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    typename std::vector<Holder>::const_iterator it_;
  };

  TCustomSchemaList() = default;
  TCustomSchemaList(const TCustomSchemaList&) = delete;
  TCustomSchemaList& operator=(const TCustomSchemaList&) = delete;
  virtual ~TCustomSchemaList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  T* GetItems(int index) const { return Raw(FItems[CheckedIndex(index)]); }
  T* operator[](int index) const { return GetItems(index); }
  const_iterator begin() const { return const_iterator(FItems.begin()); }
  const_iterator end() const { return const_iterator(FItems.end()); }

  // Duplicates are allowed.
  T* Add(Holder item) {
    FItems.push_back(std::move(item));
    return Raw(FItems.back());
  }
  void Delete(int index) { FItems.erase(FItems.begin() + CheckedIndex(index)); }
  // The index the object had, or -1 when it is not in the list.
  int Remove(const T* item) {
    auto found = std::find_if(FItems.begin(), FItems.end(), [item](const Holder& h) { return Raw(h) == item; });
    if (found == FItems.end()) return -1;
    int index = static_cast<int>(found - FItems.begin());
    FItems.erase(found);
    return index;
  }
  void Clear() { FItems.clear(); }
  void Reserve(std::size_t count) { FItems.reserve(count); }
  // In place and not stable; compare gives a negative, zero or positive result.
  void Sort(const std::function<int(const T*, const T*)>& compare) {
    std::sort(FItems.begin(), FItems.end(),
              [&compare](const Holder& a, const Holder& b) { return compare(Raw(a), Raw(b)) < 0; });
  }

 protected:
  // The first item whose key equals the wanted one with ASCII letters folded; none when absent.
  template <typename KeyOf>
  T* FindFirst(std::string_view key, KeyOf keyOf) const {
    for (const auto& item : FItems)
      if (win::SameText(keyOf(*Raw(item)), key)) return Raw(item);
    return nullptr;
  }

 private:
  static T* Raw(const std::unique_ptr<T>& item) { return item.get(); }
  static T* Raw(T* item) { return item; }
  // Items held by value belong to the list as much as those it holds by pointer.
  static T* Raw(const T& item) { return const_cast<T*>(&item); }
  std::size_t CheckedIndex(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("Argument out of range");
    return static_cast<std::size_t>(index);
  }

  std::vector<Holder> FItems;
};

// Owns its items: an item is destroyed when it is deleted, removed or cleared, and with the list.
template <typename T>
class TSchemaObjectList : public TCustomSchemaList<T, std::unique_ptr<T>> {};

// Owns its items and keeps them side by side, without an allocation each; adding may move them, so a
// pointer taken before an Add does not survive it.
template <typename T>
class TSchemaValueList : public TCustomSchemaList<T, T> {};

// Only refers to its items.
template <typename T>
class TSchemaList : public TCustomSchemaList<T, T*> {};

// A list of items keyed by their Name().
template <typename List>
class TNamedSchemaList : public List {
 public:
  auto FindByName(std::string_view name) const {
    return this->FindFirst(name, [](const auto& item) -> const std::string& { return item.Name(); });
  }
};

}  // namespace quenor::engine
