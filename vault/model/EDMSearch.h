/*
 * Defines search answers as interfaces, the field levels behind them, and the faces and classes
 * that join the two. A hit keeps three separate parameter lists: plain text entries, typed
 * parameters and dynamic ones, and a lookup in one never falls through to another. Results own
 * their hits through TOwnedList, so copying a result clones them. What else a copy takes along
 * differs from class to class: some levels copy everything, some carry only part of their fields,
 * and some append to what the destination already holds, so check CopyLevelTo before relying on a
 * copy.
 */
#pragma once
// Search answers: hits with their plain, typed and dynamic parameters, plain and raw search results
// with facets, the names of searchable parameters, suggestions and parameter metadata.
#include <cstdint>
#include <string>
#include <vector>

#include "vault/model/EDMProperty.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/EDMResult.h"

namespace quenor::vault {

// The values count up from 0 in the order written, so inserting one in the middle renumbers those
// after it.
enum class TEDM_ObjectClass : std::uint8_t {
  eObjectClass_Item,
  eObjectClass_ItemRevision,
  eObjectClass_Folder,
  eObjectClass_Facet,
  eObjectClass_DataFolder,
  eObjectClass_Operation,
  eObjectClass_LifeCycle,
  eObjectClass_LifeCycleStateTransition
};

// The order of the fields matters: the adders of the search item fill this struct by position, as
// name, type, value, real value and system flag. Swapping two of the strings would still compile
// and would mix up their contents.
struct TEDM_TypedParameter {
  std::string ParamName;
  std::string ParamType;
  std::string ParamValue;
  double ParamRealValue = NoRealValue();
  bool IsSystem = false;
};

// Plain parameters are "name=value" entries; a hit may also pack them as "RP_COUNT" and "RP_<n>"
// entries whose values are "name:value". Typed and dynamic parameters are found by name and type,
// both ignoring ASCII case. A getter by index outside its list raises.
class IEDM_SearchItem : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{C3087EA4-C90F-467E-A393-EA118FFB2647}");
  QUENOR_EDM_PROPERTY(TEDM_ObjectClass, ObjectClass)
  virtual int GetParameterCount() = 0;
  // Raises for a negative index too, unlike GetParameterValueAt.
  virtual std::string GetParameterNameAt(int Index) = 0;
  // Empty for a negative index.
  virtual std::string GetParameterValueAt(int Index) = 0;
  // Looks at plain entries only; FindParameterValue also looks into the packed ones. For a hit
  // whose "Size" is packed, this answers empty and FindParameterValue gives the value.
  virtual std::string GetParameterValue(std::string_view Name) = 0;
  // Empties the plain, typed and dynamic lists together; the object class and the record fields
  // stay.
  virtual void ClearAllParameters() = 0;
  // Appends without looking for the name. When a name is added twice, lookups by name keep
  // answering the first value, while the count and the getters by index show both.
  virtual void AddParameter(std::string_view Name, std::string_view Value) = 0;
  // Plain entries first, then the packed ones.
  virtual bool HasParameter(std::string_view Name) = 0;
  // Empty when there is no such parameter, which looks the same as a parameter with an empty
  // value; HasParameter tells the two apart.
  virtual std::string FindParameterValue(std::string_view Name) = 0;
  virtual int GetTypedParameterCount() = 0;
  virtual std::string GetTypedParameterName(int Index) = 0;
  virtual std::string GetTypedParameterValue(int Index) = 0;
  virtual std::string GetTypedParameterType(int Index) = 0;
  virtual double GetTypedParameterRealValue(int Index) = 0;
  // Name and type must both match, so the same name may occur under several types. Empty when none
  // matches.
  virtual std::string FindTypedParameterValue(std::string_view Name, std::string_view ParameterType) = 0;
  // NaN when none.
  virtual double FindTypedParameterRealValue(std::string_view Name, std::string_view ParameterType) = 0;
  // Adds a parameter that is not marked as a system one; AddTypedParameterEx takes the flag from
  // the caller.
  virtual void AddTypedParameter(std::string_view Name, std::string_view ParameterType, std::string_view Value,
                                 double RealValue) = 0;
  virtual bool HasTypedParameter(std::string_view Name, std::string_view ParameterType) = 0;
  virtual bool GetTypedParameterIsSystem(int Index) = 0;
  virtual void AddTypedParameterEx(std::string_view Name, std::string_view ParameterType, std::string_view Value,
                                   double RealValue, bool IsSystem) = 0;
  // Dynamic parameters mirror the typed ones in a list of their own, but offer no access to a
  // system flag.
  virtual int GetDynamicParameterCount() = 0;
  virtual std::string GetDynamicParameterName(int Index) = 0;
  virtual std::string GetDynamicParameterValue(int Index) = 0;
  virtual std::string GetDynamicParameterType(int Index) = 0;
  virtual double GetDynamicParameterRealValue(int Index) = 0;
  virtual std::string FindDynamicParameterValue(std::string_view Name, std::string_view ParameterType) = 0;
  virtual double FindDynamicParameterRealValue(std::string_view Name, std::string_view ParameterType) = 0;
  virtual void AddDynamicParameter(std::string_view Name, std::string_view ParameterType, std::string_view Value,
                                   double RealValue) = 0;
  virtual bool HasDynamicParameter(std::string_view Name, std::string_view ParameterType) = 0;
};

// The total is a number of its own, not derived from the list: adding or deleting hits leaves it
// as it was, and it may differ from GetSearchItemCount.
class IEDM_SearchResult : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{8AD99921-B789-48EB-A66C-AE774200DF21}");
  QUENOR_EDM_LIST(IEDM_SearchItem, SearchItem)
  QUENOR_EDM_PROPERTY(std::int32_t, TotalHits)
  QUENOR_EDM_PROPERTY(bool, CatOnly)
  QUENOR_EDM_PROPERTY(bool, NoFacetRecalc)
};

// A facet: a field name with its values. A value by index outside the list raises.
class IEDM_SearchFilterField : public IEDM_Object {
 public:
  using Parent = IEDM_Object;
  static constexpr rt::IID Iid = win::MakeGUID("{3A5D7213-D07B-49D4-A8B6-E8E02C55579B}");
  QUENOR_EDM_PROPERTY(std::string, Name)
  virtual int GetValueCount() = 0;
  // Unlike the record lists, whose getters answer null, this one has no neutral answer for a bad
  // index, so check GetValueCount first.
  virtual std::string GetValue(int Index) = 0;
  virtual void AddValue(std::string_view Value) = 0;
  virtual void ClearValues() = 0;
};

// Offers facets in place of the two flags of IEDM_SearchResult. The two interfaces are siblings:
// neither can stand in for the other.
class IEDM_RawSearchResult : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{BA5AE26A-B3AA-444A-AAE9-470BE37EAA74}");
  QUENOR_EDM_LIST(IEDM_SearchItem, SearchItem)
  QUENOR_EDM_PROPERTY(std::int32_t, TotalHits)
  virtual int GetFilterItemCount() = 0;
  // Null for an index outside the list, in line with the hits and unlike GetValue of the facet
  // itself.
  virtual rt::ComPtr<IEDM_SearchFilterField> GetFilterItem(int Index) = 0;
  virtual void ClearFilterItems() = 0;
  virtual void AddFilterItem(rt::ComPtr<IEDM_SearchFilterField> Value) = 0;
  virtual void DeleteFilterItem(int Index) = 0;
};

// Names by index outside their list raise.
class IEDM_RawSearchParametersResult : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{EC17BE8B-E72B-4031-AF17-1424CF8528EC}");
  // Ordinary and dynamic names are indexed separately, each from 0, so an index from one list
  // means nothing in the other.
  virtual std::string GetItem(int Index) = 0;
  virtual int GetItemCount() = 0;
  virtual void AddItem(std::string_view Value) = 0;
  // Both lists.
  virtual void ClearItems() = 0;
  virtual std::string GetDynamicItem(int Index) = 0;
  virtual int GetDynamicItemCount() = 0;
  virtual void AddDynamicItem(std::string_view Value) = 0;
};

class IEDM_SuggestionsResult : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{E5586510-B64B-41F6-9DD7-CA08E7851476}");
  virtual int GetSuggestionCount() = 0;
  // Empty outside the list.
  virtual std::string GetSuggestion(int Index) = 0;
  // Replaces an existing entry only; an index equal to the count does nothing, so use
  // AddSuggestion to extend the list.
  virtual void SetSuggestion(int Index, std::string_view Value) = 0;
  virtual void DeleteSuggestion(int Index) = 0;
  virtual void AddSuggestion(std::string_view Value) = 0;
  virtual void ClearSuggestions() = 0;
};

// Describes one parameter and is a record itself, so it has a GUID of its own besides the HRID of
// the parameter and the GUID of its scope.
class IEDM_ParameterMetadata : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{E35634F2-1772-412A-BA3C-1E1223E35E8D}");
  QUENOR_EDM_PROPERTY(std::string, ParameterHRID)
  QUENOR_EDM_PROPERTY(std::string, ParameterUserFriendlyName)
  QUENOR_EDM_PROPERTY(std::string, ParameterFlags)
  QUENOR_EDM_PROPERTY(std::int32_t, ParameterRank)
  QUENOR_EDM_PROPERTY(std::string, ParameterMetadata)
  QUENOR_EDM_PROPERTY(std::string, ScopeGUID)
};

// There is no deletion by index; an entry is removed by handing over the object itself.
class IEDM_ParametersMetadataResult : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{0C438463-99D6-4D83-9BBB-E8D258D9EE3A}");
  virtual int GetMetadataCount() = 0;
  virtual rt::ComPtr<IEDM_ParameterMetadata> GetMetadata(int Index) = 0;
  virtual void SetMetadata(int Index, rt::ComPtr<IEDM_ParameterMetadata> Value) = 0;
  // Takes the pointer as it is, without a null check and without cloning, so the caller and the
  // list share the object.
  virtual void AddMetadata(rt::ComPtr<IEDM_ParameterMetadata> Value) = 0;
  // The object's first occurrence.
  virtual void RemoveMetadata(IEDM_ParameterMetadata* Value) = 0;
};

// A typed or dynamic parameter list as the search item keeps it. A copy leaves the system flag behind.
struct TTypedParameterList : std::vector<TEDM_TypedParameter> {
  // The reference points into the vector, so it must not be kept across an addition or a clear.
  const TEDM_TypedParameter& At(int Index) const { return CheckedAt(*this, Index); }
  // Null when no entry matches. Like the reference from At, the pointer is good only until the
  // list changes.
  const TEDM_TypedParameter* Find(std::string_view Name, std::string_view ParameterType) const;
};

struct EDM_SearchItemFields {
  virtual ~EDM_SearchItemFields() = default;
  void CopyLevelTo(EDM_SearchItemFields& to) const;
  // A new hit counts as an item revision, which is not the enum's first value, so relying on a
  // zeroed field would give a different class.
  TEDM_ObjectClass fObjectClass = TEDM_ObjectClass::eObjectClass_ItemRevision;
  // Each entry is one string joined with an equals sign, so a name must not contain one: the name
  // "A=B" with the value "C" would read back as the name "A" with the value "B=C".
  std::vector<std::string> fParameters;
  TTypedParameterList fTypedParameters;
  TTypedParameterList fDynamicParameters;
};

// The packed or plain value of a hit's parameter; false when it has none.
bool FindSearchItemParameter(const std::vector<std::string>& Parameters, std::string_view Name, std::string& Value);

// Answers a hit's interface over its three lists. Plain entries are cut apart on each read, and
// typed and dynamic ones are structs read in place. All lookups by name are linear and return the
// first match.
template <class D>
class EDM_SearchItemFace : public EDM_RecordFace<D, IEDM_SearchItem> {
 public:
  QUENOR_EDM_FIELD(TEDM_ObjectClass, ObjectClass, fObjectClass)
  int GetParameterCount() override { return static_cast<int>(this->d().fParameters.size()); }
  std::string GetParameterNameAt(int Index) override {
    const std::string& entry = CheckedAt(this->d().fParameters, Index);
    // Without an equals sign, find answers npos and the whole entry is the name.
    return entry.substr(0, entry.find('='));
  }
  std::string GetParameterValueAt(int Index) override {
    // Catches negative indexes before CheckedAt would raise for them; an index at or past the
    // count still raises below.
    if (Index < 0) return {};
    const std::string& entry = CheckedAt(this->d().fParameters, Index);
    const auto equals = entry.find('=');
    // The equals sign itself is skipped: for "Size=10", equals is 4 and the value starts at 5. An
    // entry without one has an empty value.
    return equals == std::string::npos ? std::string() : entry.substr(equals + 1);
  }
  // Its body stands further down, after the declaration of PlainSearchParameterValue that it
  // calls.
  std::string GetParameterValue(std::string_view Name) override;
  void ClearAllParameters() override {
    this->d().fParameters.clear();
    this->d().fTypedParameters.clear();
    this->d().fDynamicParameters.clear();
  }
  void AddParameter(std::string_view Name, std::string_view Value) override {
    this->d().fParameters.push_back(std::string(Name) + "=" + std::string(Value));
  }
  bool HasParameter(std::string_view Name) override {
    std::string value;
    // The value found is dropped; only the answer counts. The same search runs as for
    // FindParameterValue, so a packed count that is not a number raises here too.
    return FindSearchItemParameter(this->d().fParameters, Name, value);
  }
  std::string FindParameterValue(std::string_view Name) override {
    std::string value;
    // The answer can be ignored because the function empties the value before it searches.
    FindSearchItemParameter(this->d().fParameters, Name, value);
    return value;
  }
  int GetTypedParameterCount() override { return static_cast<int>(this->d().fTypedParameters.size()); }
  std::string GetTypedParameterName(int Index) override { return this->d().fTypedParameters.At(Index).ParamName; }
  std::string GetTypedParameterValue(int Index) override { return this->d().fTypedParameters.At(Index).ParamValue; }
  std::string GetTypedParameterType(int Index) override { return this->d().fTypedParameters.At(Index).ParamType; }
  double GetTypedParameterRealValue(int Index) override {
    return this->d().fTypedParameters.At(Index).ParamRealValue;
  }
  std::string FindTypedParameterValue(std::string_view Name, std::string_view ParameterType) override {
    const auto* found = this->d().fTypedParameters.Find(Name, ParameterType);
    return found ? found->ParamValue : std::string();
  }
  double FindTypedParameterRealValue(std::string_view Name, std::string_view ParameterType) override {
    const auto* found = this->d().fTypedParameters.Find(Name, ParameterType);
    // NaN also comes back when the parameter exists but was added without a number, so use
    // HasTypedParameter to test for presence.
    return found ? found->ParamRealValue : NoRealValue();
  }
  void AddTypedParameter(std::string_view Name, std::string_view ParameterType, std::string_view Value,
                         double RealValue) override {
    AddTypedParameterEx(Name, ParameterType, Value, RealValue, false);
  }
  bool HasTypedParameter(std::string_view Name, std::string_view ParameterType) override {
    return this->d().fTypedParameters.Find(Name, ParameterType) != nullptr;
  }
  bool GetTypedParameterIsSystem(int Index) override { return this->d().fTypedParameters.At(Index).IsSystem; }
  void AddTypedParameterEx(std::string_view Name, std::string_view ParameterType, std::string_view Value,
                           double RealValue, bool IsSystem) override {
    // Every call appends, even if the name and type are already there; Find then keeps returning
    // the older entry, so this cannot be used to change a value.
    this->d().fTypedParameters.push_back(
        {std::string(Name), std::string(ParameterType), std::string(Value), RealValue, IsSystem});
  }
  int GetDynamicParameterCount() override { return static_cast<int>(this->d().fDynamicParameters.size()); }
  std::string GetDynamicParameterName(int Index) override {
    return this->d().fDynamicParameters.At(Index).ParamName;
  }
  std::string GetDynamicParameterValue(int Index) override {
    return this->d().fDynamicParameters.At(Index).ParamValue;
  }
  std::string GetDynamicParameterType(int Index) override {
    return this->d().fDynamicParameters.At(Index).ParamType;
  }
  double GetDynamicParameterRealValue(int Index) override {
    return this->d().fDynamicParameters.At(Index).ParamRealValue;
  }
  std::string FindDynamicParameterValue(std::string_view Name, std::string_view ParameterType) override {
    const auto* found = this->d().fDynamicParameters.Find(Name, ParameterType);
    return found ? found->ParamValue : std::string();
  }
  double FindDynamicParameterRealValue(std::string_view Name, std::string_view ParameterType) override {
    const auto* found = this->d().fDynamicParameters.Find(Name, ParameterType);
    return found ? found->ParamRealValue : NoRealValue();
  }
  void AddDynamicParameter(std::string_view Name, std::string_view ParameterType, std::string_view Value,
                           double RealValue) override {
    // The system flag is fixed to false, since the interface gives dynamic parameters no way to
    // set or read it.
    this->d().fDynamicParameters.push_back(
        {std::string(Name), std::string(ParameterType), std::string(Value), RealValue, false});
  }
  bool HasDynamicParameter(std::string_view Name, std::string_view ParameterType) override {
    return this->d().fDynamicParameters.Find(Name, ParameterType) != nullptr;
  }
};

// The first plain entry whose name equals Name ignoring case; empty when none.
std::string PlainSearchParameterValue(const std::vector<std::string>& Parameters, std::string_view Name);

template <class D>
std::string EDM_SearchItemFace<D>::GetParameterValue(std::string_view Name) {
  return PlainSearchParameterValue(this->d().fParameters, Name);
}

// The record level supplies the GUID and the audit fields, the search level the object class and
// the parameters; the face reaches both through the one object.
class TEDM_SearchItem : public TEDM_Class<TEDM_SearchItem, IEDM_SearchItem, EDM_SearchItemFace, TCopyShape::Record,
                                          EDM_RecordFields, EDM_SearchItemFields> {};

// The total and the flags stay with their result: a copy carries the hits only.
struct EDM_SearchResultFields {
  virtual ~EDM_SearchResultFields() = default;
  // The list is a TOwnedList, so this assignment clones each hit. A new result filled this way
  // holds the hits but reports a total of 0.
  void CopyLevelTo(EDM_SearchResultFields& to) const { to.fSearchItems = fSearchItems; }
  TOwnedList<IEDM_SearchItem> fSearchItems;
  std::int32_t fTotalHits = 0;
  bool fCatOnly = false;
  bool fNoFacetRecalc = false;
};

// The hits follow the lenient index rules of the list macros, so a bad index gives null here,
// whereas a hit's own parameter getters raise.
template <class D>
class EDM_SearchResultFace : public EDM_ResultFace<D, IEDM_SearchResult> {
 public:
  QUENOR_EDM_LIST_FIELD(IEDM_SearchItem, SearchItem, fSearchItems)
  QUENOR_EDM_FIELD(std::int32_t, TotalHits, fTotalHits)
  QUENOR_EDM_FIELD(bool, CatOnly, fCatOnly)
  QUENOR_EDM_FIELD(bool, NoFacetRecalc, fNoFacetRecalc)
};

class TEDM_SearchResult : public TEDM_Class<TEDM_SearchResult, IEDM_SearchResult, EDM_SearchResultFace,
                                            TCopyShape::Result, EDM_ResultFields, EDM_SearchResultFields> {};

// Strings hold no shared objects, so copying the fields one by one is already a deep copy and no
// TOwnedList is needed.
struct EDM_SearchFilterFieldFields : TPlainLevel<EDM_SearchFilterFieldFields> {
  std::string FName;
  std::vector<std::string> FValues;
};

// Built straight on TEDM_Face because a facet is neither a record nor a result: it has no GUID, no
// audit fields and no success flag.
template <class D>
class EDM_SearchFilterFieldFace : public TEDM_Face<D, IEDM_SearchFilterField> {
 public:
  QUENOR_EDM_FIELD(std::string, Name, FName)
  int GetValueCount() override { return static_cast<int>(this->d().FValues.size()); }
  std::string GetValue(int Index) override { return CheckedAt(this->d().FValues, Index); }
  // Values keep the order in which they were added, and duplicates stay.
  void AddValue(std::string_view Value) override { this->d().FValues.emplace_back(Value); }
  void ClearValues() override { this->d().FValues.clear(); }
};

class TEDM_SearchFilterField
    : public TEDM_Class<TEDM_SearchFilterField, IEDM_SearchFilterField, EDM_SearchFilterFieldFace,
                        TCopyShape::Record, EDM_SearchFilterFieldFields> {};

// The total and the facets stay with their result: a copy carries the hits only.
struct EDM_RawSearchResultFields {
  virtual ~EDM_RawSearchResultFields() = default;
  void CopyLevelTo(EDM_RawSearchResultFields& to) const { to.fSearchItems = fSearchItems; }
  TOwnedList<IEDM_SearchItem> fSearchItems;
  std::int32_t fTotalHits = 0;
  // A plain vector of pointers, which is fine while copies leave it out. If CopyLevelTo were to
  // carry it, the elements would have to be cloned or both results would share their facets.
  std::vector<rt::ComPtr<IEDM_SearchFilterField>> fFilterItems;
};

// Hits get the full set of list methods from the macro. Facets are written out by hand because
// their interface has no setter by index.
template <class D>
class EDM_RawSearchResultFace : public EDM_ResultFace<D, IEDM_RawSearchResult> {
 public:
  QUENOR_EDM_LIST_FIELD(IEDM_SearchItem, SearchItem, fSearchItems)
  QUENOR_EDM_FIELD(std::int32_t, TotalHits, fTotalHits)
  int GetFilterItemCount() override { return static_cast<int>(this->d().fFilterItems.size()); }
  rt::ComPtr<IEDM_SearchFilterField> GetFilterItem(int Index) override { return ListAt(this->d().fFilterItems, Index); }
  void ClearFilterItems() override { this->d().fFilterItems.clear(); }
  // Appends the given object itself, null included, so readers of GetFilterItem have to expect
  // null even within the count.
  void AddFilterItem(rt::ComPtr<IEDM_SearchFilterField> Value) override {
    this->d().fFilterItems.push_back(std::move(Value));
  }
  void DeleteFilterItem(int Index) override { ListDelete(this->d().fFilterItems, Index); }
};

class TEDM_RawSearchResult : public TEDM_Class<TEDM_RawSearchResult, IEDM_RawSearchResult, EDM_RawSearchResultFace,
                                               TCopyShape::Result, EDM_ResultFields, EDM_RawSearchResultFields> {};

// Unlike the search result levels, this one is a plain level without a CopyLevelTo of its own that
// would leave fields out.
struct EDM_RawSearchParametersResultFields : TPlainLevel<EDM_RawSearchParametersResultFields> {
  std::vector<std::string> FItems;
  std::vector<std::string> FDynamicItems;
};

template <class D>
class EDM_RawSearchParametersResultFace : public EDM_ResultFace<D, IEDM_RawSearchParametersResult> {
 public:
  std::string GetItem(int Index) override { return CheckedAt(this->d().FItems, Index); }
  int GetItemCount() override { return static_cast<int>(this->d().FItems.size()); }
  void AddItem(std::string_view Value) override { this->d().FItems.emplace_back(Value); }
  // Clears the dynamic names as well, so code that refills only the ordinary ones must add the
  // dynamic ones again.
  void ClearItems() override {
    this->d().FItems.clear();
    this->d().FDynamicItems.clear();
  }
  std::string GetDynamicItem(int Index) override { return CheckedAt(this->d().FDynamicItems, Index); }
  int GetDynamicItemCount() override { return static_cast<int>(this->d().FDynamicItems.size()); }
  void AddDynamicItem(std::string_view Value) override { this->d().FDynamicItems.emplace_back(Value); }
};

class TEDM_RawSearchParametersResult
    : public TEDM_Class<TEDM_RawSearchParametersResult, IEDM_RawSearchParametersResult,
                        EDM_RawSearchParametersResultFace, TCopyShape::Result, EDM_ResultFields,
                        EDM_RawSearchParametersResultFields> {};

// A copy appends to the suggestions the destination holds.
struct EDM_SuggestionsResultFields {
  virtual ~EDM_SuggestionsResultFields() = default;
  void CopyLevelTo(EDM_SuggestionsResultFields& to) const {
    // A destination holding "a" that receives "b" ends with "a", "b", and copying the same source
    // twice doubles its entries. Clear the destination first where a replacement is wanted.
    to.fSuggestions.insert(to.fSuggestions.end(), fSuggestions.begin(), fSuggestions.end());
  }
  std::vector<std::string> fSuggestions;
};

template <class D>
class EDM_SuggestionsResultFace : public EDM_ResultFace<D, IEDM_SuggestionsResult> {
 public:
  int GetSuggestionCount() override { return static_cast<int>(this->d().fSuggestions.size()); }
  // An empty string also comes back for a suggestion that is itself empty, so loop up to
  // GetSuggestionCount instead of stopping at the first empty answer.
  std::string GetSuggestion(int Index) override {
    return InRange(Index, this->d().fSuggestions.size()) ? this->d().fSuggestions[static_cast<std::size_t>(Index)]
                                                         : std::string();
  }
  void SetSuggestion(int Index, std::string_view Value) override {
    if (InRange(Index, this->d().fSuggestions.size())) this->d().fSuggestions[static_cast<std::size_t>(Index)] = Value;
  }
  void DeleteSuggestion(int Index) override { ListDelete(this->d().fSuggestions, Index); }
  void AddSuggestion(std::string_view Value) override { this->d().fSuggestions.emplace_back(Value); }
  void ClearSuggestions() override { this->d().fSuggestions.clear(); }
};

class TEDM_SuggestionsResult
    : public TEDM_Class<TEDM_SuggestionsResult, IEDM_SuggestionsResult, EDM_SuggestionsResultFace, TCopyShape::Result,
                        EDM_ResultFields, EDM_SuggestionsResultFields> {};

// Everything is text except the rank, which starts at 0; a rank that was never set therefore looks
// the same as a rank of 0.
struct EDM_ParameterMetadataFields : TPlainLevel<EDM_ParameterMetadataFields> {
  std::string FParameterHRID;
  std::string FParameterUserFriendlyName;
  std::string FParameterFlags;
  std::int32_t FParameterRank = 0;
  std::string FParameterMetadata;
  std::string FScopeGUID;
};

// Adds nothing to the record accessors but plain properties: each setter stores its value as
// given, and no field is checked against another.
template <class D>
class EDM_ParameterMetadataFace : public EDM_RecordFace<D, IEDM_ParameterMetadata> {
 public:
  QUENOR_EDM_FIELD(std::string, ParameterHRID, FParameterHRID)
  QUENOR_EDM_FIELD(std::string, ParameterUserFriendlyName, FParameterUserFriendlyName)
  QUENOR_EDM_FIELD(std::string, ParameterFlags, FParameterFlags)
  QUENOR_EDM_FIELD(std::int32_t, ParameterRank, FParameterRank)
  QUENOR_EDM_FIELD(std::string, ParameterMetadata, FParameterMetadata)
  QUENOR_EDM_FIELD(std::string, ScopeGUID, FScopeGUID)
};

class TEDM_ParameterMetadata
    : public TEDM_Class<TEDM_ParameterMetadata, IEDM_ParameterMetadata, EDM_ParameterMetadataFace, TCopyShape::Record,
                        EDM_RecordFields, EDM_ParameterMetadataFields> {};

// A copy appends clones to the metadata the destination holds.
struct EDM_ParametersMetadataResultFields {
  virtual ~EDM_ParametersMetadataResultFields() = default;
  // Null entries are skipped, so the destination may grow by fewer entries than the source counts.
  // The clones keep the order of the source, and editing them leaves the source as it was.
  void CopyLevelTo(EDM_ParametersMetadataResultFields& to) const {
    for (const auto& metadata : FParamsMetadata)
      if (metadata) to.FParamsMetadata.push_back(metadata->Clone().Cast<IEDM_ParameterMetadata>());
  }
  std::vector<rt::ComPtr<IEDM_ParameterMetadata>> FParamsMetadata;
};

// Uses ListAt and ListSet for access by index, so a bad index answers null or does nothing, and no
// call here raises for one.
template <class D>
class EDM_ParametersMetadataResultFace : public EDM_ResultFace<D, IEDM_ParametersMetadataResult> {
 public:
  int GetMetadataCount() override { return static_cast<int>(this->d().FParamsMetadata.size()); }
  rt::ComPtr<IEDM_ParameterMetadata> GetMetadata(int Index) override {
    return ListAt(this->d().FParamsMetadata, Index);
  }
  // A null Value within the range is stored and keeps its slot, so the count does not change, but
  // a later copy leaves that slot out.
  void SetMetadata(int Index, rt::ComPtr<IEDM_ParameterMetadata> Value) override {
    ListSet(this->d().FParamsMetadata, Index, std::move(Value));
  }
  void AddMetadata(rt::ComPtr<IEDM_ParameterMetadata> Value) override {
    this->d().FParamsMetadata.push_back(std::move(Value));
  }
  // Compares addresses and not contents: a clone with the same GUID does not match, and an object
  // added twice loses only its first entry. An object that is not in the list changes nothing.
  void RemoveMetadata(IEDM_ParameterMetadata* Value) override {
    auto& list = this->d().FParamsMetadata;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == Value) {
        list.erase(it);
        // Leaves at once because erase has made the iterator invalid; going on with the loop would
        // use it.
        return;
      }
  }
};

// Joins the outcome fields with the metadata list, so success and message are read from the same
// object as the entries.
class TEDM_ParametersMetadataResult
    : public TEDM_Class<TEDM_ParametersMetadataResult, IEDM_ParametersMetadataResult,
                        EDM_ParametersMetadataResultFace, TCopyShape::Result, EDM_ResultFields,
                        EDM_ParametersMetadataResultFields> {};

}  // namespace quenor::vault
