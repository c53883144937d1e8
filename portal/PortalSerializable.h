#pragma once
// The shape every portal wire class shares. A class keeps its fields in a field table (written and
// read in table order, after its parent's) and answers its interface through a face: a small template
// that maps the interface's setters and getters onto the fields. A class that only adds an interface
// to its parent's fields (TPRT_Result over TPRT_ResultData) inherits the data class, so a copy from it
// into a descendant carries the shared fields, while a copy into a class of another kind carries none.
// Every class defines its constructor and destructor in its own source: its virtual functions (the face,
// the table walks) are compiled there once, not again in every source that makes one.
#include <string>
#include <string_view>
#include <vector>

#include "portal/PortalObjectsInterfaces.h"
#include "webservices/serialization/WireClass.h"

namespace quenor::portal {

class TPortalSerializable : public ws::TWireClass<TPortalSerializable> {
 public:
  static constexpr std::string_view ClassName = "TPortalSerializable";
  TPortalSerializable();
  ~TPortalSerializable() override;
  static const ws::TWireFields<TPortalSerializable>& Fields();
};

// IPortalObject over the class D, with Face implementing D's own interface.
template <class D, class Face>
class TPortalInterfaced : public rt::TInterfacedObject<Face> {
 public:
  rt::ComPtr<IPortalObject> Clone() override {
    auto copy = rt::CreateInterfaced<D>();
    wire().AssignTo(*copy);
    return copy;
  }
  void AssignTo(IPortalObject* Dest) override {
    if (Dest) wire().AssignTo(*Dest->GetObject());
  }
  ws::TSerializable* GetObject() override { return &self(); }
  std::string GetClassName() override { return std::string(D::ClassName); }

 private:
  D& self() { return static_cast<D&>(*this); }
  const ws::TWireObject& wire() { return self(); }
};

template <class D, class I>
class TPortalFace : public I {
 protected:
  D& d() { return static_cast<D&>(*this); }
};

// An interface list of wire objects, one reference on each item.
template <class Item>
using TPortalList = std::vector<rt::ComPtr<Item>>;

// Raises the list's index error for an index outside the list.
void CheckPortalListIndex(int Index, std::size_t Count);

namespace portal_detail {

template <class Item>
rt::ComPtr<Item> At(const TPortalList<Item>& List, int Index) {
  CheckPortalListIndex(Index, List.size());
  return List[static_cast<std::size_t>(Index)];
}

template <class Item>
void DeleteAt(TPortalList<Item>& List, int Index) {
  CheckPortalListIndex(Index, List.size());
  List.erase(List.begin() + Index);
}

}  // namespace portal_detail

// A list field: written as an encoded array of the items' objects, read by appending one new
// ItemClass object per child element (the list is not emptied first), copied by cloning every item.
template <class ItemClass, class C, class Item>
ws::TWireField<C> PortalList(TPortalList<Item> C::*Member, std::string_view Element, std::string_view WireType) {
  return ws::wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, ws::TSerializer& s, std::string_view n) {
        ws::TSerializableList items(ws::ClassOf<ItemClass>());
        for (const auto& record : o.*Member)
          if (record) items.Add(*record->GetObject());
        s.WriteEncodedArray(n, items);
      },
      [=](C& o, ws::TSerializer& s, std::string_view n) {
        ws::TSerializableList items(ws::ClassOf<ItemClass>());
        s.ReadEncodedArray(n, items);
        for (auto& object : items.TakeAll()) {
          // A new item carries the one reference its creation counted; the list adopts it.
          auto* item = static_cast<ItemClass*>(object.release());
          (o.*Member).push_back(rt::ComPtr<Item>::Attach(item));
        }
      },
      [=](const C& from, C& to) {
        (to.*Member).clear();
        for (const auto& record : from.*Member)
          if (record) (to.*Member).push_back(record->Clone().template Cast<Item>());
      });
}

// A field read from the reply but never sent.
template <class C>
ws::TWireField<C> ReadOnly(ws::TWireField<C> Field) {
  Field.Write = [](const C&, ws::TSerializer&, std::string_view) {};
  return Field;
}

}  // namespace quenor::portal
