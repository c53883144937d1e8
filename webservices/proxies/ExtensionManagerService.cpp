/*
 * Ties the members of the service's records to the names they travel under. Each Fields() keeps
 * its table in a function-local static: the first call builds it, concurrent first callers wait
 * for that, and all objects of the class then share it, since it is built from member pointers and
 * not from record values. A nested record is a single WireObject entry whose own class describes
 * what lies inside, so a product leads to its versions and they to platforms and resources. The
 * quoted names are the contract with the service: renaming a C++ member changes nothing there,
 * editing the quoted text does.
 */
#include "webservices/proxies/ExtensionManagerService.h"

namespace ws {

// The items are bare strings and not records with a table of their own, so the entry also gives
// their schema type, xsd:string. The member is string_1 while the wire name is plain "string".
const TWireFields<TArrayOfString>& TArrayOfString::Fields() {
  static const TWireFields<TArrayOfString> fields{
      WireStrings(&TArrayOfString::string_1, "string", "xsd:string")};
  // The reference stays valid until the program ends because the table is static; an ordinary
  // local would be destroyed here and leave callers with a dangling reference.
  return fields;
}

const TWireFields<TASR_Platform>& TASR_Platform::Fields() {
  using C = TASR_Platform;
  // Both halves are text, so a version crosses as the caller wrote it: "10.0" keeps its final
  // zero, which a numeric field could lose.
  static const TWireFields<C> fields{WireString(&C::Name, "Name"), WireString(&C::Value, "Value")};
  return fields;
}

const TWireFields<TASR_PlatformVersion>& TASR_PlatformVersion::Fields() {
  // The list is a named member and not the record itself, which puts one more level, "records",
  // between a platform version and its pairs.
  static const TWireFields<TASR_PlatformVersion> fields{WireObject(&TASR_PlatformVersion::records, "records")};
  return fields;
}

// Does not look for an existing Name: two calls with "Product" leave two pairs, in call order. The
// text is copied into the new record's strings, so the caller's buffers need only last for the
// call.
void TASR_PlatformVersion::Add(std::string_view Name, std::string_view Value) {
  // The reference matters: with a plain auto the two assignments would fill a local copy, and the
  // record in the list would keep its nil texts.
  auto& platform = records.Add();
  platform.Name = Name;
  platform.Value = Value;
}

const TWireFields<TASR_ProductResource>& TASR_ProductResource::Fields() {
  using C = TASR_ProductResource;
  static const TWireFields<C> fields{
      WireString(&C::Guid, "Guid"),
      WireString(&C::ProductVersionGuid, "ProductVersionGuid"),
      WireString(&C::MediaType, "MediaType"),
      WireInteger(&C::DisplayOrder, "DisplayOrder"),
      WireString(&C::Description, "Description"),
      WireString(&C::URL, "URL"),
      WireString(&C::ThumbnailURL, "ThumbnailURL"),
      WireString(&C::HRID, "HRID"),
  };
  return fields;
}

const TWireFields<TASR_ProductVersion>& TASR_ProductVersion::Fields() {
  using C = TASR_ProductVersion;
  // Entries follow the order in which the header declares the members, which makes a forgotten one
  // easy to spot. Platform and PlatformVersion are separate: the first is an enum sent with its
  // schema type name and list of value names, the second a nested record of name and value pairs.
  static const TWireFields<C> fields{
      WireString(&C::Guid, "Guid"),
      WireString(&C::Version, "Version"),
      WireString(&C::Title, "Title"),
      WireString(&C::ShortDescription, "ShortDescription"),
      WireString(&C::LongDescription, "LongDescription"),
      WireString(&C::ReadMe, "ReadMe"),
      WireString(&C::Keywords, "Keywords"),
      WireString(&C::Help, "Help"),
      WireString(&C::Requirements, "Requirements"),
      WireString(&C::ReleaseNotes, "ReleaseNotes"),
      WireDateTime(&C::ReleaseDate, "ReleaseDate"),
      WireString(&C::URL, "URL"),
      WireString(&C::Status_1, "Status"),
      WireString(&C::ProductGuid, "ProductGuid"),
      WireString(&C::RevisionGuid, "RevisionGuid"),
      WireString(&C::LifeCycleStateGuid, "LifeCycleStateGuid"),
      WireBoolean(&C::QuenorUpdate, "QuenorUpdate"),
      WireString(&C::PublisherName, "PublisherName"),
      WireBoolean(&C::IsBreak, "IsBreak"),
      WireObject(&C::PlatformVersion, "PlatformVersion"),
      WireObject(&C::Resources, "Resources"),
      WireEnum(&C::Platform, "Platform", "ASR_TargetPlatform", TASR_TargetPlatformValues),
      WireBoolean(&C::IsDev, "IsDev"),
      WireString(&C::Branch, "Branch"),
  };
  return fields;
}

const TWireFields<TASR_Product>& TASR_Product::Fields() {
  using C = TASR_Product;
  // ProductLines is a list of strings yet goes through WireObject like Versions, because
  // TArrayOfString is a wire class with its own table. It is independent of the single text
  // ProductLineGuid.
  static const TWireFields<C> fields{
      WireString(&C::Guid, "Guid"),
      WireString(&C::HRID, "HRID"),
      WireString(&C::ProductLineGuid, "ProductLineGuid"),
      WireString(&C::ItemGuid, "ItemGuid"),
      WireString(&C::CategoryGuid, "CategoryGuid"),
      WireString(&C::DistributionLevel, "DistributionLevel"),
      WireString(&C::TechnologyName, "TechnologyName"),
      WireString(&C::PublisherGuid, "PublisherGuid"),
      WireString(&C::PublisherName, "PublisherName"),
      WireBoolean(&C::OwnProduct, "OwnProduct"),
      WireObject(&C::Versions, "Versions"),
      WireInteger(&C::Promotion, "Promotion"),
      WireString(&C::PromotionUrl, "PromotionUrl"),
      WireObject(&C::ProductLines, "ProductLines"),
  };
  return fields;
}

const TWireFields<TXMLKeyValuePairOfStringString>& TXMLKeyValuePairOfStringString::Fields() {
  using C = TXMLKeyValuePairOfStringString;
  static const TWireFields<C> fields{WireString(&C::Key, "Key"), WireString(&C::Value, "Value")};
  return fields;
}

const TWireFields<TXMLKeyValuePairOfStringBoolean>& TXMLKeyValuePairOfStringBoolean::Fields() {
  using C = TXMLKeyValuePairOfStringBoolean;
  // The helper follows the member's type and not the wire name: "Value" is a string in the pair
  // above, a flag here and an integer in the next one.
  static const TWireFields<C> fields{WireString(&C::Key, "Key"), WireBoolean(&C::Value, "Value")};
  return fields;
}

const TWireFields<TXMLKeyValuePairOfStringInt32>& TXMLKeyValuePairOfStringInt32::Fields() {
  using C = TXMLKeyValuePairOfStringInt32;
  static const TWireFields<C> fields{WireString(&C::Key, "Key"), WireInteger(&C::Value, "Value")};
  return fields;
}

const TWireFields<TXMLFilterStateOfStringStringString>& TXMLFilterStateOfStringStringString::Fields() {
  using C = TXMLFilterStateOfStringStringString;
  static const TWireFields<C> fields{WireString(&C::Key, "Key"), WireString(&C::Value, "Value"),
                                     WireString(&C::Operand, "Operand")};
  return fields;
}

const TWireFields<TASR_ProductFilter>& TASR_ProductFilter::Fields() {
  using C = TASR_ProductFilter;
  // Both lists are nested records, so their contents are described by their own classes; only the
  // flag is described directly here.
  static const TWireFields<C> fields{
      WireBoolean(&C::IncludeDev, "IncludeDev"),
      WireObject(&C::Branches, "Branches"),
      WireObject(&C::AdditionalFilters, "AdditionalFilters"),
  };
  return fields;
}

const TWireFields<TASR_State>& TASR_State::Fields() {
  using C = TASR_State;
  // The wire name is "Hrid" here and in the transition, but "HRID" in products and resources. XML
  // names are case-sensitive, so the spellings must not be unified.
  static const TWireFields<C> fields{WireString(&C::Guid, "Guid"), WireString(&C::Hrid, "Hrid")};
  return fields;
}

const TWireFields<TASR_StateTransition>& TASR_StateTransition::Fields() {
  using C = TASR_StateTransition;
  // The names are spelled "Lifecycle" here and "LifeCycle" in the product version; each must keep
  // its own capitals.
  static const TWireFields<C> fields{
      WireString(&C::Guid, "Guid"),
      WireString(&C::Hrid, "Hrid"),
      WireString(&C::MenuTextFormat, "MenuTextFormat"),
      WireString(&C::LifecycleStateBeforeGuid, "LifecycleStateBeforeGuid"),
      WireString(&C::LifecycleStateAfterGuid, "LifecycleStateAfterGuid"),
      WireInteger(&C::TransitionIndex, "TransitionIndex"),
  };
  return fields;
}

const TWireFields<TASR_Category>& TASR_Category::Fields() {
  using C = TASR_Category;
  static const TWireFields<C> fields{WireString(&C::Guid, "Guid"), WireString(&C::Name, "Name"),
                                     WireBoolean(&C::Update, "Update")};
  return fields;
}

const TWireFields<TASR_ACLEntry>& TASR_ACLEntry::Fields() {
  using C = TASR_ACLEntry;
  // The enum entry takes two names: "UserScopeMode" is the field, "ASR_ACLUserScopeMode" its
  // schema type, written without the leading T of the C++ enum.
  static const TWireFields<C> fields{
      WireString(&C::ObjectID, "ObjectID"),
      WireEnum(&C::UserScopeMode, "UserScopeMode", "ASR_ACLUserScopeMode", TASR_ACLUserScopeModeValues),
      WireString(&C::UserScope, "UserScope"),
      WireInteger(&C::AllowPermissions, "AllowPermissions"),
  };
  return fields;
}

const TWireFields<TASR_UpdateTracking>& TASR_UpdateTracking::Fields() {
  using C = TASR_UpdateTracking;
  // CreatedAt alone is a date. Version is text, so comparing two of them as strings puts "10.0"
  // before "9.0".
  static const TWireFields<C> fields{
      WireDateTime(&C::CreatedAt, "CreatedAt"),
      WireString(&C::UserGuid, "UserGuid"),
      WireString(&C::UserName, "UserName"),
      WireString(&C::Version, "Version"),
      WireString(&C::ProductLineGuid, "ProductLineGuid"),
      WireString(&C::ExtensionName, "ExtensionName"),
      WireString(&C::ExtensionGuid, "ExtensionGuid"),
      WireString(&C::PublisherGuid, "PublisherGuid"),
      WireString(&C::Action, "Action"),
  };
  return fields;
}

const TWireFields<TASR_SDKRegistration>& TASR_SDKRegistration::Fields() {
  using C = TASR_SDKRegistration;
  static const TWireFields<C> fields{WireString(&C::Guid, "Guid"), WireString(&C::Name, "Name"),
                                     WireString(&C::pQZV, "pQZV"), WireString(&C::pJQX, "pJQX")};
  return fields;
}

const TWireFields<TASR_EULA>& TASR_EULA::Fields() {
  using C = TASR_EULA;
  // The wire name is "Url", unlike the "URL" of versions and resources.
  static const TWireFields<C> fields{WireString(&C::Name, "Name"), WireString(&C::Url, "Url")};
  return fields;
}

}  // namespace ws
