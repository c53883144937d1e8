/*
 * Each record derives from a wire base with itself as the template argument, which lets the base
 * reach its static names and table at compile time. Records nest by value: a product holds its
 * versions, and a version its platform pairs and resources, so there are no pointers here to own
 * or to find null. Single text members start at NilString, while most numbers, flags and dates
 * start at 0, so the initialiser decides whether "never set" can be told from a real value. A new
 * member needs two edits, one here and one in the Fields() table of its class.
 */
#pragma once
// The data that travels to and from the application-registry web service: products (the product and
// its extensions) with their versions, platforms and resources, product filters, lifecycle states,
// categories, sharing entries, update tracking, SDK registrations and licence-agreement links, and
// the "ArrayOf" classes that carry lists of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "webservices/serialization/WireClass.h"

namespace ws {

// The enumerators count from 0 in declaration order, so p64bit is 1 and pAnyCPU is 2. Inserting
// one in the middle renumbers those after it.
enum class TASR_TargetPlatform : std::uint8_t { p32bit, p64bit, pAnyCPU };
// Lists the names in the enumerators' order, separated by bars: p64bit, value 1, is the second
// name. Change the enum and this text together. It views a literal, which lives as long as the
// static tables that are given it.
inline constexpr std::string_view TASR_TargetPlatformValues = "p32bit|p64bit|pAnyCPU";
enum class TASR_ACLUserScopeMode : std::uint8_t { aclUser, aclAll, aclOrganization, aclGroup };
// Same arrangement as above: aclOrganization, value 2, is the third name, so the order has to
// match the enum.
inline constexpr std::string_view TASR_ACLUserScopeModeValues = "aclUser|aclAll|aclOrganization|aclGroup";

// The one list here that is not a TWireArray: its items are plain strings, so it is a record with
// a single repeated field.
class TArrayOfString : public TWireClass<TArrayOfString> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfString";
  static const TWireFields<TArrayOfString>& Fields();
  // Has no nil marker: a list that was never filled and one that was emptied look the same.
  std::vector<std::string> string_1;
};

// One platform name and version (the name "Product" with a version text asks for that version).
class TASR_Platform : public TWireClass<TASR_Platform> {
 public:
  // ClassName carries the leading T of the C++ class, while the element names used by the list
  // classes drop it.
  static constexpr std::string_view ClassName = "TASR_Platform";
  static const TWireFields<TASR_Platform>& Fields();
  // Starting at NilString and not as a default string keeps a text nobody assigned apart from one
  // that was set.
  std::string Name{NilString};
  std::string Value{NilString};
};

// List classes have no Fields() here; the item class and the element name describe them. This one
// must be complete before TASR_PlatformVersion, which holds it by value.
class TArrayOfASR_Platform : public TWireArray<TArrayOfASR_Platform, TASR_Platform> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_Platform";
  // The element name of one item, which is the item's class name without the T: TASR_Platform
  // gives "ASR_Platform".
  static constexpr std::string_view ItemElement = "ASR_Platform";
};

// A wrapper around one list, filled pair by pair: Add("Win", "10.0") and then Add("Product",
// "12.0") leave two records in that order.
class TASR_PlatformVersion : public TWireClass<TASR_PlatformVersion> {
 public:
  static constexpr std::string_view ClassName = "TASR_PlatformVersion";
  static const TWireFields<TASR_PlatformVersion>& Fields();
  // Appends one pair.
  void Add(std::string_view Name, std::string_view Value);
  TArrayOfASR_Platform records;
};

// Names its version by ProductVersionGuid as well as sitting in that version's Resources list.
// Nothing here keeps the two in step, so code that moves a resource to another version has to
// update the text itself.
class TASR_ProductResource : public TWireClass<TASR_ProductResource> {
 public:
  static constexpr std::string_view ClassName = "TASR_ProductResource";
  static const TWireFields<TASR_ProductResource>& Fields();
  std::string Guid{NilString};
  std::string ProductVersionGuid{NilString};
  std::string MediaType{NilString};
  // Has no nil marker, so a resource that was never given an order looks the same as one placed at
  // 0.
  std::int32_t DisplayOrder = 0;
  std::string Description{NilString};
  std::string URL{NilString};
  std::string ThumbnailURL{NilString};
  std::string HRID{NilString};
};

class TArrayOfASR_ProductResource : public TWireArray<TArrayOfASR_ProductResource, TASR_ProductResource> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_ProductResource";
  static constexpr std::string_view ItemElement = "ASR_ProductResource";
};

class TASR_ProductVersion : public TWireClass<TASR_ProductVersion> {
 public:
  static constexpr std::string_view ClassName = "TASR_ProductVersion";
  static const TWireFields<TASR_ProductVersion>& Fields();
  std::string Guid{NilString};
  std::string Version{NilString};
  std::string Title{NilString};
  std::string ShortDescription{NilString};
  std::string LongDescription{NilString};
  std::string ReadMe{NilString};
  std::string Keywords{NilString};
  std::string Help{NilString};
  std::string Requirements{NilString};
  std::string ReleaseNotes{NilString};
  // Starts at 0 and not at a nil marker, so test for 0 before showing it as a real date.
  TDateTime ReleaseDate = 0;
  std::string URL{NilString};
  // "Status" on the wire.
  std::string Status_1{NilString};
  std::string ProductGuid{NilString};
  std::string RevisionGuid{NilString};
  std::string LifeCycleStateGuid{NilString};
  // This flag and IsBreak start as a definite 0, unlike IsDev below.
  BooleanByte QuenorUpdate = 0;
  std::string PublisherName{NilString};
  BooleanByte IsBreak = 0;
  // Held by value, so it exists even when no platform was added; its list is then simply empty.
  TASR_PlatformVersion PlatformVersion;
  TArrayOfASR_ProductResource Resources;
  // There is no "unset" enumerator: a version whose Platform was never assigned reads as p32bit,
  // just like one set to it on purpose.
  TASR_TargetPlatform Platform = TASR_TargetPlatform::p32bit;
  // Has three states: 0, true and the nil marker it starts with. Compare with NilBoolean before
  // using it as a condition, or an unset value may be taken for an answer.
  BooleanByte IsDev = NilBoolean;
  std::string Branch{NilString};
};

class TArrayOfASR_ProductVersion : public TWireArray<TArrayOfASR_ProductVersion, TASR_ProductVersion> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_ProductVersion";
  static constexpr std::string_view ItemElement = "ASR_ProductVersion";
};

// One product of the registry: the product itself or one of its extensions.
class TASR_Product : public TWireClass<TASR_Product> {
 public:
  static constexpr std::string_view ClassName = "TASR_Product";
  static const TWireFields<TASR_Product>& Fields();
  std::string Guid{NilString};
  std::string HRID{NilString};
  std::string ProductLineGuid{NilString};
  std::string ItemGuid{NilString};
  std::string CategoryGuid{NilString};
  std::string DistributionLevel{NilString};
  std::string TechnologyName{NilString};
  std::string PublisherGuid{NilString};
  std::string PublisherName{NilString};
  BooleanByte OwnProduct = 0;
  // The versions belong to this object, and each has a ProductGuid text of its own that is not
  // filled in from Guid here.
  TArrayOfASR_ProductVersion Versions;
  // Starts at NilInteger, so a promotion of 0 can be told from none given. The marker is itself a
  // 32-bit number: check for it before sorting or calculating with this field.
  std::int32_t Promotion = NilInteger;
  std::string PromotionUrl{NilString};
  TArrayOfString ProductLines;
};

class TArrayOfASR_Product : public TWireArray<TArrayOfASR_Product, TASR_Product> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_Product";
  static constexpr std::string_view ItemElement = "ASR_Product";
};

// The three pair classes differ only in the type of Value. In this one both halves can be nil; in
// the flag and integer pairs only Key can.
class TXMLKeyValuePairOfStringString : public TWireClass<TXMLKeyValuePairOfStringString> {
 public:
  static constexpr std::string_view ClassName = "TXMLKeyValuePairOfStringString";
  static const TWireFields<TXMLKeyValuePairOfStringString>& Fields();
  std::string Key{NilString};
  std::string Value{NilString};
};

class TArrayOfXMLKeyValuePairOfStringString
    : public TWireArray<TArrayOfXMLKeyValuePairOfStringString, TXMLKeyValuePairOfStringString> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfXMLKeyValuePairOfStringString";
  static constexpr std::string_view ItemElement = "XMLKeyValuePairOfStringString";
};

class TXMLKeyValuePairOfStringBoolean : public TWireClass<TXMLKeyValuePairOfStringBoolean> {
 public:
  static constexpr std::string_view ClassName = "TXMLKeyValuePairOfStringBoolean";
  static const TWireFields<TXMLKeyValuePairOfStringBoolean>& Fields();
  std::string Key{NilString};
  // An unset Value is 0, the same as an explicit false, so only the presence of the pair shows
  // that a flag was given.
  BooleanByte Value = 0;
};

class TArrayOfXMLKeyValuePairOfStringBoolean
    : public TWireArray<TArrayOfXMLKeyValuePairOfStringBoolean, TXMLKeyValuePairOfStringBoolean> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfXMLKeyValuePairOfStringBoolean";
  static constexpr std::string_view ItemElement = "XMLKeyValuePairOfStringBoolean";
};

class TXMLKeyValuePairOfStringInt32 : public TWireClass<TXMLKeyValuePairOfStringInt32> {
 public:
  static constexpr std::string_view ClassName = "TXMLKeyValuePairOfStringInt32";
  static const TWireFields<TXMLKeyValuePairOfStringInt32>& Fields();
  std::string Key{NilString};
  // As with the flag pair, 0 is also what a pair holds before Value is assigned.
  std::int32_t Value = 0;
};

class TArrayOfXMLKeyValuePairOfStringInt32
    : public TWireArray<TArrayOfXMLKeyValuePairOfStringInt32, TXMLKeyValuePairOfStringInt32> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfXMLKeyValuePairOfStringInt32";
  static constexpr std::string_view ItemElement = "XMLKeyValuePairOfStringInt32";
};

// A key and value pair with an Operand text beside them. It is a class of its own and does not
// derive from the pair, so the two cannot stand in for each other in a list.
class TXMLFilterStateOfStringStringString : public TWireClass<TXMLFilterStateOfStringStringString> {
 public:
  static constexpr std::string_view ClassName = "TXMLFilterStateOfStringStringString";
  static const TWireFields<TXMLFilterStateOfStringStringString>& Fields();
  std::string Key{NilString};
  std::string Value{NilString};
  std::string Operand{NilString};
};

class TArrayOfXMLFilterStateOfStringStringString
    : public TWireArray<TArrayOfXMLFilterStateOfStringStringString, TXMLFilterStateOfStringStringString> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfXMLFilterStateOfStringStringString";
  static constexpr std::string_view ItemElement = "XMLFilterStateOfStringStringString";
};

// Extra conditions of a product or version query.
class TASR_ProductFilter : public TWireClass<TASR_ProductFilter> {
 public:
  static constexpr std::string_view ClassName = "TASR_ProductFilter";
  static const TWireFields<TASR_ProductFilter>& Fields();
  // Starts at 0, so a filter leaves development versions out of its request until the caller sets
  // this.
  BooleanByte IncludeDev = 0;
  TArrayOfString Branches;
  // Takes plain string pairs; the triple with an Operand is a different item type and does not fit
  // in this list.
  TArrayOfXMLKeyValuePairOfStringString AdditionalFilters;
};

class TASR_State : public TWireClass<TASR_State> {
 public:
  static constexpr std::string_view ClassName = "TASR_State";
  static const TWireFields<TASR_State>& Fields();
  std::string Guid{NilString};
  std::string Hrid{NilString};
};

class TArrayOfASR_State : public TWireArray<TArrayOfASR_State, TASR_State> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_State";
  static constexpr std::string_view ItemElement = "ASR_State";
};

// Refers to its two states by Guid text and does not nest TASR_State objects, so a caller that
// needs a state's Hrid has to look it up in a state list.
class TASR_StateTransition : public TWireClass<TASR_StateTransition> {
 public:
  static constexpr std::string_view ClassName = "TASR_StateTransition";
  static const TWireFields<TASR_StateTransition>& Fields();
  std::string Guid{NilString};
  std::string Hrid{NilString};
  std::string MenuTextFormat{NilString};
  std::string LifecycleStateBeforeGuid{NilString};
  std::string LifecycleStateAfterGuid{NilString};
  // Starts at 0, so several transitions that were never numbered share the same index; do not rely
  // on it being unique.
  std::int32_t TransitionIndex = 0;
};

class TArrayOfASR_StateTransition : public TWireArray<TArrayOfASR_StateTransition, TASR_StateTransition> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_StateTransition";
  static constexpr std::string_view ItemElement = "ASR_StateTransition";
};

class TASR_Category : public TWireClass<TASR_Category> {
 public:
  static constexpr std::string_view ClassName = "TASR_Category";
  static const TWireFields<TASR_Category>& Fields();
  std::string Guid{NilString};
  std::string Name{NilString};
  BooleanByte Update = 0;
};

class TArrayOfASR_Category : public TWireArray<TArrayOfASR_Category, TASR_Category> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_Category";
  static constexpr std::string_view ItemElement = "ASR_Category";
};

// One sharing rule: an object, who it applies to and what is allowed. Who it applies to takes two
// members, the mode and the UserScope text, so set them together.
class TASR_ACLEntry : public TWireClass<TASR_ACLEntry> {
 public:
  static constexpr std::string_view ClassName = "TASR_ACLEntry";
  static const TWireFields<TASR_ACLEntry>& Fields();
  std::string ObjectID{NilString};
  // The default is aclUser, a real mode and not a marker. An entry meant for everyone must set
  // aclAll explicitly.
  TASR_ACLUserScopeMode UserScopeMode = TASR_ACLUserScopeMode::aclUser;
  std::string UserScope{NilString};
  // Starts at 0 and has no nil marker, so an entry without permissions and one never filled in
  // look alike.
  std::int32_t AllowPermissions = 0;
};

class TArrayOfASR_ACLEntry : public TWireArray<TArrayOfASR_ACLEntry, TASR_ACLEntry> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_ACLEntry";
  static constexpr std::string_view ItemElement = "ASR_ACLEntry";
};

// A flat log record: it repeats user, extension and publisher as texts and holds no nested
// records, so it can be read without fetching anything else.
class TASR_UpdateTracking : public TWireClass<TASR_UpdateTracking> {
 public:
  static constexpr std::string_view ClassName = "TASR_UpdateTracking";
  static const TWireFields<TASR_UpdateTracking>& Fields();
  // The only member without a nil marker; 0 here means that no time was assigned.
  TDateTime CreatedAt = 0;
  std::string UserGuid{NilString};
  std::string UserName{NilString};
  std::string Version{NilString};
  std::string ProductLineGuid{NilString};
  std::string ExtensionName{NilString};
  std::string ExtensionGuid{NilString};
  std::string PublisherGuid{NilString};
  std::string Action{NilString};
};

class TArrayOfASR_UpdateTracking : public TWireArray<TArrayOfASR_UpdateTracking, TASR_UpdateTracking> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_UpdateTracking";
  static constexpr std::string_view ItemElement = "ASR_UpdateTracking";
};

// All four members are text that starts nil, so a partly filled registration shows which parts are
// absent.
class TASR_SDKRegistration : public TWireClass<TASR_SDKRegistration> {
 public:
  static constexpr std::string_view ClassName = "TASR_SDKRegistration";
  static const TWireFields<TASR_SDKRegistration>& Fields();
  std::string Guid{NilString};
  std::string Name{NilString};
  std::string pQZV{NilString};
  std::string pJQX{NilString};
};

class TArrayOfASR_SDKRegistration : public TWireArray<TArrayOfASR_SDKRegistration, TASR_SDKRegistration> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_SDKRegistration";
  static constexpr std::string_view ItemElement = "ASR_SDKRegistration";
};

// A licence-agreement download link.
class TASR_EULA : public TWireClass<TASR_EULA> {
 public:
  static constexpr std::string_view ClassName = "TASR_EULA";
  static const TWireFields<TASR_EULA>& Fields();
  std::string Name{NilString};
  std::string Url{NilString};
};

// Has the same form as the other lists: to add one, name the item class in the base and give its
// element name without the T.
class TArrayOfASR_EULA : public TWireArray<TArrayOfASR_EULA, TASR_EULA> {
 public:
  static constexpr std::string_view ClassName = "TArrayOfASR_EULA";
  static constexpr std::string_view ItemElement = "ASR_EULA";
};

}  // namespace ws
