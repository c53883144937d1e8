/*
 * Declares one method for each remote operation, with the return type showing how the reply is
 * handled. A reference or pointer leads to an object read from the reply, a string or bool is the
 * caller's own copy, and void means that nothing is returned, except in GetTrackingData, which
 * fills out parameters. A usual run calls Login first and passes the text it returns as SessionID
 * to the later calls. Arguments are views and pointers to const, so the caller keeps ownership of
 * what it sends and must keep it alive until the method returns.
 */
#pragma once
// The client of the application-registry web service: sign-in, the vault address of a build, products
// and their versions, categories, lifecycle states, sharing, update tracking, SDK registrations and
// licence-agreement links. Object results stay the proxy's and are freed with it; a caller may take
// one over with UnRegisterObject.
#include <cstdint>
#include <string>
#include <string_view>

#include "webservices/proxies/ExtensionManagerService.h"
#include "webservices/soap/SoapHttpClient.h"

namespace ws {

// The constructors are inherited from TNetworkAreaClient, and the class adds no data members of
// its own, so whatever state a proxy has sits in its bases. Session is merely another name for
// std::string_view: the compiler accepts a GUID in its place, and the proxy does not remember the
// session from Login, so the caller has to store that string and pass it each time.
class TAppRegistryWebServiceSoapIntf : public TNetworkAreaClient {
 public:
  // Used only while URL is empty.
  static constexpr std::string_view DefaultEndpoint = "http://appregistry-dev.quenor.com/AppRegistryWebService.asmx";

  using TNetworkAreaClient::TNetworkAreaClient;
  using Session = std::string_view;

  // The session identifier; empty when the reply has none.
  std::string Login(std::string_view Username, std::string_view Password, bool SecureLogin);
  // Returns the version as read from the reply; the objects behind Product and Version are not
  // changed.
  TASR_ProductVersion& PublishNewProduct(Session SessionID, const TASR_Product* Product, const TASR_ProductVersion* Version);
  void UpdateProduct(Session SessionID, const TASR_Product* Product);
  // For a further version of a product; PublishNewProduct is the call that sends the product along
  // with its version.
  TASR_ProductVersion& PublishProductNewVersion(Session SessionID, const TASR_ProductVersion* Version);
  void UpdateProductVersion(Session SessionID, const TASR_ProductVersion* Version);
  // The returned list stays registered with the proxy after use, so a long-lived proxy that is
  // polled keeps gathering lists unless the caller takes them over.
  TArrayOfASR_ProductVersion& GetProductVersions(Session SessionID, std::string_view ProductGUID,
                                                 const TASR_PlatformVersion* PlatformVersion,
                                                 TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter);
  TArrayOfASR_ProductVersion& GetProductVersionsByGUIDs(Session SessionID, const TArrayOfString* VersionGUIDs,
                                                        const TASR_PlatformVersion* PlatformVersion);
  TASR_ProductVersion& GetProductLastVersion(Session SessionID, std::string_view ProductGUID,
                                             const TASR_PlatformVersion* PlatformVersion,
                                             TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter);
  TASR_ProductVersion& GetProductVersionByGUID(Session SessionID, std::string_view VersionGUID,
                                               const TASR_PlatformVersion* PlatformVersion);
  // ProductVersion is the version to look up, in spite of its platform type. The method returns a
  // reference, so it has no way to report a missing version as null.
  TASR_ProductVersion& GetProductVersionByVersion(Session SessionID, std::string_view ProductGUID,
                                                  const TASR_PlatformVersion* ProductVersion);
  // Null when the reply holds no result.
  TASR_ProductVersion* GetProductVersionDetailsByVersion(Session SessionID, std::string_view ProductGUID,
                                                         std::string_view Version);
  // The three deletions of products and versions return nothing, so the caller gets no count or
  // flag that tells whether something was removed.
  void DeleteProductVersion(Session SessionID, std::string_view VersionGUID);
  void DeleteProduct(Session SessionID, std::string_view ProductGUID);
  void DeleteProductVersionWithData(Session SessionID, std::string_view VersionGUID);
  TArrayOfASR_ProductResource& GetProductVersionResources(Session SessionID, std::string_view ProductVersionGUID);
  void DeleteProductResource(Session SessionID, std::string_view ResourceGUID);
  TArrayOfASR_Product& GetThirdPartyExtensions(Session SessionID, const TASR_ProductFilter* filter);
  TArrayOfASR_Product& GetProductsForOrganization(Session SessionID, bool onlyLastVersion);
  // VersionPlatform stands between the GUIDs and PromotionOnly, while in GetProduct and its
  // relatives it follows the platform version directly; check the order when copying a call.
  TArrayOfASR_Product& GetProducts(Session SessionID, const TASR_PlatformVersion* PlatformVersions,
                                   std::string_view ProductLineGuid, std::string_view CategoryGuid,
                                   TASR_TargetPlatform VersionPlatform, bool PromotionOnly,
                                   const TASR_ProductFilter* filter);
  TArrayOfASR_Product& GetAvailableProducts(Session SessionID, std::int32_t QuenorUpdate);
  TArrayOfASR_Product& GetProductsByGuids(Session SessionID, const TArrayOfString* Guids,
                                          const TASR_PlatformVersion* PlatformVersions,
                                          TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter);
  // Takes no platform or filter arguments, unlike GetProductsByGuids.
  TArrayOfASR_Product& GetAvailableProductsByGuids(Session SessionID, const TArrayOfString* Guids);
  TArrayOfASR_Product& GetProductsByHrids(Session SessionID, const TArrayOfString* Hrids,
                                          const TASR_PlatformVersion* PlatformVersions,
                                          TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter);
  TASR_Product& GetProduct(Session SessionID, std::string_view ProductGUID, const TASR_PlatformVersion* PlatformVersions,
                           TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter);
  TASR_Product& GetProductByHRID(Session SessionID, std::string_view HRID);
  // Can be called with the same arguments as GetProduct, so mixing up the two is not caught by the
  // compiler.
  TASR_Product& GetUpdateProduct(Session SessionID, std::string_view ProductGUID,
                                 const TASR_PlatformVersion* PlatformVersions, TASR_TargetPlatform VersionPlatform,
                                 const TASR_ProductFilter* filter);
  // False when the reply holds no result.
  bool CheckProductExists(Session SessionID, std::string_view ProductId);
  TArrayOfASR_State& GetLifecycleStates(Session SessionID);
  TArrayOfASR_StateTransition& GetStateTransitions(Session SessionID, std::string_view ProductVersionGUID);
  // StateTransion takes the same type as the entries suggested by GetStateTransitions, and Reason
  // is free text that is sent along with it.
  void VersionStateTransit(Session SessionID, std::string_view ProductVersionGUID,
                           const TASR_StateTransition* StateTransion, std::string_view Reason);
  void AddProductSharing(Session SessionID, std::string_view ProductGUID, std::string_view OrganisationGUID);
  TASR_Category& GetCategoryByGUID(Session SessionID, std::string_view CategoryGUID);
  TArrayOfASR_Category& GetCategories(Session SessionID);
  TASR_Category& AddCategory(Session SessionID, std::string_view CategoryName);
  void AddSharing(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries);
  // applyToVersions has no default value, so the caller has to decide it at each call; AddSharing
  // leaves it out of the request.
  void AddSharingExt(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries, bool applyToVersions);
  void AddVersionsSharing(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries);
  TArrayOfASR_ACLEntry& GetSharing(Session SessionID, std::string_view ObjectID);
  TArrayOfASR_ACLEntry& GetSharings(Session SessionID, const TArrayOfString* ObjectIDs);
  void DeleteSharing(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries);
  void DeleteSharingExt(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries, bool applyToVersions);
  void DeleteVersionsSharing(Session SessionID, const TArrayOfASR_ACLEntry* ACLEntries);
  // The text is a copy, so it needs no UnRegisterObject and stays valid after the proxy is gone.
  std::string GetVaultServiceUrl(Session SessionID);
  void InstallationStatus(Session SessionID, bool Success, std::string_view ProductVersionGUID, std::string_view Action);
  void Test();
  TArrayOfString& GetTrackingActions(Session SessionID, std::string_view ExtensionGUID);
  // The three out values; the two objects are the proxy's once the whole reply was read.
  void GetTrackingData(Session SessionID, const TArrayOfXMLFilterStateOfStringStringString* FilterState,
                       const TArrayOfXMLKeyValuePairOfStringBoolean* SortingState, std::string_view GroupByField,
                       std::int32_t StartOffset, std::int32_t PageCount,
                       TArrayOfASR_UpdateTracking*& GetTrackingDataResult, std::int32_t& TotalCount,
                       TArrayOfXMLKeyValuePairOfStringInt32*& GroupCounts);
  // Name, JQXVersion and QZVVersion are all plain text of one type, so only their order keeps them
  // apart.
  TASR_SDKRegistration& AddSDKRegistration(Session SessionID, std::string_view Name, std::string_view JQXVersion,
                                           std::string_view QZVVersion);
  void UpdateSDKRegistration(Session SessionID, const TASR_SDKRegistration* Registration);
  void DeactivateSDKRegistration(Session SessionID, std::string_view RegistrationGuid);
  TArrayOfASR_SDKRegistration& GetSDKRegistrations(Session SessionID);
  TArrayOfASR_Product& GetRequestedProducts(Session SessionID, const TASR_PlatformVersion* PlatformVersion,
                                            TASR_TargetPlatform VersionPlatform, const TASR_ProductFilter* filter);
  // ProductGuids is a list, so one call reports the same status for all the products in it.
  void RequestedProductsStatus(Session SessionID, std::string_view Status_1, const TArrayOfString* ProductGuids);
  // Needs no session.
  TArrayOfASR_EULA& GetEulaLinks(std::string_view ProductName, std::string_view Version);
};

}  // namespace ws
