#pragma once
// The interfaces of the service-discovery replies and requests. The discovery unit has its own base
// interface (the vault proxy has another of the same name; nothing converts between them). An index
// outside a list raises, but for the repository array, whose Get answers null there.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/host/Interfaces.h"
#include "webservices/serialization/Serializable.h"

namespace quenor::vault::discovery {

// Kinds of version-control provider; never on the wire.
enum class TProviderType : std::uint8_t { ptNone, ptCVS, ptSVN, ptCloudVCS, ptSharpSVN, ptGit, ptISR };
enum class TRepositoryType : std::uint8_t { rtInternal, rtExternal };
enum class TLoginOptions : std::uint8_t { None, KillExistingSession, UseSeparateSession };

class IVQZ_AbstractObject : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{474B116B-65B7-4A9E-9D5B-F0D8C352A0CB}");
  virtual rt::ComPtr<IVQZ_AbstractObject> Clone() = 0;
  // Nothing happens when Dest is of another class.
  virtual void Assign(IVQZ_AbstractObject* Dest) = 0;
  virtual ws::TSerializable* GetObject() = 0;
  virtual std::string GetClassName() = 0;
};

#define QUENOR_DISCOVERY_INTERFACE(Name, Guid)            \
  class Name : public IVQZ_AbstractObject {                \
   public:                                                 \
    using Parent = IVQZ_AbstractObject;                    \
    static constexpr rt::IID Iid = win::MakeGUID(Guid);

QUENOR_DISCOVERY_INTERFACE(IEndPointInfo, "{36FD56C7-A232-4972-BD82-257911393041}")
  virtual void SetServiceKind(std::string_view Value) = 0;
  virtual void SetServiceUrl(std::string_view Value) = 0;
  virtual std::string GetServiceKind() = 0;
  virtual std::string GetServiceUrl() = 0;
};

QUENOR_DISCOVERY_INTERFACE(IArrayOfEndPointInfo, "{2F175E3D-445E-4547-92AE-DC98DA709B3A}")
  virtual int Count() = 0;
  virtual rt::ComPtr<IEndPointInfo> Get(int Index) = 0;
  virtual void Clear() = 0;
  virtual void Add(rt::ComPtr<IEndPointInfo> Item) = 0;
  virtual void Delete(int Index) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IVCSRepositoryInfo, "{6D89DEE5-DEEB-4587-AC42-A654F421315E}")
  virtual std::string GetName() = 0;
  virtual std::string GetPath() = 0;
  virtual TProviderType GetProviderType() = 0;
  virtual TRepositoryType GetRepositoryType() = 0;
  virtual void SetName(std::string_view Value) = 0;
  virtual void SetPath(std::string_view Value) = 0;
  virtual void SetProviderType(TProviderType Value) = 0;
  virtual void SetRepositoryType(TRepositoryType Value) = 0;
  virtual std::string GetGUID() = 0;
  virtual void SetGUID(std::string_view Value) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IArrayVCSRepositoryInfo, "{75EDCD70-EBB7-41C8-BE8D-52994A1F25E3}")
  // Null outside the list.
  virtual rt::ComPtr<IVCSRepositoryInfo> Get(int Index) = 0;
  virtual int Count() = 0;
  virtual void Clear() = 0;
  virtual void Add(rt::ComPtr<IVCSRepositoryInfo> Item) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IUserParameter, "{96B4D0CB-2A55-48FA-B5B4-67D1F6E0546A}")
  virtual std::string GetName() = 0;
  virtual std::string GetValue() = 0;
  virtual void SetValue(std::string_view Value) = 0;
  virtual void SetName(std::string_view Value) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IUserParameterList, "{BAD063F0-9DB2-427A-AD43-58EC9551E1BD}")
  virtual void Clear() = 0;
  virtual int Count() = 0;
  virtual rt::ComPtr<IUserParameter> Get(int Index) = 0;
  virtual void Add(rt::ComPtr<IUserParameter> Item) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IVQZ_StringList, "{1C08E103-E1FF-4E8C-885F-F16C641E481B}")
  virtual void Clear() = 0;
  virtual int Count() = 0;
  virtual std::string Get(int Index) = 0;
  virtual void Add(std::string_view Text) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IUserInfo, "{4FE46FD1-D76C-4B0A-A1ED-CA2BC188926C}")
  virtual std::string GetSessionId() = 0;
  virtual std::string GetUserId() = 0;
  virtual std::string GetAccountId() = 0;
  virtual std::string GetDomain() = 0;
  virtual std::string GetEmail() = 0;
  virtual std::string GetUserName() = 0;
  virtual std::string GetFirstName() = 0;
  virtual std::string GetLastName() = 0;
  virtual std::string GetFullName() = 0;
  virtual std::string GetOrganisation() = 0;
  virtual std::int32_t GetAuthType() = 0;
  virtual rt::ComPtr<IUserParameterList> GetParameters() = 0;
  virtual rt::ComPtr<IVQZ_StringList> GetFeatures() = 0;
  virtual rt::ComPtr<IVQZ_StringList> GetGroups() = 0;
  // Whether some feature equals Name, ignoring ASCII case.
  virtual bool HasFeature(std::string_view Name) = 0;
  virtual void SetSessionId(std::string_view Value) = 0;
  virtual void SetUserId(std::string_view Value) = 0;
  virtual void SetAccountId(std::string_view Value) = 0;
  virtual void SetDomain(std::string_view Value) = 0;
  virtual void SetEmail(std::string_view Value) = 0;
  virtual void SetUserName(std::string_view Value) = 0;
  virtual void SetFirstName(std::string_view Value) = 0;
  virtual void SetLastName(std::string_view Value) = 0;
  virtual void SetFullName(std::string_view Value) = 0;
  virtual void SetOrganisation(std::string_view Value) = 0;
  virtual void SetAuthType(std::int32_t Value) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IConfigurationItem, "{53E643F2-DCD8-4516-B94C-7DE2227FAD62}")
  virtual std::string GetGuid() = 0;
  virtual void SetGuid(std::string_view Value) = 0;
  virtual std::string GetHrid() = 0;
  virtual void SetHrid(std::string_view Value) = 0;
  virtual std::string GetDescription() = 0;
  virtual void SetDescription(std::string_view Value) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IConfigurationList, "{273986A6-7755-4BE6-A450-B319028B4A7E}")
  virtual void Clear() = 0;
  virtual int Count() = 0;
  virtual rt::ComPtr<IConfigurationItem> Get(int Index) = 0;
  virtual void Add(rt::ComPtr<IConfigurationItem> Item) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IDiscoveryLoginResult, "{8303CA7E-2070-4EF5-A7AA-DA329FE0279A}")
  virtual rt::ComPtr<IArrayOfEndPointInfo> GetEndpoints() = 0;
  virtual rt::ComPtr<IUserInfo> GetUserInfo() = 0;
  virtual rt::ComPtr<IConfigurationList> GetConfigurations() = 0;
};

QUENOR_DISCOVERY_INTERFACE(IServiceInfo, "{1104975D-5F3B-4F33-B47D-563B175D8F3F}")
  virtual std::string GetName() = 0;
  virtual std::string GetVersion() = 0;
  virtual std::string GetAPIVersion() = 0;
  virtual bool GetLegacy() = 0;
  virtual void SetName(std::string_view Value) = 0;
  virtual void SetVersion(std::string_view Value) = 0;
  virtual void SetAPIVersion(std::string_view Value) = 0;
  virtual void SetLegacy(bool Value) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IArrayOfServiceInfo, "{BCAD0867-5630-4DEA-8AED-FE0DC86F66AC}")
  virtual int Count() = 0;
  virtual rt::ComPtr<IServiceInfo> Get(int Index) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IPlatformInfo, "{C158098C-A9ED-46D0-A908-4B10245A651A}")
  virtual std::string GetVersion() = 0;
  virtual bool GetValid() = 0;
  virtual std::string GetErrorDetails() = 0;
  virtual rt::ComPtr<IArrayOfServiceInfo> GetServices() = 0;
  virtual void SetVersion(std::string_view Value) = 0;
  virtual void SetValid(bool Value) = 0;
  virtual void SetErrorDetails(std::string_view Value) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IProductInfo, "{8845DEAB-49BA-408C-957A-A98BAF675910}")
  virtual std::string GetName() = 0;
  virtual std::string GetVersion() = 0;
  virtual std::string GetGUID() = 0;
  virtual void SetName(std::string_view Value) = 0;
  virtual void SetVersion(std::string_view Value) = 0;
  virtual void SetGUID(std::string_view Value) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IArrayOfProductInfo, "{B3358F91-01C1-49FF-968F-5B6C9CCE577C}")
  virtual int Count() = 0;
  virtual rt::ComPtr<IProductInfo> Get(int Index) = 0;
};

QUENOR_DISCOVERY_INTERFACE(IVersionInfo, "{96DED445-9537-4F4D-8DE1-F560DD9B3776}")
  virtual rt::ComPtr<IArrayOfProductInfo> GetProducts() = 0;
  virtual rt::ComPtr<IPlatformInfo> GetPlatform() = 0;
};

#undef QUENOR_DISCOVERY_INTERFACE

}  // namespace quenor::vault::discovery
