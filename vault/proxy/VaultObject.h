#pragma once
// The base of every vault wire class: a table-driven wire object (webservices/WireClass.h) that is
// also reference-counted through its interface. A class is declared as
//
//   class TVQZ_Result : public TVaultClass<TVQZ_Result, TVQZ_AbstractSerializable, IVQZ_Result> {...};
//
// with its ClassName, its field table Fields() and its fields as public members. Its constructor and
// destructor are defined in its own source: its virtual functions are compiled there once, not again in
// every source that makes one (the type registry, the operations' shapes, lists of its kind).
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/diagnostics/Exception.h"
#include "vault/proxy/VaultInterfaces.h"
#include "webservices/serialization/WireClass.h"

namespace vault::proxy {

using ws::BooleanByte;
using ws::TInterfaceArray;
using ws::TSerializable;
using ws::TWireFields;
using win::TDateTime;

// A list of records as the operations take and give them: each entry held through an interface of the
// vault (the record interface of the operation).
using TVaultInterfaceList = std::vector<rt::ComPtr<IVQZ_AbstractObject>>;

class TVQZ_AbstractSerializable : public ws::TWireClass<TVQZ_AbstractSerializable>,
                                  public virtual IVQZ_AbstractObject {
 public:
  static constexpr std::string_view ClassName = "TVQZ_AbstractSerializable";
  TVQZ_AbstractSerializable();
  ~TVQZ_AbstractSerializable() override;
  static const TWireFields<TVQZ_AbstractSerializable>& Fields();

  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override;
  std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++fRefCount); }
  std::uint32_t Release() override;
  rt::ComPtr<IVQZ_AbstractObject> Clone() override;
  void Assign(IVQZ_AbstractObject* Target) override;
  TSerializable* GetObject() override { return this; }
  std::string GetClassName() override { return std::string(ClassType()->ClassName()); }

 protected:
  // Hands out I (or a parent of it) when asked for it by GUID; the empty GUID is never answered.
  template <class I>
  bool Offer(I* intf, const rt::IID& iid, void** object) {
    if (I::Iid == iid && I::Iid != rt::IID{}) {
      *object = intf;
      AddRef();
      return true;
    }
    if constexpr (!std::is_same_v<typename I::Parent, IVQZ_AbstractObject>)
      return Offer<typename I::Parent>(intf, iid, object);
    return false;
  }

 private:
  // One, so that an object made by a class reference can be adopted by an interface reference and a
  // reference taken and dropped on an object held elsewhere does not free it.
  std::atomic<int> fRefCount{1};
};

// Self's interface Intf (with its parents) is answered before those of Base's classes.
template <class Self, class Base, class Intf>
class TVaultClass : public ws::TWireClass<Self, Base>, public virtual Intf {
 public:
  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override {
    if (!object) return rt::E_POINTER;
    if (this->Offer(static_cast<Intf*>(this), iid, object)) return rt::S_OK;
    return Base::QueryInterface(iid, object);
  }
};

// A new object of class T through an interface reference.
template <class T>
rt::ComPtr<T> New() {
  return rt::ComPtr<T>::Attach(std::make_unique<T>().release());
}

// The wire object of class T behind an interface; EIntfCastError for none or one of another class.
template <class T, class I>
T& WireOf(const rt::ComPtr<I>& Intf) {
  T* object = Intf ? dynamic_cast<T*>(Intf->GetObject()) : nullptr;
  if (!object) throw rt::EIntfCastError();
  return *object;
}
// A temporary reference would leave the object behind it freed.
template <class T, class I>
T& WireOf(rt::ComPtr<I>&& Intf) = delete;

// Whether Intf's object offers the interface of the given GUID (never the empty GUID).
bool Supports(const rt::ComPtr<IVQZ_AbstractObject>& Intf, const rt::IID& Iid);

}  // namespace vault::proxy
