#include "runtime/host/DispatchObject.h"

#include "runtime/host/HostBinding.h"

namespace rt {

HRESULT DispatchGetIDsOfNames(const char* const*, std::uint32_t, DISPID*) {
  // Neither dispatch library can be loaded here, so no interface entry is ever offered to one.
  if (Succeeded(LoadJqxSdk()) || Succeeded(LoadQzvSdk())) return E_UNEXPECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT DispatchInvoke(DISPID dispId, std::uint16_t) {
  HRESULT loaded = dispId < 500000 ? LoadQzvSdk() : LoadJqxSdk();
  return Failed(loaded) ? DISP_E_MEMBERNOTFOUND : E_UNEXPECTED;
}

}  // namespace rt
