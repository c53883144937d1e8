/*
 * Declares data objects that are used through interfaces and filled from SOAP replies, and the
 * client that fetches them. The data classes share one template, which builds Clone and Assign on
 * the field table that a class returns from Fields(). Adding a member to a class is therefore not
 * enough: it also needs a table entry to be read, written or copied. Composite objects create
 * their parts on construction and hand them out as shared pointers, so a caller who changes a part
 * changes the object it came from.
 */
#pragma once
// The service-discovery web service of a vault installation: where its services lie (one address per
// service kind), which features and version-control repositories it has, which platform and product
// versions run on it; it also signs users in and makes service addresses for an object. The vault
// session asks it only for the search service's address.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vault/client/DiscoveryInterfaces.h"
#include "webservices/serialization/WireClass.h"
#include "webservices/soap/SoapHttpClient.h"

namespace quenor::vault::discovery {

// Common base in the wire hierarchy of the interface-based data classes. It adds no fields, so
// deriving from it changes nothing in what is sent.
class TVQZ_AbstractSerializable : public ws::TWireClass<TVQZ_AbstractSerializable> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_AbstractSerializable";
  static const ws::TWireFields<TVQZ_AbstractSerializable>& Fields();
};

// Joins the two sides of a data class: the wire object, driven by the field table, and the
// reference-counted interface Intf. Self is the deriving class itself, which lets the template
// reach its ClassName, Fields and NewObject without virtual calls. Self must be constructible
// without arguments or bring its own NewObject.
template <class Self, class Intf>
class TDiscoveryObject : public ws::TWireClass<Self, TVQZ_AbstractSerializable>, public rt::TInterfacedObject<Intf> {
 public:
  // Makes a new object through NewObject and assigns this one to it, so a clone carries only what
  // Assign copies. Fields marked NotCopied keep the initial values of the new object, and list
  // items may be shared with the source.
  rt::ComPtr<IVQZ_AbstractObject> Clone() override {
    // The cast to Self matters: NewObject is not virtual, and only through Self is a version found
    // that the class declares itself, as TVQZStringList does.
    auto copy = static_cast<Self&>(*this).NewObject();
    static_cast<const ws::TWireObject&>(*this).AssignTo(*copy);
    return rt::ComPtr<Intf>(copy.get());
  }
  // Copies from this object into Dest, not the other way round. A null Dest is ignored, but the
  // GetObject of a given one must not return null, as its result is dereferenced.
  void Assign(IVQZ_AbstractObject* Dest) override {
    if (Dest) static_cast<const ws::TWireObject&>(*this).AssignTo(*Dest->GetObject());
  }
  // Gives Assign access to the wire object behind an interface pointer. The pointer is not
  // counted, so it is valid only while someone holds the object.
  ws::TSerializable* GetObject() override { return this; }
  std::string GetClassName() override { return std::string(Self::ClassName); }
  // The empty object a Clone starts from.
  rt::ComPtr<Self> NewObject() const { return rt::CreateInterfaced<Self>(); }
};

// A text member's getter and setter; a nil text reads as empty.
#define QUENOR_DISCOVERY_TEXT(Name, Field)                        \
  std::string Get##Name() override { return ws::WireText(Field); } \
  void Set##Name(std::string_view Value) override { Field = Value; }

// One service of the installation: its kind, which callers compare to find it, and its address.
class TEndPointInfo : public TDiscoveryObject<TEndPointInfo, IEndPointInfo> {
 public:
  static constexpr std::string_view ClassName = "TEndPointInfo";
  static const ws::TWireFields<TEndPointInfo>& Fields();
  QUENOR_DISCOVERY_TEXT(ServiceKind, fServiceKind)
  QUENOR_DISCOVERY_TEXT(ServiceUrl, fServiceUrl)

  std::string fServiceKind{ws::NilString};
  // Both texts start as the nil mark and not as an empty text. The getters hide the difference,
  // since WireText gives an empty text for nil.
  std::string fServiceUrl{ws::NilString};
};

// One "EndPointInfo" element per item; reading appends.
class TArrayOfEndPointInfo : public TDiscoveryObject<TArrayOfEndPointInfo, IArrayOfEndPointInfo> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfEndPointInfo";
  static const ws::TWireFields<TArrayOfEndPointInfo>& Fields();
  // The interface counts in int, so the size is narrowed from size_t.
  int Count() override { return static_cast<int>(fEndPointInfo.size()); }
  rt::ComPtr<IEndPointInfo> Get(int Index) override { return ws::ItemOf<IEndPointInfo>(fEndPointInfo, Index); }
  void Clear() override { fEndPointInfo.clear(); }
  // The list keeps the pointer itself and not a copy of the item, so later changes by the caller
  // show in the list. A null item is not refused, which is one reason why readers test what Get
  // returns.
  void Add(rt::ComPtr<IEndPointInfo> Item) override { fEndPointInfo.push_back(std::move(Item)); }
  // The items behind the removed one move down: after Delete(1) on three items, the former item 2
  // is found at 1. A loop that deletes should run from the end.
  void Delete(int Index) override;

  ws::TInterfaceArray<IEndPointInfo> fEndPointInfo;
};

// The provider type is not on the wire; Assign copies the name and path only.
class TVCSRepositoryInfo : public TDiscoveryObject<TVCSRepositoryInfo, IVCSRepositoryInfo> {
 public:
  static constexpr std::string_view ClassName = "TVCSRepositoryInfo";
  static const ws::TWireFields<TVCSRepositoryInfo>& Fields();
  QUENOR_DISCOVERY_TEXT(Name, FVCSRepositoryName)
  QUENOR_DISCOVERY_TEXT(Path, FVCSRepositoryPath)
  QUENOR_DISCOVERY_TEXT(GUID, FVCSRepositoryGUID)
  TProviderType GetProviderType() override { return FVCSProviderType; }
  void SetProviderType(TProviderType Value) override { FVCSProviderType = Value; }
  TRepositoryType GetRepositoryType() override { return FVCSRepositoryType; }
  void SetRepositoryType(TRepositoryType Value) override { FVCSRepositoryType = Value; }

  std::string FVCSRepositoryName{ws::NilString};
  std::string FVCSRepositoryPath{ws::NilString};
  // Reading and Assign do not touch this member, so an object from a reply or a clone says ptSVN
  // until SetProviderType is called.
  TProviderType FVCSProviderType = TProviderType::ptSVN;
  // Read and written but not copied: the clone of an rtExternal repository starts as rtInternal.
  TRepositoryType FVCSRepositoryType = TRepositoryType::rtInternal;
  // Starts as an ordinary empty text, unlike the name and the path, which start as nil.
  std::string FVCSRepositoryGUID;
};

// One "RepositoryInfo" element per item; reading appends.
class TArrayVCSRepositoryInfo : public TDiscoveryObject<TArrayVCSRepositoryInfo, IArrayVCSRepositoryInfo> {
 public:
  static constexpr std::string_view ClassName = "TArrayVCSRepositoryInfo";
  static const ws::TWireFields<TArrayVCSRepositoryInfo>& Fields();
  // Returns null for an index outside the list.
  rt::ComPtr<IVCSRepositoryInfo> Get(int Index) override;
  int Count() override { return static_cast<int>(FRepositories.size()); }
  void Clear() override { FRepositories.clear(); }
  void Add(rt::ComPtr<IVCSRepositoryInfo> Item) override { FRepositories.push_back(std::move(Item)); }

  ws::TInterfaceArray<IVCSRepositoryInfo> FRepositories;
};

// A name and its value, both kept as text. Nothing here demands that names be unique within a
// list.
class TUserParameter : public TDiscoveryObject<TUserParameter, IUserParameter> {
 public:
  static constexpr std::string_view ClassName = "TUserParameter";
  static const ws::TWireFields<TUserParameter>& Fields();
  // Has to be declared because the constructor below suppresses the implicit one, and NewObject
  // creates the object without arguments.
  TUserParameter() = default;
  TUserParameter(std::string_view AName, std::string_view AValue) : FName(AName), FValue(AValue) {}
  QUENOR_DISCOVERY_TEXT(Name, FName)
  QUENOR_DISCOVERY_TEXT(Value, FValue)

  std::string FName;
  std::string FValue;
};

// One "UserParameter" element per item; reading replaces the list. Assign shares the items.
class TUserParameterList : public TDiscoveryObject<TUserParameterList, IUserParameterList> {
 public:
  static constexpr std::string_view ClassName = "TUserParameterList";
  static const ws::TWireFields<TUserParameterList>& Fields();
  // Drops only the pointers held by this list. Items shared with another list through Assign live
  // on there.
  void Clear() override { FUserParameterList.clear(); }
  int Count() override { return static_cast<int>(FUserParameterList.size()); }
  rt::ComPtr<IUserParameter> Get(int Index) override { return ws::ItemOf<IUserParameter>(FUserParameterList, Index); }
  void Add(rt::ComPtr<IUserParameter> Item) override { FUserParameterList.push_back(std::move(Item)); }

  ws::TInterfaceArray<IUserParameter> FUserParameterList;
};

// The strings as repeated "string" elements; reading appends. The label is never on the wire.
class TVQZStringList : public TDiscoveryObject<TVQZStringList, IVQZ_StringList> {
 public:
  static constexpr std::string_view ClassName = "TVQZStringList";
  static const ws::TWireFields<TVQZStringList>& Fields();
  TVQZStringList() = default;
  // Explicit, so that a text is not turned into a list by accident: the argument is the label of
  // the list, not its first string.
  explicit TVQZStringList(std::string_view AName) : FName(AName) {}
  void Clear() override { FStringList.clear(); }
  int Count() override { return static_cast<int>(FStringList.size()); }
  std::string Get(int Index) override;
  // Stores its own copy of the text, so the view has to be valid only during the call. Duplicates
  // are kept.
  void Add(std::string_view Text) override { FStringList.emplace_back(Text); }
  // A clone is labelled "Clone " and this list's label.
  rt::ComPtr<TVQZStringList> NewObject() const { return rt::CreateInterfaced<TVQZStringList>("Clone " + FName); }
  const std::string& Name() const { return FName; }

  std::vector<std::string> FStringList;

 private:
  // Set on construction only; neither reading nor Assign changes it. The clone of a list labelled
  // "FFeatures" is "Clone FFeatures", and a clone of that clone is "Clone Clone FFeatures".
  std::string FName;
};

// Assign copies the texts, the parameters and the features; the groups are not copied.
class TUserInfo : public TDiscoveryObject<TUserInfo, IUserInfo> {
 public:
  static constexpr std::string_view ClassName = "TUserInfo";
  static const ws::TWireFields<TUserInfo>& Fields();
  QUENOR_DISCOVERY_TEXT(SessionId, FSessionId)
  QUENOR_DISCOVERY_TEXT(UserId, FUserId)
  QUENOR_DISCOVERY_TEXT(AccountId, FAccountId)
  QUENOR_DISCOVERY_TEXT(Domain, FDomain)
  QUENOR_DISCOVERY_TEXT(Email, FEmail)
  QUENOR_DISCOVERY_TEXT(UserName, FUserName)
  QUENOR_DISCOVERY_TEXT(FirstName, FFirstName)
  QUENOR_DISCOVERY_TEXT(LastName, FLastName)
  QUENOR_DISCOVERY_TEXT(FullName, FFullName)
  QUENOR_DISCOVERY_TEXT(Organisation, FOrganisation)
  std::int32_t GetAuthType() override { return FAuthType; }
  void SetAuthType(std::int32_t Value) override { FAuthType = Value; }
  // This getter and the two below return the live lists. Adding to the returned object changes
  // this user's data, and a caller who needs an independent list has to clone it.
  rt::ComPtr<IUserParameterList> GetParameters() override { return FParameters; }
  rt::ComPtr<IVQZ_StringList> GetFeatures() override { return FFeatures; }
  rt::ComPtr<IVQZ_StringList> GetGroups() override { return FGroups; }
  // Looks through the feature list only; parameters and groups play no part.
  bool HasFeature(std::string_view Name) override;

  // These start as ordinary empty texts, not as nil.
  std::string FSessionId, FUserId, FAccountId, FDomain, FEmail, FUserName, FFirstName, FLastName, FFullName,
      FOrganisation;
  std::int32_t FAuthType = 0;
  // The three lists are created with the object, so a new TUserInfo can be used, or read into,
  // without null parts. The names given to the two string lists are labels only.
  rt::ComPtr<IUserParameterList> FParameters = rt::CreateInterfaced<TUserParameterList>();
  rt::ComPtr<IVQZ_StringList> FFeatures = rt::CreateInterfaced<TVQZStringList>("FFeatures");
  rt::ComPtr<IVQZ_StringList> FGroups = rt::CreateInterfaced<TVQZStringList>("FGroups");
};

// Describes one configuration by three texts. TConfigurations shares these objects when assigned,
// so editing one after a clone affects both lists.
class TConfigurationItem : public TDiscoveryObject<TConfigurationItem, IConfigurationItem> {
 public:
  static constexpr std::string_view ClassName = "TConfigurationItem";
  static const ws::TWireFields<TConfigurationItem>& Fields();
  QUENOR_DISCOVERY_TEXT(Guid, FGuid)
  QUENOR_DISCOVERY_TEXT(Hrid, FHrid)
  QUENOR_DISCOVERY_TEXT(Description, FDescription)

  std::string FGuid, FHrid, FDescription;
};

// One "Configuration" element per item; reading appends. Assign shares the items.
class TConfigurations : public TDiscoveryObject<TConfigurations, IConfigurationList> {
 public:
  static constexpr std::string_view ClassName = "TConfigurations";
  static const ws::TWireFields<TConfigurations>& Fields();
  void Clear() override { FConfigurations.clear(); }
  int Count() override { return static_cast<int>(FConfigurations.size()); }
  rt::ComPtr<IConfigurationItem> Get(int Index) override {
    return ws::ItemOf<IConfigurationItem>(FConfigurations, Index);
  }
  void Add(rt::ComPtr<IConfigurationItem> Item) override { FConfigurations.push_back(std::move(Item)); }

  // Assign gives the destination its own array of the same pointers: clearing or extending one
  // list leaves the other as it was.
  ws::TInterfaceArray<IConfigurationItem> FConfigurations;
};

// Assign copies nothing.
class TDiscoveryLoginResult : public TDiscoveryObject<TDiscoveryLoginResult, IDiscoveryLoginResult> {
 public:
  static constexpr std::string_view ClassName = "TDiscoveryLoginResult";
  static const ws::TWireFields<TDiscoveryLoginResult>& Fields();
  rt::ComPtr<IArrayOfEndPointInfo> GetEndpoints() override { return FEndPoints; }
  rt::ComPtr<IUserInfo> GetUserInfo() override { return FUserInfo; }
  rt::ComPtr<IConfigurationList> GetConfigurations() override { return FConfigurations; }

  // The parts exist from the start, so the getters of a new result return empty objects and not
  // null. There are no setters in the class; a part is exchanged only through these public
  // members.
  rt::ComPtr<IArrayOfEndPointInfo> FEndPoints = rt::CreateInterfaced<TArrayOfEndPointInfo>();
  rt::ComPtr<IUserInfo> FUserInfo = rt::CreateInterfaced<TUserInfo>();
  rt::ComPtr<IConfigurationList> FConfigurations = rt::CreateInterfaced<TConfigurations>();
};

// The version classes below are only read from replies: they write nothing and copy nothing.
class TServiceInfo : public TDiscoveryObject<TServiceInfo, IServiceInfo> {
 public:
  static constexpr std::string_view ClassName = "TServiceInfo";
  static const ws::TWireFields<TServiceInfo>& Fields();
  QUENOR_DISCOVERY_TEXT(Name, FName)
  QUENOR_DISCOVERY_TEXT(Version, FVersion)
  QUENOR_DISCOVERY_TEXT(APIVersion, FAPIVersion)
  bool GetLegacy() override { return FLegacy == 1; }
  // Stores exactly 1 or 0, the two values that the getter and the table entry work with.
  void SetLegacy(bool Value) override { FLegacy = Value ? 1 : 0; }

  std::string FName, FVersion, FAPIVersion;
  // Kept as a byte and not as bool, since it is the form the wire field uses. The getter accepts
  // only 1 as true, so a value of 2 reads as false.
  ws::BooleanByte FLegacy = 0;
};

// Offers no way to add or clear through its own methods: the items come from a reply by way of the
// table.
class TArrayOfServiceInfo : public TDiscoveryObject<TArrayOfServiceInfo, IArrayOfServiceInfo> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfServiceInfo";
  static const ws::TWireFields<TArrayOfServiceInfo>& Fields();
  int Count() override { return static_cast<int>(FServiceInfoList.size()); }
  rt::ComPtr<IServiceInfo> Get(int Index) override { return ws::ItemOf<IServiceInfo>(FServiceInfoList, Index); }

  ws::TInterfaceArray<IServiceInfo> FServiceInfoList;
};

// The error details are never read.
class TPlatformInfo : public TDiscoveryObject<TPlatformInfo, IPlatformInfo> {
 public:
  static constexpr std::string_view ClassName = "TPlatformInfo";
  static const ws::TWireFields<TPlatformInfo>& Fields();
  QUENOR_DISCOVERY_TEXT(Version, FVersion)
  QUENOR_DISCOVERY_TEXT(ErrorDetails, FErrorDetails)
  bool GetValid() override { return FValid == 1; }
  void SetValid(bool Value) override { FValid = Value ? 1 : 0; }
  rt::ComPtr<IArrayOfServiceInfo> GetServices() override { return FServices; }

  std::string FVersion;
  // Follows the rule of FLegacy: only 1 counts as true. It starts at 0, so a platform is not valid
  // until a reply or SetValid says so.
  ws::BooleanByte FValid = 0;
  std::string FErrorDetails;
  // Created with the object, so a platform without any services still returns an empty list.
  rt::ComPtr<IArrayOfServiceInfo> FServices = rt::CreateInterfaced<TArrayOfServiceInfo>();
};

// Name, version and GUID of one installed product, held as plain texts; the version is not taken
// apart or compared here.
class TProductInfo : public TDiscoveryObject<TProductInfo, IProductInfo> {
 public:
  static constexpr std::string_view ClassName = "TProductInfo";
  static const ws::TWireFields<TProductInfo>& Fields();
  QUENOR_DISCOVERY_TEXT(Name, FName)
  QUENOR_DISCOVERY_TEXT(Version, FVersion)
  QUENOR_DISCOVERY_TEXT(GUID, FGUID)

  std::string FName, FVersion, FGUID;
};

// Like the service list, it is filled by reading alone and has only Count and Get as its own
// methods.
class TArrayOfProductInfo : public TDiscoveryObject<TArrayOfProductInfo, IArrayOfProductInfo> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfProductInfo";
  static const ws::TWireFields<TArrayOfProductInfo>& Fields();
  int Count() override { return static_cast<int>(FProductInfoList.size()); }
  rt::ComPtr<IProductInfo> Get(int Index) override { return ws::ItemOf<IProductInfo>(FProductInfoList, Index); }

  ws::TInterfaceArray<IProductInfo> FProductInfoList;
};

// Root of the version reply, with products on one side and the platform with its services on the
// other. As its fields are not copied, Clone yields an empty tree, and a caller who wants to keep
// the data has to hold the object itself.
class TVersionInfo : public TDiscoveryObject<TVersionInfo, IVersionInfo> {
 public:
  static constexpr std::string_view ClassName = "TVersionInfo";
  static const ws::TWireFields<TVersionInfo>& Fields();
  rt::ComPtr<IArrayOfProductInfo> GetProducts() override { return FProducts; }
  rt::ComPtr<IPlatformInfo> GetPlatform() override { return FPlatform; }

  rt::ComPtr<IArrayOfProductInfo> FProducts = rt::CreateInterfaced<TArrayOfProductInfo>();
  rt::ComPtr<IPlatformInfo> FPlatform = rt::CreateInterfaced<TPlatformInfo>();
};

#undef QUENOR_DISCOVERY_TEXT

// A plain serialisable list of texts, one "string" element each.
class TArrayOfString : public ws::TWireClass<TArrayOfString> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfString";
  static const ws::TWireFields<TArrayOfString>& Fields();
  // Public and without accessors, because this class has no interface: GetSupportedFeatures
  // returns the object itself.
  std::vector<std::string> Strings;
};

// Client for the discovery calls. Set URL before the first call. Objects returned as ComPtr are
// counted and may outlive the client, while the list from GetSupportedFeatures is tied to it. The
// const member below also means that one client cannot be assigned to another.
class TServiceDiscoverySoapIntf : public ws::TNetworkAreaClient {
 public:
  // Used only while URL is empty.
  static constexpr std::string_view DefaultEndpoint = "http://localhost:9780/servicediscovery/servicediscovery.asmx";
  // The allowed network area is fixed here, so code that creates the client has no say in it.
  TServiceDiscoverySoapIntf() : TNetworkAreaClient(rt::TAllowedNetworkArea::anaQuenorVault) {}

  // This call and the next two are virtual, so a derived client can replace them; Login,
  // GetZQJVersionInformation and GenerateServiceUrl are not.
  virtual rt::ComPtr<IArrayOfEndPointInfo> GetServicesEndPoints(std::string_view ProductName);
  // Sent as "GetSVNRepositories".
  virtual rt::ComPtr<IArrayVCSRepositoryInfo> GetVCSRepositories();
  // The client frees the list unless the caller takes it first (UnRegisterObject).
  virtual TArrayOfString& GetSupportedFeatures();
  // The password goes as the caller gives it.
  rt::ComPtr<IDiscoveryLoginResult> Login(std::string_view UserName, std::string_view Password, bool SecureLogin,
                                          TLoginOptions LoginOptions, std::string_view ProductName);
  // The returned objects are filled from the reply only; changing them has no effect on the
  // service.
  rt::ComPtr<IVersionInfo> GetZQJVersionInformation();
  // Returns the text of the reply as it comes. TTLSecs is a signed number and is sent as given,
  // zero and negative values included.
  std::string GenerateServiceUrl(std::string_view SessionId, std::string_view ServiceKind, std::string_view ObjectId,
                                 bool IncludeAuthToken, std::int32_t TTLSecs);

  // Never sent.
  const std::string APIVersion = "2.0";
};

// The search service's address as the discovery service at DiscoveryURL names it: the last end point of
// kind "SEARCHBASE" (any case), without its "?cls=soap". False, with the failure's message, when none.
bool DiscoverSearchServiceURL(std::string_view DiscoveryURL, std::string& SearchURL, std::string& ErrorText);

}  // namespace quenor::vault::discovery
