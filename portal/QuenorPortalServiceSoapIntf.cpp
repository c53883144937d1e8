/*
 * Carries out sign-in, the authentication mode query and the service address and settings queries
 * as SOAP calls. Most of them build a Call, whose constructor writes the API version header, then
 * write the body, invoke it and read the reply, in that order. The three sign-in methods share
 * LoginCall, which also looks after the result object. GetAuthenticationMode does not use Call and
 * so sends no such header.
 */
#include "portal/QuenorPortalServiceSoapIntf.h"

#include "webservices/soap/SoapOperation.h"

namespace quenor::portal {
namespace {

using Proxy = TQuenorPortalServiceSoapIntf;

// The header is written during construction, so proxy.APIVersion must be set before a Call is
// built.
class Call : public ws::TSoapOperation {
 public:
  Call(Proxy& proxy, std::string_view operation)
      : TSoapOperation(proxy, Proxy::DefaultEndpoint, PortalNamespace, operation, operation) {
    WriteHeader("APIVersion", proxy.APIVersion);
  }
  // For operations whose request element, response element and SOAP action are named apart; the
  // shorter constructor uses one name for both elements.
  Call(Proxy& proxy, std::string_view request, std::string_view response, std::string_view action)
      : TSoapOperation(proxy, Proxy::DefaultEndpoint, PortalNamespace, request, response, action,
                       ws::TSOAPStyle::ssDocumentWrapped) {
    WriteHeader("APIVersion", proxy.APIVersion);
  }
};

// Service addresses and settings are asked on the vault's and the update service's behalf as well.
rt::TAllowedNetworkAreas ServiceAreas(Proxy& proxy) {
  return proxy.GetNetworkAreas() | rt::TAllowedNetworkAreas{rt::TAllowedNetworkArea::anaQuenorVault,
                                                            rt::TAllowedNetworkArea::anaGlobalUpdService};
}

// The result exists before the call and is gone after any failure.
void LoginCall(Proxy& proxy, std::string_view SoapAction, std::string_view Request,
               std::initializer_list<ws::TSoapParameter> Body, std::string& Message,
               rt::ComPtr<IResult_Login>& LoginResult) {
  // Kept under its concrete class so that ReadObject can later fill the very object LoginResult
  // already points to.
  auto result = rt::CreateInterfaced<TResult_Login>();
  LoginResult = result;
  try {
    Call call(proxy, Request, std::string(Request) + "Response", SoapAction);
    call.WriteParameters(Body);
    call.Invoke();
    // Message is set before the result is read, so a failure in ReadObject leaves the new Message
    // beside a null LoginResult.
    Message = call.ReadString("Message");
    call.ReadObject(*result, "LoginResult");
  } catch (...) {
    LoginResult.Reset();
    throw;
  }
}

}  // namespace

void Proxy::Login(std::string_view Username, std::string_view Password, std::string& Message,
                  rt::ComPtr<IResult_Login>& LoginResult) {
  LoginCall(*this, "Login", "Login", {{"Username", Username}, {"Password", Password}}, Message, LoginResult);
}

void Proxy::LoginBySessionID(std::string_view SessionID, std::string& Message, rt::ComPtr<IResult_Login>& LoginResult) {
  // The wire name lacks the ID of the method's name, and the response element becomes
  // LoginBySessionResponse.
  LoginCall(*this, "LoginBySession", "LoginBySession", {{"SessionID", SessionID}}, Message, LoginResult);
}

void Proxy::SimpleLogin(std::string_view Username, std::string_view Password, std::string& Message,
                        rt::ComPtr<IResult_Login>& LoginResult) {
  // The body elements stay Login and LoginResponse; the action alone tells this call from Login.
  LoginCall(*this, "SimpleLogin", "Login", {{"Username", Username}, {"Password", Password}}, Message, LoginResult);
}

void Proxy::GetAuthenticationMode(std::string& Mode) {
  ws::TSoapOperation call(*this, DefaultEndpoint, PortalNamespace, "", "", "GetAuthenticationMode",
                          ws::TSOAPStyle::ssDocument);
  call.Invoke();
  TGetAuthenticationModeResponse response;
  // The reply goes into a local object first, so Mode changes only after reading has succeeded.
  call.ReplyBody().ReadObject(ws::WireFieldName("GetAuthenticationModeResponse", "GetAuthenticationModeResponse"),
                              response);
  Mode = response.AuthenticationMode;
}

void Proxy::GetPRT_GlobalServiceUrl(std::string_view Handle, std::string_view ServiceName, std::string_view SetName,
                                    std::string& Message, std::string& ServiceURL) {
  Call call(*this, "GetPRT_GlobalServiceUrl");
  call.WriteParameters({{"Handle", Handle}, {"ServiceName", ServiceName}, {"SetName", SetName}});
  call.Invoke(ServiceAreas(*this));
  Message = call.ReadString("Message");
  ServiceURL = call.ReadString("ServiceURL");
}

void Proxy::GetPRT_Settings(std::string_view AHandle, const std::vector<std::string>* AServiceNames,
                            std::string_view SetName, win::TStrings* AServices,
                            const std::vector<std::string>* ASettingNames, win::TStrings* ASettings,
                            std::string& AMessage) {
  Call call(*this, "GetPRT_SettingsRequest", "GetPRT_SettingsResponse", "GetPRT_Settings");
  call.WriteParameters({{"Handle", AHandle}});
  // The body order is Handle, ServiceNames, SettingNames, SetName, which differs from the
  // parameter order. An empty list that is not null is still written.
  if (AServiceNames) call.RequestBody().WriteStringArray("ServiceNames", *AServiceNames);
  if (ASettingNames) call.RequestBody().WriteStringArray("SettingNames", *ASettingNames);
  call.WriteParameters({{"SetName", SetName}});
  call.Invoke(ServiceAreas(*this));
  AMessage = call.ReadString("Message");
  // Services are stored before Settings are read, so a failure in the second read leaves AServices
  // already changed.
  if (AServices) ReadPortalSettings(call.ReplyBody(), "Services", *AServices);
  if (ASettings) ReadPortalSettings(call.ReplyBody(), "Settings", *ASettings);
}

void ReadPortalSettings(ws::TSerializer& Reply, std::string_view Element, win::TStrings& Target) {
  ws::TSerializableList items(ws::ClassOf<TPRT_KeyValueItem>());
  Reply.ReadEncodedArray(ws::WireFieldName(Element, "PRT_KeyValueItem"), items);
  for (int i = 0; i < items.Count(); ++i) {
    const auto& item = static_cast<const TPRT_KeyValueItem&>(items.Items(i));
    // A later entry replaces an earlier one with the same Key: A=1 followed by A=2 leaves A=2.
    Target.SetValue(item.Key, item.Value);
  }
}

}  // namespace quenor::portal
