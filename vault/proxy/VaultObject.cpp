/*
 * Ends the interface lookup, counts references and passes copying on to the wire layer for the
 * classes built on it. TVaultClass tries a class's own interfaces first, and only what they
 * decline reaches QueryInterface here.
 */
#include "vault/proxy/VaultObject.h"

namespace vault::proxy {

const TWireFields<TVQZ_AbstractSerializable>& TVQZ_AbstractSerializable::Fields() {
  static const TWireFields<TVQZ_AbstractSerializable> fields;
  return fields;
}

rt::HRESULT TVQZ_AbstractSerializable::QueryInterface(const rt::IID& iid, void** object) {
  if (!object) return rt::E_POINTER;
  *object = nullptr;
  if (iid == IVQZ_AbstractObject::Iid || iid == rt::IInterface::Iid) {
    *object = static_cast<IVQZ_AbstractObject*>(this);
    AddRef();
    return rt::S_OK;
  }
  return rt::E_NOINTERFACE;
}

std::uint32_t TVQZ_AbstractSerializable::Release() {
  // Kept in a local because the member is gone after delete.
  const int count = --fRefCount;
  if (count == 0) delete this;
  return static_cast<std::uint32_t>(count);
}

rt::ComPtr<IVQZ_AbstractObject> TVQZ_AbstractSerializable::Clone() {
  // The copy starts with a count of one, which the returned reference takes over.
  return ws::AdoptInterface<IVQZ_AbstractObject>(TWireObject::Clone());
}

void TVQZ_AbstractSerializable::Assign(IVQZ_AbstractObject* Target) {
  // A null Target is ignored without an error.
  if (Target) AssignTo(*Target->GetObject());
}

bool Supports(const rt::ComPtr<IVQZ_AbstractObject>& Intf, const rt::IID& Iid) {
  void* found = nullptr;
  if (!Intf || Iid == rt::IID{} || Intf->QueryInterface(Iid, &found) != rt::S_OK) return false;
  // The reference QueryInterface counted is one on the same object.
  Intf->Release();
  return true;
}

TVQZ_AbstractSerializable::TVQZ_AbstractSerializable() = default;
TVQZ_AbstractSerializable::~TVQZ_AbstractSerializable() = default;

}  // namespace vault::proxy
