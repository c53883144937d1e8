/*
 * Turns calls on the proxy into SOAP requests, and the replies into C++ values or objects. A
 * method lists its arguments as name and value pairs; a Call made for that one operation writes
 * them, invokes the service and then reads the reply, in that order. Methods with nothing to read
 * go through Send and those returning a reference go through Fetch, while those that return text,
 * a bool, a pointer that may be null or several out values drive a Call themselves. The proxy is
 * the shared state: it is passed to each Call and takes over the result objects after they were
 * read.
 */
#include "webservices/proxies/AppRegistryWebServiceSoapIntf.h"

#include <memory>

#include "webservices/soap/QuenorServices.h"
#include "webservices/soap/SoapOperation.h"

namespace ws {
namespace {

using Proxy = TAppRegistryWebServiceSoapIntf;
using Parameters = std::initializer_list<TSoapParameter>;

// The SOAP action is the namespace followed by the operation name.
class Call : public TSoapOperation {
 public:
  // The operation name serves twice, as the name of the request and as the tail of its action: for
  // "Login" the action is QuenorServicesNamespace followed directly by Login. No separator is
  // added, so one that the service expects must already end the namespace constant. The namespace
  // becomes a std::string first because two string views cannot be joined with +.
  Call(Proxy& proxy, std::string_view operation)
      : TSoapOperation(proxy, Proxy::DefaultEndpoint, QuenorServicesNamespace, operation,
                       std::string(QuenorServicesNamespace) + std::string(operation)) {}
};

// Packs an enum argument for WriteParameters as its number, the table TASR_TargetPlatformValues
// and the name of its type, so the enumerators and that table have to be changed together. The
// cast keeps eight bits: an enumerator of 3 stays 3, but one of 256 would turn into 0.
TSoapParameter::Enum Platform(TASR_TargetPlatform value) {
  return {static_cast<std::uint8_t>(value), TASR_TargetPlatformValues, "ASR_TargetPlatform"};
}

// Runs an operation whose reply carries nothing the caller wants: the Call is dropped after Invoke
// without a look at a result. An operation that starts to return something needs Fetch or a Call
// of its own instead.
void Send(Proxy& proxy, std::string_view operation, Parameters parameters) {
  // The parameter list only refers to an array that lives until the caller's full expression ends,
  // and its text arguments are views as well. Writing and invoking before the return keeps them
  // valid; storing the list for later use would leave it dangling.
  Call call(proxy, operation);
  call.WriteParameters(parameters);
  call.Invoke();
}

// The result object is registered only once it was read whole.
template <class R>
R& Fetch(Proxy& proxy, std::string_view operation, Parameters parameters) {
  // The Call is local, so each fetch has its own request and reply, and the result must be read
  // before this function returns. R is named by the calling method, since it cannot be deduced
  // from the arguments.
  Call call(proxy, operation);
  call.WriteParameters(parameters);
  call.Invoke();
  // The unique_ptr owns the object while it is being filled, so an exception from ReadObject frees
  // the half-read object and leaves the proxy's collection as it was.
  auto result = std::make_unique<R>();
  // There is no HasResult test before this read. An operation for which a missing result is a
  // normal answer should follow GetProductVersionDetailsByVersion instead.
  call.ReadObject(*result);
  // Ownership moves to the proxy here and the caller gets a plain reference. Two calls of
  // GetProducts therefore leave two separate lists registered, and the second does not replace the
  // first.
  return proxy.RegisterObject(std::move(result));
}

}  // namespace

// Uses a Call of its own because the reply is plain text, which is returned by value and is not
// registered with the proxy. The other methods take this text as their SessionID, apart from Test
// and GetEulaLinks.
std::string Proxy::Login(std::string_view Username, std::string_view Password, bool SecureLogin) {
  Call call(*this, "Login");
  call.WriteParameters({{"Username", Username}, {"Password", Password}, {"SecureLogin", SecureLogin}});
  call.Invoke();
  return call.ReadString();
}

// Sends the product and its version in one request, but the object that comes back is a version,
// not a product.
TASR_ProductVersion& Proxy::PublishNewProduct(Session SessionID, const TASR_Product* Product,
                                              const TASR_ProductVersion* Version) {
  return Fetch<TASR_ProductVersion>(*this, "PublishNewProduct",
                                    {{"SessionID", SessionID}, {"Product", Product}, {"Version", Version}});
}

// The product is passed as a pointer to const and no reply is read, so the caller's object stays
// exactly as it was sent.
void Proxy::UpdateProduct(Session SessionID, const TASR_Product* Product) {
  Send(*this, "UpdateProduct", {{"SessionID", SessionID}, {"Product", Product}});
}

// Unlike PublishNewProduct this sends no product, so what the service learns about the product has
// to come from the Version object itself. The returned version is a new object, distinct from the
// one passed in.
TASR_ProductVersion& Proxy::PublishProductNewVersion(Session SessionID, const TASR_ProductVersion* Version) {
  return Fetch<TASR_ProductVersion>(*this, "PublishProductNewVersion", {{"SessionID", SessionID}, {"Version", Version}});
}

void Proxy::UpdateProductVersion(Session SessionID, const TASR_ProductVersion* Version) {
  Send(*this, "UpdateProductVersion", {{"SessionID", SessionID}, {"Version", Version}});
}

// PlatformVersion and VersionPlatform are separate conditions: the first is an object handed on by
// pointer, the second an enum that has to pass through Platform. The parameter name "filter" is
// lower case, and XML names are case-sensitive, so the quoted names should not be tidied up to
// match each other.
TArrayOfASR_ProductVersion& Proxy::GetProductVersions(Session SessionID, std::string_view ProductGUID,
                                                      const TASR_PlatformVersion* PlatformVersion,
                                                      TASR_TargetPlatform VersionPlatform,
                                                      const TASR_ProductFilter* filter) {
  return Fetch<TArrayOfASR_ProductVersion>(*this, "GetProductVersions",
                                           {{"SessionID", SessionID},
                                            {"ProductGUID", ProductGUID},
                                            {"PlatformVersion", PlatformVersion},
                                            {"VersionPlatform", Platform(VersionPlatform)},
                                            {"filter", filter}});
}

// Takes the GUIDs as one list object and so needs a single request for several versions, where
// GetProductVersionByGUID needs one request for each.
TArrayOfASR_ProductVersion& Proxy::GetProductVersionsByGUIDs(Session SessionID, const TArrayOfString* VersionGUIDs,
                                                             const TASR_PlatformVersion* PlatformVersion) {
  return Fetch<TArrayOfASR_ProductVersion>(
      *this, "GetProductVersionsByGUIDs",
      {{"SessionID", SessionID}, {"VersionGUIDs", VersionGUIDs}, {"PlatformVersion", PlatformVersion}});
}

// Sends the same five parameters as GetProductVersions, but the operation answers with one
// version, so Fetch reads a TASR_ProductVersion and not an array.
TASR_ProductVersion& Proxy::GetProductLastVersion(Session SessionID, std::string_view ProductGUID,
                                                  const TASR_PlatformVersion* PlatformVersion,
                                                  TASR_TargetPlatform VersionPlatform,
                                                  const TASR_ProductFilter* filter) {
  return Fetch<TASR_ProductVersion>(*this, "GetProductLastVersion",
                                    {{"SessionID", SessionID},
                                     {"ProductGUID", ProductGUID},
                                     {"PlatformVersion", PlatformVersion},
                                     {"VersionPlatform", Platform(VersionPlatform)},
                                     {"filter", filter}});
}

TASR_ProductVersion& Proxy::GetProductVersionByGUID(Session SessionID, std::string_view VersionGUID,
                                                    const TASR_PlatformVersion* PlatformVersion) {
  return Fetch<TASR_ProductVersion>(
      *this, "GetProductVersionByGUID",
      {{"SessionID", SessionID}, {"VersionGUID", VersionGUID}, {"PlatformVersion", PlatformVersion}});
}

// The version looked for is given as a TASR_PlatformVersion object although it is sent under the
// name ProductVersion. GetProductVersionDetailsByVersion takes the version as text instead.
TASR_ProductVersion& Proxy::GetProductVersionByVersion(Session SessionID, std::string_view ProductGUID,
                                                       const TASR_PlatformVersion* ProductVersion) {
  return Fetch<TASR_ProductVersion>(
      *this, "GetProductVersionByVersion",
      {{"SessionID", SessionID}, {"ProductGUID", ProductGUID}, {"ProductVersion", ProductVersion}});
}

// Does the work of Fetch by hand in order to put a test for a missing result between the call and
// the read. The parameter is sent as "version" in lower case, unlike the C++ argument.
TASR_ProductVersion* Proxy::GetProductVersionDetailsByVersion(Session SessionID, std::string_view ProductGUID,
                                                              std::string_view Version) {
  Call call(*this, "GetProductVersionDetailsByVersion");
  call.WriteParameters({{"SessionID", SessionID}, {"ProductGUID", ProductGUID}, {"version", Version}});
  call.Invoke();
  // HasResult can only be asked after Invoke, when there is a reply. Leaving here creates and
  // registers nothing, so null is the caller's sign that no result came.
  if (!call.HasResult()) return nullptr;
  auto result = std::make_unique<TASR_ProductVersion>();
  call.ReadObject(*result);
  // From here on the proxy owns the object; the returned pointer is for use, and the caller must
  // not delete it.
  return &RegisterObject(std::move(result));
}

// This method and DeleteProductVersionWithData send identical parameters, so the operation name
// alone decides which deletion the service carries out.
void Proxy::DeleteProductVersion(Session SessionID, std::string_view VersionGUID) {
  Send(*this, "DeleteProductVersion", {{"SessionID", SessionID}, {"VersionGUID", VersionGUID}});
}

void Proxy::DeleteProduct(Session SessionID, std::string_view ProductGUID) {
  Send(*this, "DeleteProduct", {{"SessionID", SessionID}, {"ProductGUID", ProductGUID}});
}

// Kept apart from DeleteProductVersion by its operation name only; exchanging the two strings
// would still compile and send a well-formed request.
void Proxy::DeleteProductVersionWithData(Session SessionID, std::string_view VersionGUID) {
  Send(*this, "DeleteProductVersionWithData", {{"SessionID", SessionID}, {"VersionGUID", VersionGUID}});
}

TArrayOfASR_ProductResource& Proxy::GetProductVersionResources(Session SessionID, std::string_view ProductVersionGUID) {
  return Fetch<TArrayOfASR_ProductResource>(*this, "GetProductVersionResources",
                                            {{"SessionID", SessionID}, {"ProductVersionGUID", ProductVersionGUID}});
}

// Expects the GUID of a resource, not of the version that GetProductVersionResources was asked
// about. Both are string views, so the compiler does not notice a mix-up.
void Proxy::DeleteProductResource(Session SessionID, std::string_view ResourceGUID) {
  Send(*this, "DeleteProductResource", {{"SessionID", SessionID}, {"ResourceGUID", ResourceGUID}});
}

TArrayOfASR_Product& Proxy::GetThirdPartyExtensions(Session SessionID, const TASR_ProductFilter* filter) {
  return Fetch<TArrayOfASR_Product>(*this, "GetThirdPartyExtensions", {{"SessionID", SessionID}, {"filter", filter}});
}

TArrayOfASR_Product& Proxy::GetProductsForOrganization(Session SessionID, bool onlyLastVersion) {
  return Fetch<TArrayOfASR_Product>(*this, "GetProductsForOrganization",
                                    {{"SessionID", SessionID}, {"onlyLastVersion", onlyLastVersion}});
}

// PlatformVersions is plural in name but points to a single TASR_PlatformVersion. The two GUID
// arguments are neighbours of the same type, so a caller that swaps them gets no compile error.
TArrayOfASR_Product& Proxy::GetProducts(Session SessionID, const TASR_PlatformVersion* PlatformVersions,
                                        std::string_view ProductLineGuid, std::string_view CategoryGuid,
                                        TASR_TargetPlatform VersionPlatform, bool PromotionOnly,
                                        const TASR_ProductFilter* filter) {
  return Fetch<TArrayOfASR_Product>(*this, "GetProducts",
                                    {{"SessionID", SessionID},
                                     {"PlatformVersions", PlatformVersions},
                                     {"ProductLineGuid", ProductLineGuid},
                                     {"CategoryGuid", CategoryGuid},
                                     {"VersionPlatform", Platform(VersionPlatform)},
                                     {"PromotionOnly", PromotionOnly},
                                     {"filter", filter}});
}

// QuenorUpdate is sent as a 32-bit integer, not as a bool or an enum, and its value is not checked
// here.
TArrayOfASR_Product& Proxy::GetAvailableProducts(Session SessionID, std::int32_t QuenorUpdate) {
  return Fetch<TArrayOfASR_Product>(*this, "GetAvailableProducts",
                                    {{"SessionID", SessionID}, {"QuenorUpdate", QuenorUpdate}});
}

// Differs from GetProductsByHrids in the operation and in the name of the list, "Guids" against
// "Hrids". Both lists are TArrayOfString, so only the method chosen tells the service how to read
// the entries.
TArrayOfASR_Product& Proxy::GetProductsByGuids(Session SessionID, const TArrayOfString* Guids,
                                               const TASR_PlatformVersion* PlatformVersions,
                                               TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter) {
  return Fetch<TArrayOfASR_Product>(*this, "GetProductsByGuids",
                                    {{"SessionID", SessionID},
                                     {"Guids", Guids},
                                     {"PlatformVersions", PlatformVersions},
                                     {"VersionPlatform", Platform(VersionPlatform)},
                                     {"filter", filter}});
}

// Sends just the session and the list, so a caller that needs to narrow by platform or filter has
// to use GetProductsByGuids.
TArrayOfASR_Product& Proxy::GetAvailableProductsByGuids(Session SessionID, const TArrayOfString* Guids) {
  return Fetch<TArrayOfASR_Product>(*this, "GetAvailableProductsByGuids", {{"SessionID", SessionID}, {"Guids", Guids}});
}

TArrayOfASR_Product& Proxy::GetProductsByHrids(Session SessionID, const TArrayOfString* Hrids,
                                               const TASR_PlatformVersion* PlatformVersions,
                                               TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter) {
  return Fetch<TArrayOfASR_Product>(*this, "GetProductsByHrids",
                                    {{"SessionID", SessionID},
                                     {"Hrids", Hrids},
                                     {"PlatformVersions", PlatformVersions},
                                     {"VersionPlatform", Platform(VersionPlatform)},
                                     {"filter", filter}});
}

// The one-product counterpart of GetProductsByGuids: the GUID is plain text here, and the result
// is read as a single TASR_Product.
TASR_Product& Proxy::GetProduct(Session SessionID, std::string_view ProductGUID,
                                const TASR_PlatformVersion* PlatformVersions, TASR_TargetPlatform VersionPlatform,
                                const TASR_ProductFilter* filter) {
  return Fetch<TASR_Product>(*this, "GetProduct",
                             {{"SessionID", SessionID},
                              {"ProductGUID", ProductGUID},
                              {"PlatformVersions", PlatformVersions},
                              {"VersionPlatform", Platform(VersionPlatform)},
                              {"filter", filter}});
}

TASR_Product& Proxy::GetProductByHRID(Session SessionID, std::string_view HRID) {
  return Fetch<TASR_Product>(*this, "GetProductByHRID", {{"SessionID", SessionID}, {"HRID", HRID}});
}

// Has the same parameters and result type as GetProduct; the difference lies wholly in the
// operation that the service is asked to run.
TASR_Product& Proxy::GetUpdateProduct(Session SessionID, std::string_view ProductGUID,
                                      const TASR_PlatformVersion* PlatformVersions,
                                      TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter) {
  return Fetch<TASR_Product>(*this, "GetUpdateProduct",
                             {{"SessionID", SessionID},
                              {"ProductGUID", ProductGUID},
                              {"PlatformVersions", PlatformVersions},
                              {"VersionPlatform", Platform(VersionPlatform)},
                              {"filter", filter}});
}

// The answer is a bare bool, so there is no object to register and the Call is read directly. The
// identifier goes out as "ProductId", not as "ProductGUID" like in GetProduct.
bool Proxy::CheckProductExists(Session SessionID, std::string_view ProductId) {
  Call call(*this, "CheckProductExists");
  call.WriteParameters({{"SessionID", SessionID}, {"ProductId", ProductId}});
  call.Invoke();
  return call.ReadBoolean();
}

TArrayOfASR_State& Proxy::GetLifecycleStates(Session SessionID) {
  return Fetch<TArrayOfASR_State>(*this, "GetLifecycleStates", {{"SessionID", SessionID}});
}

TArrayOfASR_StateTransition& Proxy::GetStateTransitions(Session SessionID, std::string_view ProductVersionGUID) {
  return Fetch<TArrayOfASR_StateTransition>(*this, "GetStateTransitions",
                                            {{"SessionID", SessionID}, {"ProductVersionGUID", ProductVersionGUID}});
}

// StateTransion is the name that goes into the request, so the spelling inside the quotes is part
// of the message. The C++ parameter of the same name could be renamed without any effect on it.
void Proxy::VersionStateTransit(Session SessionID, std::string_view ProductVersionGUID,
                                const TASR_StateTransition* StateTransion, std::string_view Reason) {
  Send(*this, "VersionStateTransit",
       {{"SessionID", SessionID},
        {"ProductVersionGUID", ProductVersionGUID},
        {"StateTransion", StateTransion},
        {"Reason", Reason}});
}

// Shares by naming a product and an organisation directly, whereas AddSharing and its relatives
// pass a list of TASR_ACLEntry objects.
void Proxy::AddProductSharing(Session SessionID, std::string_view ProductGUID, std::string_view OrganisationGUID) {
  Send(*this, "AddProductSharing",
       {{"SessionID", SessionID}, {"ProductGUID", ProductGUID}, {"OrganisationGUID", OrganisationGUID}});
}

TASR_Category& Proxy::GetCategoryByGUID(Session SessionID, std::string_view CategoryGUID) {
  return Fetch<TASR_Category>(*this, "GetCategoryByGUID", {{"SessionID", SessionID}, {"CategoryGUID", CategoryGUID}});
}

TArrayOfASR_Category& Proxy::GetCategories(Session SessionID) {
  return Fetch<TArrayOfASR_Category>(*this, "GetCategories", {{"SessionID", SessionID}});
}

TASR_Category& Proxy::AddCategory(Session SessionID, std::string_view CategoryName) {
  return Fetch<TASR_Category>(*this, "AddCategory", {{"SessionID", SessionID}, {"CategoryName", CategoryName}});
}

void Proxy::AddSharing(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries) {
  Send(*this, "AddSharing", {{"SessionID", SessionID}, {"ACLEntries", ACLEntries}});
}

// Is AddSharing with one more parameter, applyToVersions, and a separate operation name.
// DeleteSharingExt relates to DeleteSharing in the same way.
void Proxy::AddSharingExt(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries, bool applyToVersions) {
  Send(*this, "AddSharingExt",
       {{"SessionID", SessionID}, {"ACLEntries", ACLEntries}, {"applyToVersions", applyToVersions}});
}

void Proxy::AddVersionsSharing(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries) {
  Send(*this, "AddVersionsSharing", {{"SessionID", SessionID}, {"ACLEntries", ACLEntries}});
}

TArrayOfASR_ACLEntry& Proxy::GetSharing(Session SessionID, std::string_view ObjectID) {
  return Fetch<TArrayOfASR_ACLEntry>(*this, "GetSharing", {{"SessionID", SessionID}, {"ObjectID", ObjectID}});
}

// Asks about several objects in one request. The entries come back as one flat array, just as from
// GetSharing, and not as one array per object.
TArrayOfASR_ACLEntry& Proxy::GetSharings(Session SessionID, const TArrayOfString* ObjectIDs) {
  return Fetch<TArrayOfASR_ACLEntry>(*this, "GetSharings", {{"SessionID", SessionID}, {"ObjectIDs", ObjectIDs}});
}

void Proxy::DeleteSharing(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries) {
  Send(*this, "DeleteSharing", {{"SessionID", SessionID}, {"ACLEntries", ACLEntries}});
}

void Proxy::DeleteSharingExt(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries, bool applyToVersions) {
  Send(*this, "DeleteSharingExt",
       {{"SessionID", SessionID}, {"ACLEntries", ACLEntries}, {"applyToVersions", applyToVersions}});
}

void Proxy::DeleteVersionsSharing(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries) {
  Send(*this, "DeleteVersionsSharing", {{"SessionID", SessionID}, {"ACLEntries", ACLEntries}});
}

// Returns the address as text by value, so it outlives both the Call and the proxy. This method
// does not connect to that address.
std::string Proxy::GetVaultServiceUrl(Session SessionID) {
  Call call(*this, "GetVaultServiceUrl");
  call.WriteParameters({{"SessionID", SessionID}});
  call.Invoke();
  return call.ReadString();
}

void Proxy::InstallationStatus(Session SessionID, bool Success, std::string_view ProductVersionGUID,
                               std::string_view Action) {
  Send(*this, "InstallationStatus",
       {{"SessionID", SessionID}, {"Success", Success}, {"ProductVersionGUID", ProductVersionGUID}, {"Action", Action}});
}

// The empty braces become an empty parameter list, so the request names the operation and carries
// no arguments, not even a session.
void Proxy::Test() { Send(*this, "Test", {}); }

TArrayOfString& Proxy::GetTrackingActions(Session SessionID, std::string_view ExtensionGUID) {
  return Fetch<TArrayOfString>(*this, "GetTrackingActions", {{"SessionID", SessionID}, {"ExtensionGUID", ExtensionGUID}});
}

// One reply carries three values, which neither Send nor Fetch can read, so the method drives its
// own Call. StartOffset and PageCount are passed on without a range check.
void Proxy::GetTrackingData(Session SessionID, const TArrayOfXMLFilterStateOfStringStringString* FilterState,
                            const TArrayOfXMLKeyValuePairOfStringBoolean* SortingState, std::string_view GroupByField,
                            std::int32_t StartOffset, std::int32_t PageCount,
                            TArrayOfASR_UpdateTracking*& GetTrackingDataResult, std::int32_t& TotalCount,
                            TArrayOfXMLKeyValuePairOfStringInt32*& GroupCounts) {
  // Both pointers are cleared before anything can fail, so after an exception while sending or
  // reading the caller finds null and not a leftover from an earlier call. TotalCount is not
  // reset: it keeps the caller's value until the count was read.
  GetTrackingDataResult = nullptr;
  GroupCounts = nullptr;
  Call call(*this, "GetTrackingData");
  call.WriteParameters({{"SessionID", SessionID},
                        {"FilterState", FilterState},
                        {"SortingState", SortingState},
                        {"GroupByField", GroupByField},
                        {"StartOffset", StartOffset},
                        {"PageCount", PageCount}});
  call.Invoke();
  // Both objects stay in unique_ptrs until the reply was read to the end. If reading GroupCounts
  // throws, the rows already read are freed too and neither object reaches the proxy.
  auto rows = std::make_unique<TArrayOfASR_UpdateTracking>();
  auto counts = std::make_unique<TArrayOfXMLKeyValuePairOfStringInt32>();
  // The reads name their element because this reply holds several; the single-result methods call
  // ReadObject without a name.
  call.ReadObject(*rows, "GetTrackingDataResult");
  TotalCount = call.ReadInteger("TotalCount");
  call.ReadObject(*counts, "GroupCounts");
  // Registration waits until the last read is done, and only then do the out pointers point to
  // anything. The objects belong to the proxy, so the caller must not delete them.
  GetTrackingDataResult = &RegisterObject(std::move(rows));
  GroupCounts = &RegisterObject(std::move(counts));
}

TASR_SDKRegistration& Proxy::AddSDKRegistration(Session SessionID, std::string_view Name, std::string_view JQXVersion,
                                                std::string_view QZVVersion) {
  return Fetch<TASR_SDKRegistration>(
      *this, "AddSDKRegistration",
      {{"SessionID", SessionID}, {"Name", Name}, {"JQXVersion", JQXVersion}, {"QZVVersion", QZVVersion}});
}

void Proxy::UpdateSDKRegistration(Session SessionID, const TASR_SDKRegistration* Registration) {
  Send(*this, "UpdateSDKRegistration", {{"SessionID", SessionID}, {"Registration", Registration}});
}

// Needs the registration's GUID alone, where UpdateSDKRegistration sends the whole object.
void Proxy::DeactivateSDKRegistration(Session SessionID, std::string_view RegistrationGuid) {
  Send(*this, "DeactivateSDKRegistration", {{"SessionID", SessionID}, {"RegistrationGuid", RegistrationGuid}});
}

TArrayOfASR_SDKRegistration& Proxy::GetSDKRegistrations(Session SessionID) {
  return Fetch<TArrayOfASR_SDKRegistration>(*this, "GetSDKRegistrations", {{"SessionID", SessionID}});
}

TArrayOfASR_Product& Proxy::GetRequestedProducts(Session SessionID, const TASR_PlatformVersion* PlatformVersion,
                                                 TASR_TargetPlatform VersionPlatform,
                                                 const TASR_ProductFilter* filter) {
  return Fetch<TArrayOfASR_Product>(*this, "GetRequestedProducts",
                                    {{"SessionID", SessionID},
                                     {"PlatformVersion", PlatformVersion},
                                     {"VersionPlatform", Platform(VersionPlatform)},
                                     {"filter", filter}});
}

// The argument Status_1 is sent under the name "Status"; the quoted name is the one that counts
// for the service.
void Proxy::RequestedProductsStatus(Session SessionID, std::string_view Status_1, const TArrayOfString* ProductGuids) {
  Send(*this, "RequestedProductsStatus",
       {{"SessionID", SessionID}, {"Status", Status_1}, {"ProductGuids", ProductGuids}});
}

// No SessionID is sent, so this works without a Login before it. Both parameter names start in
// lower case here, unlike the C++ arguments.
TArrayOfASR_EULA& Proxy::GetEulaLinks(std::string_view ProductName, std::string_view Version) {
  return Fetch<TArrayOfASR_EULA>(*this, "GetEulaLinks", {{"productName", ProductName}, {"version", Version}});
}

}  // namespace ws
