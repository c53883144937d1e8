#pragma once
// Class references for serialisable objects: what lets a list, the type registry or a polymorphic read
// create an object whose exact class is known only at run time, and ask whether one class descends
// from another.
#include <memory>
#include <string_view>
#include <type_traits>

namespace ws {

class TSerializable;
class TSerializableClassInfo;
using TSerializableClass = const TSerializableClassInfo*;

class TSerializableClassInfo {
 public:
  using Factory = std::unique_ptr<TSerializable> (*)();

  TSerializableClassInfo(std::string_view className, TSerializableClass parent, Factory factory)
      : className_(className), parent_(parent), factory_(factory) {}
  TSerializableClassInfo(const TSerializableClassInfo&) = delete;
  TSerializableClassInfo& operator=(const TSerializableClassInfo&) = delete;

  std::string_view ClassName() const { return className_; }
  TSerializableClass ClassParent() const { return parent_; }
  // True for the class itself and for every descendant of base.
  bool InheritsFrom(TSerializableClass base) const;
  // A new default object of this class; nullptr for a class that cannot be made without arguments.
  std::unique_ptr<TSerializable> Create() const;

 private:
  std::string_view className_;
  TSerializableClass parent_;
  Factory factory_;
};

// The class reference of T. T names itself in `ClassName`; its parent is `T::inherited`.
template <class T>
TSerializableClass ClassOf();

template <>
TSerializableClass ClassOf<TSerializable>();

template <class T>
TSerializableClass ClassOf() {
  static const TSerializableClassInfo info(T::ClassName, ClassOf<typename T::inherited>(),
                                           []() -> std::unique_ptr<TSerializable> {
                                             if constexpr (std::is_default_constructible_v<T> &&
                                                           !std::is_abstract_v<T>)
                                               return std::make_unique<T>();
                                             else
                                               return nullptr;
                                           });
  return &info;
}

}  // namespace ws
