#pragma once
// The platform's document-management library and portal-cache library. Neither ships with the
// installer, and a library found beside the program or on the search path would run inside an
// elevated installer, so none is ever loaded: every accessor answers none and every caller takes its
// path without them.
#include <string>

#include "runtime/host/Interfaces.h"

namespace quenor::vault {

class IEDMS_VaultManager : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{8E0B7A31-5C2D-4B6E-9F14-3A7D2C9E1B58}");
};

class IEDMS_QZVServerManager : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{2F6C9D14-7A3B-4E85-B0C2-5D1E8F4A7C93}");
};

class IEDMS_ZQJManager : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{C41A5E7D-93B2-4F06-8D1C-6E2B7A9F3D40}");
};

class IQuenorPortal : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{5B9E2C47-1D8A-4A3F-A6E0-7C4F1B2D9E85}");
};

rt::ComPtr<IEDMS_VaultManager> GetEDMS_VaultManager();
rt::ComPtr<IEDMS_QZVServerManager> GetEDMS_QZVServerManager();
rt::ComPtr<IEDMS_ZQJManager> GetEDMS_ZQJManager();
rt::ComPtr<IQuenorPortal> GetPortal();

// The portal's table cache (rt::GetPortalTableCachePath), made at every installer start; nothing here writes
// into it. Made again when another run's end takes it away meanwhile; held shared until the run ends. The run goes
// on without it where it cannot be had (a link or something else than a folder on its way, a way out of the
// machine, another program's lock held through the wait): then nothing is made and the text returned says
// so, naming the folder; empty when the cache is held.
std::string CreatePortalTableCache();
// Takes away at the end of the run what CreatePortalTableCache made, when nothing was put there since and
// no other live run holds the folder.
void RemoveUnusedPortalTableCache();

}  // namespace quenor::vault
