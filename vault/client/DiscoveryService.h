#pragma once
// The service-discovery web service of a vault installation: where its services lie, one address per
// service kind. The vault session asks it only for the search service's address.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host/Interfaces.h"
#include "webservices/soap/SoapHttpClient.h"
#include "webservices/serialization/WireClass.h"

namespace quenor::vault::discovery {

// The discovery unit's own base interface (the vault proxy has another of the same name).
class IVQZ_AbstractObject : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{474B116B-65B7-4A9E-9D5B-F0D8C352A0CB}");
  virtual rt::ComPtr<IVQZ_AbstractObject> Clone() = 0;
  // Nothing happens when Dest is of another class.
  virtual void Assign(IVQZ_AbstractObject* Dest) = 0;
  virtual ws::TSerializable* GetObject() = 0;
  virtual std::string GetClassName() = 0;
};

class IEndPointInfo : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{36FD56C7-A232-4972-BD82-257911393041}");
  virtual void SetServiceKind(std::string_view Value) = 0;
  virtual void SetServiceUrl(std::string_view Value) = 0;
  virtual std::string GetServiceKind() = 0;
  virtual std::string GetServiceUrl() = 0;
};

// An index outside the list raises.
class IArrayOfEndPointInfo : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{2F175E3D-445E-4547-92AE-DC98DA709B3A}");
  virtual int Count() = 0;
  virtual rt::ComPtr<IEndPointInfo> Get(int Index) = 0;
  virtual void Clear() = 0;
  virtual void Add(rt::ComPtr<IEndPointInfo> Item) = 0;
  virtual void Delete(int Index) = 0;
};

class TVQZ_AbstractSerializable : public ws::TWireClass<TVQZ_AbstractSerializable> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_AbstractSerializable";
  static const ws::TWireFields<TVQZ_AbstractSerializable>& Fields();
};

template <class Self, class Intf>
class TDiscoveryObject : public ws::TWireClass<Self, TVQZ_AbstractSerializable>, public rt::TInterfacedObject<Intf> {
 public:
  rt::ComPtr<IVQZ_AbstractObject> Clone() override {
    auto copy = rt::CreateInterfaced<Self>();
    static_cast<const ws::TWireObject&>(*this).AssignTo(*copy);
    return rt::ComPtr<Intf>(copy.get());
  }
  void Assign(IVQZ_AbstractObject* Dest) override {
    if (Dest) static_cast<const ws::TWireObject&>(*this).AssignTo(*Dest->GetObject());
  }
  ws::TSerializable* GetObject() override { return this; }
  std::string GetClassName() override { return std::string(Self::ClassName); }
};

class TEndPointInfo : public TDiscoveryObject<TEndPointInfo, IEndPointInfo> {
 public:
  static constexpr std::string_view ClassName = "TEndPointInfo";
  static const ws::TWireFields<TEndPointInfo>& Fields();
  void SetServiceKind(std::string_view Value) override { fServiceKind = Value; }
  void SetServiceUrl(std::string_view Value) override { fServiceUrl = Value; }
  std::string GetServiceKind() override { return ws::WireText(fServiceKind); }
  std::string GetServiceUrl() override { return ws::WireText(fServiceUrl); }

  std::string fServiceKind{ws::NilString};
  std::string fServiceUrl{ws::NilString};
};

// One "EndPointInfo" element per item; reading appends.
class TArrayOfEndPointInfo : public TDiscoveryObject<TArrayOfEndPointInfo, IArrayOfEndPointInfo> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfEndPointInfo";
  static const ws::TWireFields<TArrayOfEndPointInfo>& Fields();
  int Count() override { return static_cast<int>(fEndPointInfo.size()); }
  rt::ComPtr<IEndPointInfo> Get(int Index) override;
  void Clear() override { fEndPointInfo.clear(); }
  void Add(rt::ComPtr<IEndPointInfo> Item) override { fEndPointInfo.push_back(std::move(Item)); }
  void Delete(int Index) override;

  std::vector<rt::ComPtr<IEndPointInfo>> fEndPointInfo;
};

class TServiceDiscoverySoapIntf : public ws::TNetworkAreaClient {
 public:
  // Used only while URL is empty.
  static constexpr std::string_view DefaultEndpoint = "http://localhost:9780/servicediscovery/servicediscovery.asmx";
  TServiceDiscoverySoapIntf() : TNetworkAreaClient(rt::TAllowedNetworkArea::anaQuenorVault) {}

  virtual rt::ComPtr<IArrayOfEndPointInfo> GetServicesEndPoints(std::string_view ProductName);

  // Never sent.
  const std::string APIVersion = "2.0";
};

// The search service's address as the discovery service at DiscoveryURL names it: the last end point of
// kind "SEARCHBASE" (any case), without its "?cls=soap". False, with the failure's message, when none.
bool DiscoverSearchServiceURL(std::string_view DiscoveryURL, std::string& SearchURL, std::string& ErrorText);

}  // namespace quenor::vault::discovery
