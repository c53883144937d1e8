#include "vault/client/DiscoveryService.h"

#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "vault/model/EDMObject.h"
#include "vault/model/VaultHelpers.h"
#include "webservices/soap/QuenorServices.h"
#include "webservices/soap/SoapOperation.h"

namespace quenor::vault::discovery {

const ws::TWireFields<TVQZ_AbstractSerializable>& TVQZ_AbstractSerializable::Fields() {
  static const ws::TWireFields<TVQZ_AbstractSerializable> fields;
  return fields;
}

const ws::TWireFields<TEndPointInfo>& TEndPointInfo::Fields() {
  using C = TEndPointInfo;
  static const ws::TWireFields<C> fields{ws::WireString(&C::fServiceKind, "ServiceKind"),
                                         ws::WireString(&C::fServiceUrl, "ServiceUrl")};
  return fields;
}

const ws::TWireFields<TArrayOfEndPointInfo>& TArrayOfEndPointInfo::Fields() {
  using C = TArrayOfEndPointInfo;
  static const ws::TWireFields<C> fields{ws::wire_detail::MakeField<C>(
      "EndPointInfo", "EndPointInfo",
      [](const C& o, ws::TSerializer& s, std::string_view n) {
        ws::TSerializableList items(ws::ClassOf<TEndPointInfo>());
        for (const auto& item : o.fEndPointInfo)
          if (item) items.Add(*item->GetObject());
        s.WriteList(n, items);
      },
      [](C& o, ws::TSerializer& s, std::string_view n) {
        ws::TSerializableList items(ws::ClassOf<TEndPointInfo>());
        s.ReadList(n, items);
        while (items.Count() > 0) {
          // A new item carries the one reference its creation counted; the list adopts it.
          auto* item = static_cast<TEndPointInfo*>(items.Delete(0).release());
          o.fEndPointInfo.push_back(rt::ComPtr<IEndPointInfo>::Attach(item));
        }
      },
      [](const C& from, C& to) {
        to.fEndPointInfo.clear();
        for (const auto& item : from.fEndPointInfo)
          if (item) to.fEndPointInfo.push_back(item->Clone().Cast<IEndPointInfo>());
      })};
  return fields;
}

rt::ComPtr<IEndPointInfo> TArrayOfEndPointInfo::Get(int Index) { return CheckedAt(fEndPointInfo, Index); }

void TArrayOfEndPointInfo::Delete(int Index) {
  CheckedAt(fEndPointInfo, Index);
  fEndPointInfo.erase(fEndPointInfo.begin() + Index);
}

rt::ComPtr<IArrayOfEndPointInfo> TServiceDiscoverySoapIntf::GetServicesEndPoints(std::string_view ProductName) {
  const std::string action = std::string(ws::QuenorServicesNamespace) + "GetServicesEndPoints";
  auto result = rt::CreateInterfaced<TArrayOfEndPointInfo>();
  ws::TSoapOperation call(*this, DefaultEndpoint, ws::QuenorServicesNamespace, "GetServicesEndPoints", action);
  call.WriteParameters({{"productName", ProductName}});
  call.Invoke();
  call.ReadObject(*result, "GetServicesEndPointsResult");
  return rt::ComPtr<IArrayOfEndPointInfo>(result.get());
}

bool DiscoverSearchServiceURL(std::string_view DiscoveryURL, std::string& SearchURL, std::string& ErrorText) {
  SearchURL.clear();
  try {
    TServiceDiscoverySoapIntf discovery;
    discovery.URL = EnsureURLScheme(DiscoveryURL);
    auto endPoints = discovery.GetServicesEndPoints("");
    for (int i = 0; endPoints && i < endPoints->Count(); ++i)
      if (auto endPoint = endPoints->Get(i); endPoint && win::SameText(endPoint->GetServiceKind(), "SEARCHBASE"))
        SearchURL = RemoveSoapSuffix(endPoint->GetServiceUrl());
  } catch (const rt::Exception& error) {
    ErrorText = error.what();
  }
  return !SearchURL.empty();
}

}  // namespace quenor::vault::discovery
