#pragma once
// The shape of every generated wire class: a class lists its fields once, in wire order, in a table of
// (member, element name, wire type); writing, reading, Assign and Clone all walk that table. A row may
// be read only, written only, constant or not copied; a step no field kind describes is a hook row
// (WireHook) in its place. Members may be held directly, by pointer or by interface reference.
//
//   class TFoo : public TWireClass<TFoo> {
//    public:
//     static constexpr std::string_view ClassName = "TFoo";
//     static const TWireFields<TFoo>& Fields();
//     std::string Name{NilString};
//   };
//   const TWireFields<TFoo>& TFoo::Fields() {
//     static const TWireFields<TFoo> fields{WireString(&TFoo::Name, "Name")};
//     return fields;
//   }
//
// Field defaults are the members' own initialisers (the nil values where a field starts as nil).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/host/Interfaces.h"
#include "webservices/serialization/Serializer.h"
#include "webservices/serialization/WireStep.h"

namespace ws {

// The root of the wire classes: what lets a list copy items whose class it knows only at run time.
class TWireObject : public Serializable<TWireObject> {
 public:
  static constexpr std::string_view ClassName = "TWireObject";
  // Copies every field into Target when Target is of this object's class (or descends from it);
  // otherwise nothing happens. Member objects and list items are copied, never shared.
  virtual void AssignTo(TSerializable& Target) const;
  // A new object of the clone class holding a copy of the fields that class takes.
  std::unique_ptr<TSerializable> Clone() const;
  // The class a Clone is made of (see TWireCloneClass).
  virtual TSerializableClass CloneClass() const { return ClassType(); }
  // The new object a Clone starts from: a default object of the clone class.
  virtual std::unique_ptr<TSerializable> NewCopy() const { return CloneClass()->Create(); }
};

// One row of a field table.
template <class C>
struct TWireField {
  // The element name with its xsi:type attribute, as the serializer is given it.
  std::string Name;
  // The name reading looks for; the written one unless the wire reads it under another.
  std::string ReadName;
  TWireStep<void(const C&, TSerializer&, std::string_view)> Write;
  TWireStep<void(C&, TSerializer&, std::string_view)> Read;
  TWireStep<void(const C&, C&)> Copy;

  // For the field that arrives under another element than the one it is sent as.
  TWireField ReadAs(std::string_view Element) && {
    const std::string attributes = Name.substr(Name.find(' '));
    ReadName = std::string(Element) + attributes;
    return std::move(*this);
  }
  // Read from replies, never sent.
  TWireField ReadOnly() && {
    Write = nullptr;
    return std::move(*this);
  }
  // Sent, never taken from a reply.
  TWireField WrittenOnly() && {
    Read = nullptr;
    return std::move(*this);
  }
  // Left out of Assign and so of Clone.
  TWireField NotCopied() && {
    Copy = nullptr;
    return std::move(*this);
  }
  // Always sent as Text; the received element is ignored and the member never copied.
  TWireField Constant(std::string_view Text) && {
    Write = [text = std::string(Text)](const C&, TSerializer& s, std::string_view n) { s.WriteString(n, text); };
    Read = nullptr;
    Copy = nullptr;
    return std::move(*this);
  }
};

template <class C>
using TWireFields = std::vector<TWireField<C>>;

// The class whose new object a Clone of T starts from: T itself unless T inherits its ancestor's copy
// constructor, in which case it is specialised to that ancestor (the copy is then of the ancestor's class).
template <class T>
struct TWireCloneClass {
  using type = T;
};

// False for a class that adds no copy of its own: its Assign is its parent's, which then also accepts
// targets of the parent's class.
template <class T>
inline constexpr bool WireOwnAssign = true;

// A text field's value, or empty when it holds the nil text.
std::string WireText(std::string_view Field);

// "Element xsi:type="WireType"".
std::string WireFieldName(std::string_view Element, std::string_view WireType);

// The wire type of a class: its name without the leading "T" ("TASR_Product" is "ASR_Product").
template <class T>
std::string_view WireTypeOf() {
  return T::ClassName.substr(1);
}

namespace wire_detail {

template <class C, class Write, class Read, class Copy>
TWireField<C> MakeField(std::string_view Element, std::string_view WireType, Write write, Read read, Copy copy) {
  std::string name = WireFieldName(Element, WireType);
  return TWireField<C>{name, name, std::move(write), std::move(read), std::move(copy)};
}

// The serialisable object a member stands for: the member itself, or what a pointer or interface
// reference holds (null when it holds nothing).
template <class T>
const TSerializable* ObjectOf(const T& member) {
  if constexpr (std::is_base_of_v<TSerializable, T>)
    return &member;
  else if constexpr (requires { member->GetObject(); })
    return member ? member->GetObject() : nullptr;
  else
    return member.get();
}

template <class T>
TSerializable* ObjectOf(T& member) {
  return const_cast<TSerializable*>(ObjectOf(std::as_const(member)));
}

template <class T>
void CopyObject(const T& source, T& target) {
  if constexpr (requires { source->Assign(target.get()); }) {
    // Interface references: the member copies itself into the target's member through its interface.
    if (source && target) source->Assign(target.get());
  } else {
    const TSerializable* from = ObjectOf(source);
    TSerializable* to = ObjectOf(target);
    if (from && to) static_cast<const TWireObject&>(*from).AssignTo(*to);
  }
}

}  // namespace wire_detail

namespace wire_detail {

// A field of a simple type, written and read by one pair of serializer operations.
template <class C, class T, class Write, class Read>
TWireField<C> SimpleField(T C::*Member, std::string_view Element, std::string_view WireType, Write write, Read read) {
  return MakeField<C>(
      Element, WireType, [=](const C& o, TSerializer& s, std::string_view n) { (s.*write)(n, o.*Member); },
      [=](C& o, TSerializer& s, std::string_view n) { (s.*read)(n, o.*Member); },
      [=](const C& from, C& to) { to.*Member = from.*Member; });
}

}  // namespace wire_detail

template <class C>
TWireField<C> WireString(std::string C::*Member, std::string_view Element, std::string_view WireType = "xsd:string") {
  return wire_detail::SimpleField(Member, Element, WireType, &TSerializer::WriteString, &TSerializer::ReadString);
}

template <class C>
TWireField<C> WireInteger(std::int32_t C::*Member, std::string_view Element, std::string_view WireType = "xsd:int") {
  return wire_detail::SimpleField(Member, Element, WireType, &TSerializer::WriteInteger, &TSerializer::ReadInteger);
}

template <class C>
TWireField<C> WireBoolean(BooleanByte C::*Member, std::string_view Element,
                          std::string_view WireType = "xsd:boolean") {
  return wire_detail::SimpleField(Member, Element, WireType, &TSerializer::WriteBoolean, &TSerializer::ReadBoolean);
}

template <class C>
TWireField<C> WireDateTime(TDateTime C::*Member, std::string_view Element,
                           std::string_view WireType = "xsd:dateTime") {
  return wire_detail::SimpleField(Member, Element, WireType, &TSerializer::WriteDateTime, &TSerializer::ReadDateTime);
}

// Values: the value names in ordinal order, joined by "|".
template <class C, class E>
  requires std::is_enum_v<E>
TWireField<C> WireEnum(E C::*Member, std::string_view Element, std::string_view WireType, std::string_view Values) {
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) { s.WriteEnum(n, o.*Member, Values); },
      [=](C& o, TSerializer& s, std::string_view n) { s.ReadEnum(n, o.*Member, Values); },
      [=](const C& from, C& to) { to.*Member = from.*Member; });
}

// An owned member object (held directly, by pointer or by interface reference): written and read in
// place, never replaced; its wire type is its class name without the "T".
template <class C, class M>
TWireField<C> WireObject(M C::*Member, std::string_view Element, std::string_view WireType) {
  using wire_detail::ObjectOf;
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) { s.WriteObject(n, ObjectOf(o.*Member)); },
      [=](C& o, TSerializer& s, std::string_view n) {
        if (TSerializable* object = ObjectOf(o.*Member)) s.ReadObject(n, *object);
      },
      [=](const C& from, C& to) { wire_detail::CopyObject(from.*Member, to.*Member); });
}

template <class C, class T>
  requires std::is_base_of_v<TSerializable, T>
TWireField<C> WireObject(T C::*Member, std::string_view Element) {
  return WireObject(Member, Element, WireTypeOf<T>());
}

// The items of a list, one child element per item, each named and typed Item.
template <class C>
TWireField<C> WireList(TSerializableList C::*Member, std::string_view Item) {
  return wire_detail::MakeField<C>(
      Item, Item, [=](const C& o, TSerializer& s, std::string_view n) { s.WriteList(n, o.*Member); },
      [=](C& o, TSerializer& s, std::string_view n) { s.ReadList(n, o.*Member); },
      [=](const C& from, C& to) {
        TSerializableList& target = to.*Member;
        target.Clear();
        const TSerializableList& source = from.*Member;
        for (int i = 0; i < source.Count(); ++i)
          target.Add(static_cast<const TWireObject&>(source.Items(i)).Clone());
      });
}

// A string list, one child element per line (Encoded: under one container element).
template <class C>
TWireField<C> WireStrings(std::vector<std::string> C::*Member, std::string_view Element, std::string_view WireType,
                          bool Encoded = false) {
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) {
        Encoded ? s.WriteEncodedStrings(n, o.*Member) : s.WriteStrings(n, o.*Member);
      },
      [=](C& o, TSerializer& s, std::string_view n) {
        Encoded ? s.ReadEncodedStrings(n, o.*Member) : s.ReadStrings(n, o.*Member);
      },
      [=](const C& from, C& to) { to.*Member = from.*Member; });
}

template <class C>
TWireField<C> WireDouble(double C::*Member, std::string_view Element, std::string_view WireType = "xsd:double") {
  return wire_detail::SimpleField(Member, Element, WireType, &TSerializer::WriteDouble, &TSerializer::ReadDouble);
}

// A real value sent as text: NaN (no number) as an empty element, any other value in the fixed
// scientific form of RealValueText. Reading raises EConvertError for text that is no number.
std::string RealValueText(double Value);
double RealValueOfText(std::string_view Text);

template <class C>
TWireField<C> WireRealText(double C::*Member, std::string_view Element, std::string_view WireType = "xsd:string") {
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) { s.WriteString(n, RealValueText(o.*Member)); },
      [=](C& o, TSerializer& s, std::string_view n) {
        std::string text;
        s.ReadString(n, text);
        o.*Member = RealValueOfText(text);
      },
      [=](const C& from, C& to) { to.*Member = from.*Member; });
}

// A step of a class's table that no field kind describes; any of the three may be empty. Element is
// what the step is named after (a hook may write or read several elements).
template <class C>
TWireField<C> WireHook(std::string_view Element, std::function<void(const C&, TSerializer&)> Write,
                       std::function<void(C&, TSerializer&)> Read, std::function<void(const C&, C&)> Copy = {}) {
  TWireField<C> field{std::string(Element), std::string(Element), nullptr, nullptr, std::move(Copy)};
  if (Write) field.Write = [w = std::move(Write)](const C& o, TSerializer& s, std::string_view) { w(o, s); };
  if (Read) field.Read = [r = std::move(Read)](C& o, TSerializer& s, std::string_view) { r(o, s); };
  return field;
}

// Interface-held objects. An interfaced wire object is made with a reference count of one (as
// rt::TInterfacedObject is) so that one made by a class reference can be adopted by an interface
// reference; its interface offers GetObject and Clone.

// The interface I of a new object, which the reference then owns; null (the object freed) when the
// object does not implement I.
template <class I>
rt::ComPtr<I> AdoptInterface(std::unique_ptr<TSerializable> Object) {
  I* intf = dynamic_cast<I*>(Object.get());
  if (!intf) return nullptr;
  static_cast<void>(Object.release());
  return rt::ComPtr<I>::Attach(intf);
}

template <class I>
using TInterfaceArray = std::vector<rt::ComPtr<I>>;

namespace wire_detail {

// A list that writes the objects behind the references without owning them.
template <class I>
void GatherObjects(const TInterfaceArray<I>& Items, TSerializableList& List) {
  for (const auto& item : Items)
    if (item)
      if (TSerializable* object = item->GetObject()) List.Add(*object);
}

// Moves the items a read made into the references, keeping those that implement I.
template <class I>
void AdoptItems(TSerializableList& List, TInterfaceArray<I>& Items) {
  for (auto& object : List.TakeAll())
    if (auto item = AdoptInterface<I>(std::move(object))) Items.push_back(std::move(item));
}

template <class I>
rt::ComPtr<I> CloneOf(const rt::ComPtr<I>& Item) {
  return Item ? Item->Clone().template As<I>() : nullptr;
}

template <class I>
TInterfaceArray<I> Clones(const TInterfaceArray<I>& Items) {
  TInterfaceArray<I> copies;
  for (const auto& item : Items)
    if (auto copy = CloneOf(item)) copies.push_back(std::move(copy));
  return copies;
}

}  // namespace wire_detail

// An array of interface-held objects: a wrapper element with one "item" child per object; reading
// appends one new Item object per child, whatever its name; Assign replaces the target's list by
// clones (a clone whose class lacks I is left out).
template <class Item, class C, class I>
TWireField<C> WireArray(TInterfaceArray<I> C::*Member, std::string_view Element, std::string_view WireType) {
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) {
        TSerializableList items(ClassOf<Item>());
        wire_detail::GatherObjects(o.*Member, items);
        s.WriteEncodedArray(n, items);
      },
      [=](C& o, TSerializer& s, std::string_view n) {
        TSerializableList items(ClassOf<Item>());
        s.ReadEncodedArray(n, items);
        wire_detail::AdoptItems(items, o.*Member);
      },
      [=](const C& from, C& to) { to.*Member = wire_detail::Clones(from.*Member); });
}

// Interface-held objects as repeated Element children, each an Item (no wrapper element); reading
// appends one new Item per child; Assign replaces the target's list by clones.
template <class Item, class C, class I>
TWireField<C> WireItemList(TInterfaceArray<I> C::*Member, std::string_view Element, std::string_view WireType) {
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) {
        TSerializableList items(ClassOf<Item>());
        wire_detail::GatherObjects(o.*Member, items);
        s.WriteList(n, items);
      },
      [=](C& o, TSerializer& s, std::string_view n) {
        TSerializableList items(ClassOf<Item>());
        s.ReadList(n, items);
        wire_detail::AdoptItems(items, o.*Member);
      },
      [=](const C& from, C& to) { to.*Member = wire_detail::Clones(from.*Member); });
}

// A list of references to a common interface I whose items are meant to be Item objects, though
// anything of I may be added: items of another class are left out when written. Reading appends one
// new Item per child element; Assign empties the target's list, then appends a clone of every item.
template <class Item, class C, class I>
TWireField<C> WireKindList(TInterfaceArray<I> C::*Member, std::string_view Element, std::string_view WireType) {
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) {
        TSerializableList items(ClassOf<Item>());
        for (const auto& item : o.*Member)
          if (item)
            if (auto* object = dynamic_cast<Item*>(item->GetObject())) items.Add(*object);
        s.WriteEncodedArray(n, items);
      },
      [=](C& o, TSerializer& s, std::string_view n) {
        TSerializableList items(ClassOf<Item>());
        s.ReadEncodedArray(n, items);
        wire_detail::AdoptItems(items, o.*Member);
      },
      [=](const C& from, C& to) {
        (to.*Member).clear();
        for (const auto& item : from.*Member)
          if (auto copy = wire_detail::CloneOf(item)) (to.*Member).push_back(std::move(copy));
      });
}

// The item at Index as J: raises the list's index error outside the list, null for an item without J.
template <class J, class I>
rt::ComPtr<J> ItemOf(const TInterfaceArray<I>& List, int Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= List.size()) RaiseListIndexError(Index);
  const auto& item = List[static_cast<std::size_t>(Index)];
  return item ? item.template As<J>() : nullptr;
}

// An interface-held object whose element names its class (xsi:type): reading replaces the member by a
// new object of the registered class, or of Base, also when the element is missing.
template <class Base, class C, class I>
TWireField<C> WirePolyObject(rt::ComPtr<I> C::*Member, std::string_view Element, std::string_view WireType) {
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) {
        if (const auto& member = o.*Member) s.WritePolyObject(n, member->GetObject());
      },
      [=](C& o, TSerializer& s, std::string_view n) {
        o.*Member = AdoptInterface<I>(s.ReadPolyObject(n, ClassOf<Base>()));
      },
      [=](const C& from, C& to) { to.*Member = wire_detail::CloneOf(from.*Member); });
}

// One element per object, each named Element and typed by its class; reading appends.
template <class Base, class C, class I>
TWireField<C> WirePolyList(TInterfaceArray<I> C::*Member, std::string_view Element, std::string_view WireType) {
  return wire_detail::MakeField<C>(
      Element, WireType,
      [=](const C& o, TSerializer& s, std::string_view n) {
        TSerializableList items(ClassOf<Base>());
        wire_detail::GatherObjects(o.*Member, items);
        s.WritePolyList(n, items);
      },
      [=](C& o, TSerializer& s, std::string_view n) {
        TSerializableList items(ClassOf<Base>());
        s.ReadPolyList(n, items);
        wire_detail::AdoptItems(items, o.*Member);
      },
      [=](const C& from, C& to) { to.*Member = wire_detail::Clones(from.*Member); });
}

// Self's fields (Self::Fields()) come after those of Base.
template <class Self, class Base = TWireObject>
class TWireClass : public Serializable<Self, Base> {
 public:
  using inherited = Base;

  void Serialize(TSerializer& S) const override {
    Base::Serialize(S);
    for (const auto& field : Self::Fields())
      if (field.Write) field.Write(self(), S, field.Name);
  }
  void DeSerialize(TSerializer& S) override {
    Base::DeSerialize(S);
    const TReadingClass reading(Self::ClassName);
    for (const auto& field : Self::Fields())
      if (field.Read) field.Read(static_cast<Self&>(*this), S, field.ReadName);
  }
  void AssignTo(TSerializable& Target) const override {
    if constexpr (!WireOwnAssign<Self>) {
      Base::AssignTo(Target);
    } else {
      auto* target = dynamic_cast<Self*>(&Target);
      if (!target) return;
      Base::AssignTo(Target);
      for (const auto& field : Self::Fields())
        if (field.Copy) field.Copy(self(), *target);
    }
  }
  TSerializableClass CloneClass() const override { return ClassOf<typename TWireCloneClass<Self>::type>(); }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

// A class that only wraps a list: the wire's "ArrayOf" classes. Self names the item element in
// ItemElement; the list owns its items.
template <class Self, class Item>
class TWireArray : public TWireClass<Self> {
 public:
  static const TWireFields<Self>& Fields() {
    static const TWireFields<Self> fields{WireList<Self>(&Self::List, Self::ItemElement)};
    return fields;
  }

  int Count() const { return List.Count(); }
  Item& Items(int Index) const { return static_cast<Item&>(List.Items(Index)); }
  Item& Add() { return static_cast<Item&>(*List.AddNewItem()); }
  void Clear() { List.Clear(); }

  TSerializableList List{ClassOf<Item>()};
};

}  // namespace ws
