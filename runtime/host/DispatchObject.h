#pragma once
// Objects that answer late-bound calls (IDispatch). The late binding belongs to the platform's
// dispatch libraries, which are absent here, so names and calls are not found.
#include <cstdint>

#include "runtime/host/Interfaces.h"

namespace rt {

using DISPID = std::int32_t;

class IDispatch : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{00020400-0000-0000-C000-000000000046}");
  virtual HRESULT GetTypeInfoCount(std::uint32_t& count) = 0;
  virtual HRESULT GetIDsOfNames(const char* const* names, std::uint32_t nameCount, DISPID* dispIds) = 0;
  virtual HRESULT Invoke(DISPID dispId, std::uint16_t flags) = 0;
};

// The routines behind GetIDsOfNames and Invoke: names are asked of the JQX library, then of the QZV
// library; a call goes to the QZV library below dispatch id 500000 and to the JQX library above. A
// library that cannot be loaded answers DISP_E_MEMBERNOTFOUND.
HRESULT DispatchGetIDsOfNames(const char* const* names, std::uint32_t nameCount, DISPID* dispIds);
HRESULT DispatchInvoke(DISPID dispId, std::uint16_t flags);

// GetTypeInfoCount: E_NOTIMPL; GetIDsOfNames and Invoke through the routines above.
template <class... Interfaces>
class TDispatchObject : public TInterfacedObject<IDispatch, Interfaces...> {
 public:
  HRESULT GetTypeInfoCount(std::uint32_t& count) override {
    count = 0;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(const char* const* names, std::uint32_t nameCount, DISPID* dispIds) override {
    return DispatchGetIDsOfNames(names, nameCount, dispIds);
  }
  HRESULT Invoke(DISPID dispId, std::uint16_t flags) override { return DispatchInvoke(dispId, flags); }
};

}  // namespace rt
