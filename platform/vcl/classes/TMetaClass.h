#pragma once
// What the class library knows of a class at run time: its name and parent (for "derives from" checks),
// how to create one by name, its published properties and its message handlers by number. Each class
// declares itself with VCL_CLASS and describes itself with VCL_DEFINE_CLASS (TClassBuilder.h); that also
// registers it by name.
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/classes/TPropertyInfo.h"

namespace vcl {

class TObject;

// A class family's way of being created by name: the family's root class names its constructor's
// arguments, e.g. `using TConstructor = TConstructorOf<TComponent>;`. Every non-abstract class of the
// family that has such a constructor can then be created from its metaclass.
template <class Root, class... Args>
struct TConstructorOf {
  using TRoot = Root;
  using TCreator = std::function<std::unique_ptr<Root>(Args...)>;
  template <class T>
  static constexpr bool CanCreate = !std::is_abstract_v<T> && std::is_constructible_v<T, Args...>;
  template <class T>
  static TCreator For() {
    return [](Args... args) -> std::unique_ptr<Root> { return std::make_unique<T>(std::forward<Args>(args)...); };
  }
};
// For classes that are not created by name.
struct TNoConstructor {
  template <class T>
  static constexpr bool CanCreate = false;
};

class TMetaClass {
  struct Token {};

 public:
  using TMessageHandler = std::function<void(TObject&, TMessage&)>;

  TMetaClass(Token, std::string_view name, const TMetaClass* parent);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const std::string& ClassName() const { return name_; }
  const TMetaClass* ClassParent() const { return parent_; }
  // True for this class and every class derived from `ancestor`.
  bool InheritsFrom(const TMetaClass& ancestor) const;

  // Creates an object of this class through its family's constructor; Root and Args are the family's
  // (TComponent and none for components). Raises EInvalidOperation for an abstract class or another family.
  template <class Root, class... Args>
  std::unique_ptr<Root> Create(Args... args) const {
    using TCreator = std::function<std::unique_ptr<Root>(Args...)>;
    const auto* creator = std::any_cast<TCreator>(&creator_);
    if (!creator) CannotCreate();
    return (*creator)(std::forward<Args>(args)...);
  }
  bool CanCreate() const { return creator_.has_value(); }

  // A published property of this class or an ancestor, by name without regard to case.
  const TPropertyInfo* FindProperty(std::string_view name) const;
  // The properties this class itself publishes, in the order it published them.
  const std::vector<TPropertyInfo>& OwnProperties() const { return properties_; }

  // The handler for a message number in this class or the nearest ancestor that has one; `owner`
  // receives the class that holds it.
  const TMessageHandler* FindMessageHandler(UINT msg, const TMetaClass*& owner) const;

  // Makes, describes and registers the metaclass of T. Called once per class by VCL_DEFINE_CLASS.
  template <class T, class Builder>
  static const TMetaClass& Define(std::string_view name, const TMetaClass* parent, void (*describe)(Builder&)) {
    auto meta = std::make_unique<TMetaClass>(Token{}, name, parent);
    using TConstructor = typename T::TConstructor;
    if constexpr (TConstructor::template CanCreate<T>) meta->creator_ = TConstructor::template For<T>();
    Builder builder(*meta);
    describe(builder);
    return Register(std::move(meta));
  }

  void AddProperty(TPropertyInfo property);
  void AddMessageHandler(UINT msg, TMessageHandler handler);

 private:
  static const TMetaClass& Register(std::unique_ptr<TMetaClass> meta);
  [[noreturn]] void CannotCreate() const;

  std::string name_;
  const TMetaClass* parent_;
  std::any creator_;  // the family's TCreator
  std::vector<TPropertyInfo> properties_;
  std::unordered_map<UINT, TMessageHandler> handlers_;
};

// The registered class of that name (without regard to case), or null.
const TMetaClass* GetClass(std::string_view name);
// The registered class of that name; raises EClassNotFound "Class %s not found".
const TMetaClass& FindClass(std::string_view name);

}  // namespace vcl
