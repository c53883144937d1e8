/*
 * Implements the root of the serialisable object tree and the list that holds such objects. An
 * object's fields pass through one virtual pair, Serialize and DeSerialize, and GetNames, GetData
 * and SetData drive that pair with different serializers. Class references form a parent chain
 * that ends at the root, and the list uses one to create its items. A list entry pairs a pointer
 * used for access with an owner that is empty for borrowed items.
 */
#include "webservices/serialization/Serializable.h"

#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"
#include "webservices/serialization/DataSerializer.h"
#include "webservices/serialization/NameGenerator.h"

namespace ws {

// Comparing addresses is enough because ClassOf keeps one static info per class. The walk ends at
// the root's null parent, so a null base gives false.
bool TSerializableClassInfo::InheritsFrom(TSerializableClass base) const {
  for (TSerializableClass cls = this; cls; cls = cls->ClassParent())
    if (cls == base) return true;
  return false;
}

std::unique_ptr<TSerializable> TSerializableClassInfo::Create() const { return factory_(); }

template <>
TSerializableClass ClassOf<TSerializable>() {
  static const TSerializableClassInfo info(TSerializable::ClassName, nullptr,
                                           [] { return std::make_unique<TSerializable>(); });
  return &info;
}

void RaiseListIndexError(int Index) {
  throw rt::Exception(rt::Format("List index out of bounds (%d)", {Index}));
}

TSerializable::~TSerializable() {
  // Virtual calls made by the handler reach TSerializable's own versions. The handler must not
  // throw, since an exception leaving this destructor ends the program.
  if (OnDestroy) OnDestroy(*this);
}

TSerializableClass TSerializable::ClassType() const { return ClassOf<TSerializable>(); }

void TSerializable::Serialize(TSerializer&) const {}

void TSerializable::DeSerialize(TSerializer&) {}

std::string TSerializable::TagName() const { return "XML" + std::string(ClassType()->ClassName()); }

std::vector<std::string> TSerializable::GetNames() const {
  std::vector<std::string> names;
  TNameGenerator generator(names);
  Serialize(generator);
  return names;
}

std::vector<std::string> TSerializable::GetData() const {
  std::vector<std::string> data;
  TDataSerializer serializer(data);
  Serialize(serializer);
  return data;
}

void TSerializable::SetData(const std::vector<std::string>& Data) {
  // The serializer takes a vector it can change, so it works on a copy and Data stays as given.
  std::vector<std::string> copy = Data;
  TDataSerializer serializer(copy);
  DeSerialize(serializer);
}

TSerializableList::~TSerializableList() { Clear(); }

void TSerializableList::Clear() {
  // Index 0 upwards, and taken out of the list first, so an item's destruction never sees a
  // half-emptied list.
  std::vector<Entry> items = std::move(fItems);
  fItems.clear();
  for (auto& entry : items) entry.Owned.reset();
}

TSerializable* TSerializableList::AddNewItem() {
  if (!MemberClass) return nullptr;
  auto item = MemberClass->Create();
  if (!item) return nullptr;
  TSerializable* added = item.get();
  Add(std::move(item));
  return added;
}

std::unique_ptr<TSerializable> TSerializableList::Delete(int Index) {
  CheckIndex(Index, Count());
  // Ownership moves out before the erase, which would otherwise free the item. A borrowed item
  // gives a null result.
  auto owned = std::move(fItems[Index].Owned);
  fItems.erase(fItems.begin() + Index);
  return owned;
}

std::vector<std::unique_ptr<TSerializable>> TSerializableList::TakeAll() {
  std::vector<std::unique_ptr<TSerializable>> owned;
  owned.reserve(fItems.size());
  // Borrowed entries are dropped without being returned, so the result can be shorter than Count
  // was.
  for (auto& entry : fItems)
    if (entry.Owned) owned.push_back(std::move(entry.Owned));
  fItems.clear();
  return owned;
}

void TSerializableList::SerializeItem(std::string_view, int Index, TSerializer& Serializer) const {
  Items(Index).Serialize(Serializer);
}

void TSerializableList::DeSerializeItem(std::string_view, int Index, TSerializer& Serializer) {
  Items(Index).DeSerialize(Serializer);
}

// Item must not be null, since Items dereferences the stored pointer.
int TSerializableList::Add(std::unique_ptr<TSerializable> Item) {
  TSerializable* item = Item.get();
  fItems.push_back({item, std::move(Item)});
  return Count() - 1;
}

int TSerializableList::Add(TSerializable& Item) {
  fItems.push_back({&Item, nullptr});
  return Count() - 1;
}

int TSerializableList::Remove(const TSerializable& Item) {
  for (int i = 0; i < Count(); ++i) {
    if (fItems[i].Item == &Item) {
      // The returned owner is dropped here, which frees an owned item; a borrowed one lives on.
      Delete(i);
      return i;
    }
  }
  return -1;
}

void TSerializableList::Insert(int Index, std::unique_ptr<TSerializable> Item) {
  // The limit is one higher than for access: with 3 entries, index 3 is valid and appends.
  CheckIndex(Index, Count() + 1);
  TSerializable* item = Item.get();
  fItems.insert(fItems.begin() + Index, Entry{item, std::move(Item)});
}

void TSerializableList::Insert(int Index, TSerializable& Item) {
  CheckIndex(Index, Count() + 1);
  fItems.insert(fItems.begin() + Index, Entry{&Item, nullptr});
}

TSerializable& TSerializableList::Items(int Index) const {
  CheckIndex(Index, Count());
  return *fItems[Index].Item;
}

void TSerializableList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index >= Limit) RaiseListIndexError(Index);
}

}  // namespace ws
