/*
 * Holds the field tables of the discovery data classes and the SOAP calls whose replies fill them.
 * A table pairs an element name with a class member, and reading, writing and Assign work from it,
 * so a member without an entry takes part in none of them. The tables are function-local statics,
 * built on first use and then shared by the instances of the class. A call writes its parameters,
 * is invoked and then has its reply read into a new object. Failures leave the calls as
 * exceptions; DiscoverSearchServiceURL alone turns an rt::Exception into a text for its caller.
 */
#include "vault/client/DiscoveryService.h"

#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "vault/model/VaultHelpers.h"
#include "webservices/soap/QuenorServices.h"
#include "webservices/soap/SoapOperation.h"

namespace quenor::vault::discovery {

namespace {

// The names are joined by '|'. The "Type" entry of TVCSRepositoryInfo uses this one text for both
// writing and reading, so the two directions cannot drift apart.
constexpr std::string_view RepositoryTypes = "rtInternal|rtExternal";
// Login passes its option as a byte next to these names, so their order has to match the values of
// TLoginOptions.
constexpr std::string_view LoginOptionNames = "None|KillExistingSession|UseSeparateSession";

// Left out of Assign: the class copies only some of its fields.
template <class C>
ws::TWireField<C> Uncopied(ws::TWireField<C> Field) {
  return std::move(Field).NotCopied();
}

// Read from replies only: the version classes neither write nor copy.
template <class C>
ws::TWireField<C> Incoming(ws::TWireField<C> Field) {
  // Both marks are needed: ReadOnly keeps the field out of requests, NotCopied keeps it out of
  // Assign. A clone of such an object therefore has only its initial values.
  return std::move(Field).ReadOnly().NotCopied();
}

// Assign of the parameter and configuration lists: the destination holds the same item objects.
template <class C, class I>
void ShareItems(ws::TWireField<C>& Field, ws::TInterfaceArray<I> C::*Member) {
  // Member is captured by value because the lambda lives on in a static table after this function
  // has returned. The assignment replaces the whole destination array: two items copied over five
  // leave two. The arrays are separate afterwards but point to the same items, so a change to an
  // item shows in both lists.
  Field.Copy = [=](const C& from, C& to) { to.*Member = from.*Member; };
}

}  // namespace

const ws::TWireFields<TVQZ_AbstractSerializable>& TVQZ_AbstractSerializable::Fields() {
  // The table is empty because this root class has no members of its own to put on the wire.
  static const ws::TWireFields<TVQZ_AbstractSerializable> fields;
  return fields;
}

const ws::TWireFields<TEndPointInfo>& TEndPointInfo::Fields() {
  using C = TEndPointInfo;
  // The entries hold member pointers, not addresses within an object, which is why one table can
  // serve different instances.
  static const ws::TWireFields<C> fields{ws::WireString(&C::fServiceKind, "ServiceKind"),
                                         ws::WireString(&C::fServiceUrl, "ServiceUrl")};
  return fields;
}

const ws::TWireFields<TArrayOfEndPointInfo>& TArrayOfEndPointInfo::Fields() {
  using C = TArrayOfEndPointInfo;
  // The concrete class is named here because the member holds interface pointers, and reading has
  // to create real objects to put behind them.
  static const ws::TWireFields<C> fields{
      ws::WireItemList<TEndPointInfo>(&C::fEndPointInfo, "EndPointInfo", "EndPointInfo")};
  return fields;
}

void TArrayOfEndPointInfo::Delete(int Index) {
  // Get is called for its handling of the index; its result is dropped. The erase below checks
  // nothing itself, and Index must lie between 0 and Count() - 1 for its iterator to be valid.
  Get(Index);
  fEndPointInfo.erase(fEndPointInfo.begin() + Index);
}

const ws::TWireFields<TVCSRepositoryInfo>& TVCSRepositoryInfo::Fields() {
  using C = TVCSRepositoryInfo;
  // FVCSProviderType has no entry, so it keeps its initial value through a reading. The "Type"
  // hook is given a writer and a reader but no copy function, so Assign leaves the repository type
  // of the destination alone.
  static const ws::TWireFields<C> fields{
      ws::WireString(&C::FVCSRepositoryName, "Name"),
      ws::WireString(&C::FVCSRepositoryPath, "Url"),
      Uncopied(ws::WireString(&C::FVCSRepositoryGUID, "GUID")),
      // The element's type annotation names the value sent.
      ws::WireHook<C>(
          "Type",
          [](const C& o, ws::TSerializer& s) {
            // The annotation is chosen from the same value that is sent below: rtExternal gives
            // "xsd:rtExternal", and a value other than rtExternal gives "xsd:rtInternal". A new
            // repository type would need its own branch here as well as a name in RepositoryTypes.
            const bool external = o.FVCSRepositoryType == TRepositoryType::rtExternal;
            s.WriteEnum(ws::WireFieldName("Type", external ? "xsd:rtExternal" : "xsd:rtInternal"),
                        o.FVCSRepositoryType, RepositoryTypes);
          },
          [](C& o, ws::TSerializer& s) { s.ReadEnum("Type", o.FVCSRepositoryType, RepositoryTypes); }),
  };
  return fields;
}

const ws::TWireFields<TArrayVCSRepositoryInfo>& TArrayVCSRepositoryInfo::Fields() {
  using C = TArrayVCSRepositoryInfo;
  static const ws::TWireFields<C> fields{
      ws::WireItemList<TVCSRepositoryInfo>(&C::FRepositories, "RepositoryInfo", "RepositoryInfo")};
  return fields;
}

rt::ComPtr<IVCSRepositoryInfo> TArrayVCSRepositoryInfo::Get(int Index) {
  // An index out of range gives a null pointer here, whereas TVQZStringList::Get raises an error.
  // Callers of this list have to test the result.
  if (Index < 0 || Index >= Count()) return nullptr;
  return FRepositories[static_cast<std::size_t>(Index)];
}

const ws::TWireFields<TUserParameter>& TUserParameter::Fields() {
  using C = TUserParameter;
  static const ws::TWireFields<C> fields{ws::WireString(&C::FName, "Name"), ws::WireString(&C::FValue, "Value")};
  return fields;
}

const ws::TWireFields<TUserParameterList>& TUserParameterList::Fields() {
  using C = TUserParameterList;
  // The lambda runs once, when the static is initialised, and lets the standard item field be
  // adjusted before it goes into the constant table.
  static const ws::TWireFields<C> fields = [] {
    // The reader made here is copied into the lambda below before items.Read is overwritten. The
    // new reader can thus call the standard one instead of calling itself.
    auto items = ws::WireItemList<TUserParameter>(&C::FUserParameterList, "UserParameter", "UserParameter");
    // A reading replaces what an earlier one left.
    items.Read = [read = items.Read](C& o, ws::TSerializer& s, std::string_view n) {
      // The standard reader appends, hence the clear. With two parameters left from an earlier
      // reply and three in the new one, the list ends with three, not five.
      o.FUserParameterList.clear();
      read(o, s, n);
    };
    // This has to come before the move below, since items is given up to the table there.
    ShareItems(items, &C::FUserParameterList);
    return ws::TWireFields<C>{std::move(items)};
  }();
  return fields;
}

const ws::TWireFields<TVQZStringList>& TVQZStringList::Fields() {
  using C = TVQZStringList;
  // The hook supplies a writer, a reader and a copy function. The copy replaces the strings of the
  // destination but not its label, which belongs to the list object.
  static const ws::TWireFields<C> fields{ws::WireHook<C>(
      "string", [](const C& o, ws::TSerializer& s) { s.WriteStrings("string", o.FStringList); },
      [](C& o, ws::TSerializer& s) {
        // The strings are read into a separate vector and then added at the end, so what the list
        // already holds stays: a list with "a" that reads "b" and "c" becomes "a", "b", "c".
        std::vector<std::string> read;
        s.ReadStrings("string", read);
        o.FStringList.insert(o.FStringList.end(), read.begin(), read.end());
      },
      [](const C& from, C& to) { to.FStringList = from.FStringList; })};
  return fields;
}

std::string TVQZStringList::Get(int Index) {
  // A string has no null value to return for a bad index, so an error is raised. An empty list
  // raises it for index 0 too.
  if (Index < 0 || Index >= Count()) ws::RaiseListIndexError(Index);
  return FStringList[static_cast<std::size_t>(Index)];
}

const ws::TWireFields<TUserInfo>& TUserInfo::Fields() {
  using C = TUserInfo;
  // Parameters and features travel with Assign, while the groups are marked Uncopied. A clone
  // therefore keeps the empty group list that its own member initialiser created.
  static const ws::TWireFields<C> fields{
      ws::WireString(&C::FSessionId, "SessionId"),
      ws::WireString(&C::FUserId, "UserId"),
      ws::WireString(&C::FDomain, "Domain"),
      ws::WireString(&C::FAccountId, "AccountId"),
      ws::WireString(&C::FEmail, "Email"),
      ws::WireString(&C::FUserName, "UserName"),
      ws::WireString(&C::FFirstName, "FirstName"),
      ws::WireString(&C::FLastName, "LastName"),
      ws::WireString(&C::FFullName, "FullName"),
      ws::WireString(&C::FOrganisation, "Organisation"),
      ws::WireInteger(&C::FAuthType, "AuthType"),
      ws::WireObject(&C::FParameters, "Parameters", "UserParameterList"),
      ws::WireObject(&C::FFeatures, "Features", "VQZStringList"),
      Uncopied(ws::WireObject(&C::FGroups, "Groups", "VQZStringList")),
  };
  return fields;
}

// Compares without regard to case and stops at the first match, so duplicates do no harm. The
// answer is false for an empty list and for a missing one.
bool TUserInfo::HasFeature(std::string_view Name) {
  const auto features = GetFeatures();
  // The pointer is tested before Count() is called on it, so a null feature list ends the loop at
  // once. The index stays below Count(), so Get does not raise its index error here.
  for (int i = 0; features && i < features->Count(); ++i)
    if (win::SameText(features->Get(i), Name)) return true;
  return false;
}

const ws::TWireFields<TConfigurationItem>& TConfigurationItem::Fields() {
  using C = TConfigurationItem;
  static const ws::TWireFields<C> fields{ws::WireString(&C::FGuid, "Guid"), ws::WireString(&C::FHrid, "Hrid"),
                                         ws::WireString(&C::FDescription, "Description")};
  return fields;
}

const ws::TWireFields<TConfigurations>& TConfigurations::Fields() {
  using C = TConfigurations;
  static const ws::TWireFields<C> fields = [] {
    auto items = ws::WireItemList<TConfigurationItem>(&C::FConfigurations, "Configuration", "Configuration");
    // Only the copy function is replaced. Unlike TUserParameterList, this list keeps the standard
    // reader, so a second reading adds to the first.
    ShareItems(items, &C::FConfigurations);
    return ws::TWireFields<C>{std::move(items)};
  }();
  return fields;
}

const ws::TWireFields<TDiscoveryLoginResult>& TDiscoveryLoginResult::Fields() {
  using C = TDiscoveryLoginResult;
  // With the three parts marked Uncopied, a clone of a login result holds the new, empty objects
  // its initialisers made and nothing of the user or the session.
  static const ws::TWireFields<C> fields{
      Uncopied(ws::WireObject(&C::FEndPoints, "Endpoints", "ArrayOfEndPointInfo")),
      Uncopied(ws::WireObject(&C::FUserInfo, "UserInfo", "UserInfo")),
      Uncopied(ws::WireObject(&C::FConfigurations, "Configurations", "Configurations")),
  };
  return fields;
}

const ws::TWireFields<TServiceInfo>& TServiceInfo::Fields() {
  using C = TServiceInfo;
  static const ws::TWireFields<C> fields{
      Incoming(ws::WireString(&C::FName, "Name")), Incoming(ws::WireString(&C::FVersion, "Version")),
      Incoming(ws::WireString(&C::FAPIVersion, "APIVersion")), Incoming(ws::WireBoolean(&C::FLegacy, "Legacy"))};
  return fields;
}

const ws::TWireFields<TArrayOfServiceInfo>& TArrayOfServiceInfo::Fields() {
  using C = TArrayOfServiceInfo;
  static const ws::TWireFields<C> fields{
      Incoming(ws::WireItemList<TServiceInfo>(&C::FServiceInfoList, "Service", "Service"))};
  return fields;
}

const ws::TWireFields<TPlatformInfo>& TPlatformInfo::Fields() {
  using C = TPlatformInfo;
  // FErrorDetails has no entry, so a reply leaves it empty and only SetErrorDetails fills it.
  static const ws::TWireFields<C> fields{Incoming(ws::WireString(&C::FVersion, "Version")),
                                         Incoming(ws::WireBoolean(&C::FValid, "Valid")),
                                         Incoming(ws::WireObject(&C::FServices, "Services", "ArrayOfServiceInfo"))};
  return fields;
}

const ws::TWireFields<TProductInfo>& TProductInfo::Fields() {
  using C = TProductInfo;
  static const ws::TWireFields<C> fields{Incoming(ws::WireString(&C::FName, "Name")),
                                         Incoming(ws::WireString(&C::FVersion, "Version")),
                                         Incoming(ws::WireString(&C::FGUID, "GUID"))};
  return fields;
}

const ws::TWireFields<TArrayOfProductInfo>& TArrayOfProductInfo::Fields() {
  using C = TArrayOfProductInfo;
  static const ws::TWireFields<C> fields{
      Incoming(ws::WireItemList<TProductInfo>(&C::FProductInfoList, "Product", "Product"))};
  return fields;
}

const ws::TWireFields<TVersionInfo>& TVersionInfo::Fields() {
  using C = TVersionInfo;
  // Reading goes down from here through nested tables: products to their items, and the platform
  // to its services and their items.
  static const ws::TWireFields<C> fields{Incoming(ws::WireObject(&C::FProducts, "Products", "ArrayOfProductInfo")),
                                         Incoming(ws::WireObject(&C::FPlatform, "Platform", "PlatformInfo"))};
  return fields;
}

const ws::TWireFields<TArrayOfString>& TArrayOfString::Fields() {
  using C = TArrayOfString;
  static const ws::TWireFields<C> fields{ws::WireStrings(&C::Strings, "string", "xsd:string")};
  return fields;
}

namespace {

// One discovery call in the document-wrapped style: the request is the operation's element in the
// services' namespace, the action that namespace followed by the operation.
class TDiscoveryCall : public ws::TSoapOperation {
 public:
  TDiscoveryCall(TServiceDiscoverySoapIntf& Client, std::string_view Operation)
      : TSoapOperation(Client, TServiceDiscoverySoapIntf::DefaultEndpoint, ws::QuenorServicesNamespace, Operation,
                       std::string(ws::QuenorServicesNamespace) + std::string(Operation)) {}
};

// The call's reply element read into a new Result object, handed out through I.
template <class Result, class I>
rt::ComPtr<I> FetchObject(TServiceDiscoverySoapIntf& Client, std::string_view Operation,
                          std::initializer_list<ws::TSoapParameter> Parameters = {}) {
  // The object exists before the call is made, held by a counted pointer, so an exception from a
  // later step releases it.
  auto result = rt::CreateInterfaced<Result>();
  TDiscoveryCall call(Client, Operation);
  // The request must be complete before Invoke sends it, and the reply can be read only after
  // that. An operation without parameters passes the empty default list through the same path.
  call.WriteParameters(Parameters);
  call.Invoke();
  call.ReadObject(*result);
  return rt::ComPtr<I>(result.get());
}

}  // namespace

rt::ComPtr<IArrayOfEndPointInfo> TServiceDiscoverySoapIntf::GetServicesEndPoints(std::string_view ProductName) {
  return FetchObject<TArrayOfEndPointInfo, IArrayOfEndPointInfo>(*this, "GetServicesEndPoints",
                                                                 {{"productName", ProductName}});
}

rt::ComPtr<IArrayVCSRepositoryInfo> TServiceDiscoverySoapIntf::GetVCSRepositories() {
  // The text is the operation name the service knows, so it stays as it is even if the method is
  // renamed.
  return FetchObject<TArrayVCSRepositoryInfo, IArrayVCSRepositoryInfo>(*this, "GetSVNRepositories");
}

TArrayOfString& TServiceDiscoverySoapIntf::GetSupportedFeatures() {
  // The unique_ptr owns the list until the reply has been read, so a failing call frees it.
  auto result = std::make_unique<TArrayOfString>();
  TDiscoveryCall call(*this, "GetSupportedFeatures");
  call.Invoke();
  call.ReadObject(*result);
  // Ownership passes to the client here, and the caller gets a reference to the registered object.
  // That reference is good only as long as the object stays registered with a living client or has
  // been taken over.
  return RegisterObject(std::move(result));
}

rt::ComPtr<IDiscoveryLoginResult> TServiceDiscoverySoapIntf::Login(std::string_view UserName,
                                                                  std::string_view Password, bool SecureLogin,
                                                                  TLoginOptions LoginOptions,
                                                                  std::string_view ProductName) {
  // The option is sent as one of the names above, typed as a string, and not as a number.
  const ws::TSoapParameter::Enum option{static_cast<std::uint8_t>(LoginOptions), LoginOptionNames, "xsd:string"};
  return FetchObject<TDiscoveryLoginResult, IDiscoveryLoginResult>(*this, "Login",
                                                                   {{"userName", UserName},
                                                                    {"password", Password},
                                                                    {"secureLogin", SecureLogin},
                                                                    {"discoveryLoginOptions", option},
                                                                    {"productName", ProductName}});
}

rt::ComPtr<IVersionInfo> TServiceDiscoverySoapIntf::GetZQJVersionInformation() {
  return FetchObject<TVersionInfo, IVersionInfo>(*this, "GetZQJVersionInformation");
}

std::string TServiceDiscoverySoapIntf::GenerateServiceUrl(std::string_view SessionId, std::string_view ServiceKind,
                                                          std::string_view ObjectId, bool IncludeAuthToken,
                                                          std::int32_t TTLSecs) {
  // The reply is a single text and not an object, so this call goes through its steps itself
  // instead of using FetchObject. The parameters, TTLSecs among them, are passed on without any
  // check here.
  TDiscoveryCall call(*this, "GenerateServiceUrl");
  call.WriteParameters({{"sessionId", SessionId},
                        {"serviceKind", ServiceKind},
                        {"objectId", ObjectId},
                        {"includeAuthToken", IncludeAuthToken},
                        {"ttlSecs", TTLSecs}});
  call.Invoke();
  return call.ReadString();
}

// The result depends on SearchURL alone. ErrorText is written only when an exception is caught; if
// the service answers but names no search end point, the result is false and ErrorText keeps what
// the caller had in it.
bool DiscoverSearchServiceURL(std::string_view DiscoveryURL, std::string& SearchURL, std::string& ErrorText) {
  // Cleared first so that an address from an earlier call cannot be taken for a result of this
  // one.
  SearchURL.clear();
  try {
    TServiceDiscoverySoapIntf discovery;
    // The URL has to be set before the call, because the client falls back to DefaultEndpoint
    // while it is empty.
    discovery.URL = EnsureURLScheme(DiscoveryURL);
    auto endPoints = discovery.GetServicesEndPoints("");
    // There is no break, so a later match overwrites an earlier one: with matches at 0 and 2, the
    // address from 2 is returned. The list and the single end point are both tested for null
    // before use.
    for (int i = 0; endPoints && i < endPoints->Count(); ++i)
      if (auto endPoint = endPoints->Get(i); endPoint && win::SameText(endPoint->GetServiceKind(), "SEARCHBASE"))
        SearchURL = RemoveSoapSuffix(endPoint->GetServiceUrl());
  } catch (const rt::Exception& error) {
    // Only rt::Exception and classes derived from it end here; another kind of exception goes on
    // to the caller.
    ErrorText = error.what();
  }
  return !SearchURL.empty();
}

}  // namespace quenor::vault::discovery
