#pragma once
// Reference-counted interfaces identified by GUIDs: the IInterface base (QueryInterface, AddRef,
// Release), the ComPtr smart pointer, and TInterfacedObject, the base of objects that implement
// interfaces.
//
// An interface is an abstract class over IInterface with its GUID as `Iid`; an interface that extends
// another names it as `Parent`, so QueryInterface answers for the parent too. Objects are made with
// CreateInterfaced and live as long as a ComPtr holds them: the last Release frees them.
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/core/text/Guid.h"
#include "runtime/diagnostics/Exception.h"

namespace rt {

using HRESULT = std::int32_t;
using IID = win::GUID;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);

inline constexpr bool Succeeded(HRESULT result) { return result >= 0; }
inline constexpr bool Failed(HRESULT result) { return result < 0; }

class IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{00000000-0000-0000-C000-000000000046}");

  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IInterface() = default;
};

// The marker of objects that may be called from any thread.
class IAgileObject : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{94EA2B94-E9CC-49E0-C0FF-EE64CA8F5B90}");
};

// The failed cast of an interface to one its object does not implement.
class EIntfCastError : public Exception {
 public:
  EIntfCastError() : Exception("Interface not supported") {}
};

template <class I>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a reference of its own.
  ComPtr(I* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class J>
    requires std::convertible_to<J*, I*>
  ComPtr(const ComPtr<J>& other) : ComPtr(static_cast<I*>(other.get())) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // Adopts a reference that was already counted for the caller (an out parameter of QueryInterface).
  static ComPtr Attach(I* object) {
    ComPtr result;
    result.object_ = object;
    return result;
  }

  I* get() const { return object_; }
  I* operator->() const { return object_; }
  I& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void Reset() {
    if (auto* object = std::exchange(object_, nullptr)) object->Release();
  }

  // The interface J of the same object, or null when the object does not implement it.
  template <class J>
  ComPtr<J> As() const {
    void* result = nullptr;
    if (!object_ || object_->QueryInterface(J::Iid, &result) != S_OK) return nullptr;
    return ComPtr<J>::Attach(static_cast<J*>(result));
  }
  // As As, but a missing interface raises EIntfCastError (a null pointer stays null).
  template <class J>
  ComPtr<J> Cast() const {
    if (!object_) return nullptr;
    auto result = As<J>();
    if (!result) throw EIntfCastError();
    return result;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.object_ == b.object_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  I* object_ = nullptr;
};

namespace interface_detail {
template <class I>
constexpr bool Answers(const IID& iid) {
  if (I::Iid == iid) return true;
  if constexpr (requires { typename I::Parent; }) return Answers<typename I::Parent>(iid);
  return false;
}
}  // namespace interface_detail

template <class T, class... Args>
ComPtr<T> CreateInterfaced(Args&&... args);

// Implements IInterface for the listed interfaces. The count starts at 1 while the object is being
// made, so a constructor that hands itself out and drops that reference cannot free it; CreateInterfaced
// then gives the first counted reference.
template <class... Interfaces>
class TInterfacedObject : public Interfaces... {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IInterface::Iid) *object = FirstInterface();
    else if (!(Offer<Interfaces>(iid, object) || ...)) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++FRefCount); }
  std::uint32_t Release() override {
    int count = --FRefCount;
    if (count == 0) delete this;
    return static_cast<std::uint32_t>(count);
  }
  int RefCount() const { return FRefCount.load(); }

 protected:
  TInterfacedObject() = default;
  virtual ~TInterfacedObject() = default;

 private:
  template <class T, class... Args>
  friend ComPtr<T> CreateInterfaced(Args&&... args);

  template <class I>
  bool Offer(const IID& iid, void** object) {
    if (!interface_detail::Answers<I>(iid)) return false;
    *object = static_cast<I*>(this);
    return true;
  }
  void* FirstInterface() {
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    return static_cast<First*>(this);
  }
  void AfterConstruction() { --FRefCount; }

  std::atomic<int> FRefCount{1};
};

// The framework's name for the same base.
template <class... Interfaces>
using TReferencedObject = TInterfacedObject<Interfaces...>;

template <class T, class... Args>
ComPtr<T> CreateInterfaced(Args&&... args) {
  auto* object = new T(std::forward<Args>(args)...);
  object->AfterConstruction();
  return ComPtr<T>(object);
}

}  // namespace rt
