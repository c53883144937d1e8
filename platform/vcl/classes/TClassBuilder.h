/*
 * Turns the calls in a class's Describe body into property records and message handlers stored in
 * its TMetaClass. The scalar kinds each supply a pair of converters between TValue and the
 * getter's type, and Scalar wraps these with the getter and setter into functions on a plain
 * TObject. Strings, sub-objects and messages store a function that works on the object directly,
 * while events and references record just a name and kind. Each stored function casts the object
 * to T without a check, so it may only be run on the class described or its descendants.
 */
#pragma once
// Describes a class to the class library: its published properties with their typed getters and setters,
// and its message handlers. Used in the class's source file:
//
//   VCL_DEFINE_CLASS(TControl) {
//     c.Integer("Left", &TControl::Left, &TControl::SetLeft);
//     c.Message(CM_TEXTCHANGED, &TControl::CMTextChanged);
//   }
//
// The class name is written unqualified, inside the class's namespace.
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/text/TStringList.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/IdentMap.h"
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/classes/TObject.h"
#include "platform/vcl/classes/TPersistent.h"

// StaticClass calls Define once, behind a function-local static, and evaluates the parent's
// StaticClass first, so a parent is defined before its descendants whatever the order of source
// files. The static reference after it forces that call during program start-up even if nothing
// else uses the class. The last line is left open as the head of Describe, so the braces after the
// macro become its body.
#define VCL_DEFINE_CLASS(Class)                                                                      \
  const ::vcl::TMetaClass& Class::StaticClass() {                                                    \
    static const ::vcl::TMetaClass& meta =                                                           \
        ::vcl::TMetaClass::Define<Class>(#Class, &Class::inherited::StaticClass(), &Class::Describe);  \
    return meta;                                                                                     \
  }                                                                                                  \
  [[maybe_unused]] static const ::vcl::TMetaClass& Class##_Registered = Class::StaticClass();        \
  void Class::Describe([[maybe_unused]] ::vcl::TClassBuilder<Class>& c)

namespace vcl {

template <class T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TMetaClass& meta) : meta_(meta) {}

  // Whole numbers; identifiers of `idents` (colour or cursor names) are accepted as their numbers.
  template <class G, class S>
  void Integer(std::string_view name, G get, S set, TIdentMap idents = {}) {
    using V = Result<G>;
    // The converter keeps just the span, so the identifier table must outlive the class
    // description, as a static array does. With the default empty table every identifier is
    // refused.
    Scalar(name, TPropertyKind::Integer, get, set,
           [idents](const TValue& value, V& out) {
             std::int64_t number;
             if (value.kind == TValue::Kind::Integer) {
               number = value.integer;
             } else if (value.kind == TValue::Kind::Identifier) {
               auto known = IdentToInt(value.text, idents);
               if (!known) return false;
               number = *known;
             } else {
               return false;
             }
             // Refuses instead of wrapping: for a 32-bit signed V, 4294967295 does not fit, though
             // a cast would give -1.
             if (!std::in_range<V>(number)) return false;
             out = static_cast<V>(number);
             return true;
           },
           [](V v) { return TValue::Integer(static_cast<std::int64_t>(v)); });
  }

  template <class G, class S>
  void Float(std::string_view name, G get, S set) {
    using V = Result<G>;
    Scalar(name, TPropertyKind::Float, get, set,
           [](const TValue& value, V& out) {
             // Whole numbers are taken as well, so 12 sets the same value as 12.0; reading the
             // property back gives a Float either way.
             if (value.kind == TValue::Kind::Float) out = static_cast<V>(value.real);
             else if (value.kind == TValue::Kind::Integer) out = static_cast<V>(value.integer);
             else return false;
             return true;
           },
           [](V v) { return TValue::Float(static_cast<double>(v)); });
  }

  template <class G, class S>
  void String(std::string_view name, G get, S set) {
    Scalar(name, TPropertyKind::String, get, set,
           [](const TValue& value, std::string& out) {
             if (value.kind != TValue::Kind::String) return false;
             out = value.text;
             return true;
           },
           [](const std::string& v) { return TValue::String(v); });
  }

  template <class G, class S>
  void Boolean(std::string_view name, G get, S set) {
    Scalar(name, TPropertyKind::Boolean, get, set,
           [](const TValue& value, bool& out) {
             // True and False are expected as bare identifiers, so the quoted string 'True' is
             // refused.
             if (value.kind != TValue::Kind::Identifier) return false;
             if (win::SameText(value.text, "True")) out = true;
             else if (win::SameText(value.text, "False")) out = false;
             else return false;
             return true;
           },
           [](bool v) { return TValue::Identifier(v ? "True" : "False"); });
  }

  template <class G, class S>
  void Enumeration(std::string_view name, G get, S set) {
    using E = Result<G>;
    Scalar(name, TPropertyKind::Enumeration, get, set,
           [](const TValue& value, E& out) {
             if (value.kind != TValue::Kind::Identifier) return false;
             auto member = IdentToEnum<E>(value.text);
             if (!member) return false;
             out = *member;
             return true;
           },
           [](E v) { return TValue::Identifier(std::string(EnumToIdent(v))); });
  }

  template <class G, class S>
  void Set(std::string_view name, G get, S set) {
    using V = Result<G>;
    using E = typename V::TMember;
    Scalar(name, TPropertyKind::Set, get, set,
           [](const TValue& value, V& out) {
             if (value.kind != TValue::Kind::Set) return false;
             V members;
             for (const auto& item : value.items) {
               // One item that is not a known identifier refuses the whole set; repeated members
               // do no harm, and an empty list gives the empty set.
               auto member = item.kind == TValue::Kind::Identifier ? IdentToEnum<E>(item.text) : std::nullopt;
               if (!member) return false;
               members.Include(*member);
             }
             out = members;
             return true;
           },
           [](V v) {
             std::vector<TValue> items;
             const auto& identifiers = EnumIdentifiers<E>();
             // The index serves as the enumerator's value, which needs the identifiers listed in
             // value order from 0 without gaps. Members come out in that order, whatever order
             // they were read in.
             for (std::size_t i = 0; i < identifiers.size(); ++i)
               if (v.Contains(static_cast<E>(i))) items.push_back(TValue::Identifier(std::string(identifiers[i])));
             return TValue::Set(std::move(items));
           });
  }

  // A string list held by the object (get returns win::TStrings&).
  template <class G>
  void Strings(std::string_view name, G get) {
    TPropertyInfo property = Property(name, TPropertyKind::Strings);
    // Hands out the object's own list, so callers change it in place and no setter is involved.
    property.GetStrings = [get](TObject& object) -> win::TStrings& { return std::invoke(get, Self(object)); };
    meta_.AddProperty(std::move(property));
  }

  // An owned sub-object (get returns a reference to a TPersistent) whose properties the form files set.
  template <class G>
  void Object(std::string_view name, G get) {
    TPropertyInfo property = Property(name, TPropertyKind::Object);
    property.GetObject = [get](TObject& object) -> TPersistent& { return std::invoke(get, Self(object)); };
    meta_.AddProperty(std::move(property));
  }

  // Neither kind gets an accessor here, so code that walks the properties must look at Kind before
  // calling one.
  void Event(std::string_view name) { meta_.AddProperty(Property(name, TPropertyKind::Event)); }
  void Reference(std::string_view name) { meta_.AddProperty(Property(name, TPropertyKind::Reference)); }

  // A handler `void T::Handler(TMessage&)` for a message number.
  template <class H>
  void Message(UINT msg, H handler) {
    meta_.AddMessageHandler(msg, [handler](TObject& object, TMessage& message) {
      std::invoke(handler, Self(object), message);
    });
  }

 private:
  // The getter must be callable on a const T. Reference and const are stripped, so one returning
  // const std::string& gives std::string, which Scalar can default-construct and fill.
  template <class G>
  using Result = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;

  static TPropertyInfo Property(std::string_view name, TPropertyKind kind) {
    TPropertyInfo property;
    property.Name = name;
    property.Kind = kind;
    return property;
  }

  static T& Self(TObject& object) { return static_cast<T&>(object); }
  static const T& Self(const TObject& object) { return static_cast<const T&>(object); }

  template <class G, class S, class Convert, class Describe>
  void Scalar(std::string_view name, TPropertyKind kind, G get, S set, Convert convert, Describe describe) {
    using V = Result<G>;
    TPropertyInfo property = Property(name, kind);
    // Captures the setter and converter by value and not the builder, so the function stays usable
    // after Describe returns.
    property.SetValue = [set, convert](TObject& object, const TValue& value) {
      V converted{};
      // The setter runs only after a successful conversion, so a refused value leaves the object
      // unchanged and the caller gets false.
      if (!convert(value, converted)) return false;
      std::invoke(set, Self(object), std::move(converted));
      return true;
    };
    property.GetValue = [get, describe](const TObject& object) { return describe(std::invoke(get, Self(object))); };
    meta_.AddProperty(std::move(property));
  }

  TMetaClass& meta_;
};

}  // namespace vcl
