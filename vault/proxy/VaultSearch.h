/*
 * Declares the objects a caller fills for a search and the ones a reply is read into. A faceted
 * search takes a scope, which brings its own options object; a raw search takes parameters with a
 * condition tree built from the query classes. Members are public and start at zero, empty or a
 * default object, and Fields() links them to the wire. Three classes do not clone as themselves,
 * which the template specialisations at the end set up; code that copies these objects has to know
 * which.
 */
#pragma once
// Searches and their answers: the faceted search's scope and options with its result and
// suggestions, the raw search's condition tree, parameters and result with its filter fields, the
// names a condition may use, and the parameters-metadata result.
#include <string>
#include <string_view>
#include <vector>

#include "vault/proxy/VaultResults.h"
#include "vault/proxy/VaultSearchItems.h"

namespace vault::proxy {

// Has no Clone or Assign of its own (a Clone is a bare TVQZ_AbstractSerializable), and its interface
// cannot be asked for: a scope offers it.
class TVQZ_SearchOptions : public TVaultClass<TVQZ_SearchOptions, TVQZ_AbstractSerializable, IVQZ_SearchOptions> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchOptions";
  TVQZ_SearchOptions();
  ~TVQZ_SearchOptions() override;
  static const TWireFields<TVQZ_SearchOptions>& Fields();
  std::string fSearchFilter;
  std::string fSearchOrder;
  // The faceted search pages by an index, while TVQZ_RawSearchParams carries an offset; a value
  // for one is not meant for the other.
  std::int32_t fPageIndex = 0;
  std::int32_t fPageSize = 0;
  BooleanByte fCatOnly = 0;
  BooleanByte fNoFacetRecalc = 0;
};

// Always sends "GroupAware" true; its options are written, never copied.
class TVQZ_SearchScope : public TVaultClass<TVQZ_SearchScope, TVQZ_AbstractSerializable, IVQZ_SearchScope> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchScope";
  TVQZ_SearchScope();
  ~TVQZ_SearchScope() override;
  static const TWireFields<TVQZ_SearchScope>& Fields();
  // The flags start at 0, so a new scope selects neither folders, items nor item revisions until
  // the caller sets them.
  BooleanByte fFolders = 0;
  BooleanByte fItems = 0;
  BooleanByte fItemRevisions = 0;
  BooleanByte fIncludeUserNames = 0;
  BooleanByte fSeparateResults = 0;
  std::int32_t fMaxOccurrences = 0;
  // Made together with the scope, so a caller can fill in the options without creating them first.
  // A copied scope keeps its own object, with the defaults if it is new.
  rt::ComPtr<IVQZ_SearchOptions> fOptions = New<TVQZ_SearchOptions>();
};

// The hits are the only member of this class that a copy takes along; the total and the two flags
// stay with the result that was read.
class TVQZ_SearchResult : public TVaultClass<TVQZ_SearchResult, TVQZ_Result, IVQZ_SearchResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchResult";
  TVQZ_SearchResult();
  ~TVQZ_SearchResult() override;
  static const TWireFields<TVQZ_SearchResult>& Fields();
  TInterfaceArray<IVQZ_SearchItem> fSearchItems;
  std::int32_t fTotalHits = 0;
  // Has the same name as a flag in TVQZ_SearchOptions but is a separate value, read from the
  // reply.
  BooleanByte fCatOnly = 0;
  BooleanByte fNoFacetRecalc = 0;
};

class TVQZ_SuggestResult : public TVaultClass<TVQZ_SuggestResult, TVQZ_Result, IVQZ_SuggestResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SuggestResult";
  TVQZ_SuggestResult();
  ~TVQZ_SuggestResult() override;
  static const TWireFields<TVQZ_SuggestResult>& Fields();
  std::vector<std::string> fSuggestions;
};

// Assign appends clones of its items to the target's.
class TVQZ_ParametersMetadataResult
    : public TVaultClass<TVQZ_ParametersMetadataResult, TVQZ_Result, IVQZ_ParametersMetadataResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ParametersMetadataResult";
  TVQZ_ParametersMetadataResult();
  ~TVQZ_ParametersMetadataResult() override;
  static const TWireFields<TVQZ_ParametersMetadataResult>& Fields();
  // Entries may be null; Assign skips those, so the target can gain fewer entries than the source
  // has.
  TInterfaceArray<IVQZ_ParameterMetadata> FParametersMetadata;
};

// The base and default of every condition; no elements. A Clone is a bare TVQZ_AbstractSerializable.
class TVQZ_SearchCondition
    : public TVaultClass<TVQZ_SearchCondition, TVQZ_AbstractSerializable, IVQZ_SearchCondition> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchCondition";
  TVQZ_SearchCondition();
  ~TVQZ_SearchCondition() override;
  static const TWireFields<TVQZ_SearchCondition>& Fields();
};

// A field name with a value, shared in form by the strict and the wildcard query. It is not a
// condition itself and cannot stand alone in a tree, because it derives from
// TVQZ_AbstractSerializable.
class TVQZ_SearchConditionTerm
    : public TVaultClass<TVQZ_SearchConditionTerm, TVQZ_AbstractSerializable, IVQZ_SearchConditionTerm> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchConditionTerm";
  TVQZ_SearchConditionTerm();
  ~TVQZ_SearchConditionTerm() override;
  static const TWireFields<TVQZ_SearchConditionTerm>& Fields();
  std::string FField;
  std::string FValue;
};

// Differs from the wildcard query by class alone, as both hold just a term. Choose the class to
// choose the kind of match, because no member records it.
class TVQZ_SearchConditionStrictQuery
    : public TVaultClass<TVQZ_SearchConditionStrictQuery, TVQZ_SearchCondition, IVQZ_SearchConditionStrictQuery> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchConditionStrictQuery";
  TVQZ_SearchConditionStrictQuery();
  ~TVQZ_SearchConditionStrictQuery() override;
  static const TWireFields<TVQZ_SearchConditionStrictQuery>& Fields();
  // Starts as an empty term object and not as null, so its field and value can be set straight
  // away.
  rt::ComPtr<IVQZ_SearchConditionTerm> FTerm = New<TVQZ_SearchConditionTerm>();
};

class TVQZ_SearchConditionWildcardQuery : public TVaultClass<TVQZ_SearchConditionWildcardQuery, TVQZ_SearchCondition,
                                                             IVQZ_SearchConditionWildcardQuery> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchConditionWildcardQuery";
  TVQZ_SearchConditionWildcardQuery();
  ~TVQZ_SearchConditionWildcardQuery() override;
  static const TWireFields<TVQZ_SearchConditionWildcardQuery>& Fields();
  // Each query makes its own term, so changing one query's term leaves the others as they were.
  rt::ComPtr<IVQZ_SearchConditionTerm> FTerm = New<TVQZ_SearchConditionTerm>();
};

// The names in TVQZ_SearchConditionOccurValues follow the order of these enumerators: scoShould
// has the value 1 and is the second name. Add or move a value in both places at once.
enum class TVQZ_SearchConditionOccur : std::uint8_t { scoMust, scoShould, scoMustNot };
inline constexpr std::string_view TVQZ_SearchConditionOccurValues = "scoMust|scoShould|scoMustNot";

// Pairs one condition with the way it counts in the boolean query. The pair is a separate object,
// so conditions themselves know nothing of their role.
class TVQZ_SearchConditionBooleanQueryItem
    : public TVaultClass<TVQZ_SearchConditionBooleanQueryItem, TVQZ_AbstractSerializable,
                         IVQZ_SearchConditionBooleanQueryItem> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchConditionBooleanQueryItem";
  TVQZ_SearchConditionBooleanQueryItem();
  ~TVQZ_SearchConditionBooleanQueryItem() override;
  static const TWireFields<TVQZ_SearchConditionBooleanQueryItem>& Fields();
  // Starts as a bare condition with no elements, which stands in until the caller puts a real
  // query here.
  rt::ComPtr<IVQZ_SearchCondition> FItem = New<TVQZ_SearchCondition>();
  TVQZ_SearchConditionOccur FOccur = TVQZ_SearchConditionOccur::scoMust;
};

// Joins several conditions. "A but not B" takes two items, one holding the query for A with
// scoMust and one holding the query for B with scoMustNot. Being a condition itself, it can also
// be the item of another boolean query.
class TVQZ_SearchConditionBooleanQuery
    : public TVaultClass<TVQZ_SearchConditionBooleanQuery, TVQZ_SearchCondition, IVQZ_SearchConditionBooleanQuery> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchConditionBooleanQuery";
  TVQZ_SearchConditionBooleanQuery();
  ~TVQZ_SearchConditionBooleanQuery() override;
  static const TWireFields<TVQZ_SearchConditionBooleanQuery>& Fields();
  TInterfaceArray<IVQZ_SearchConditionBooleanQueryItem> FQueryItems;
};

// The names below follow the order of these enumerators, from IntegerType as 0 to Unknown as 4. A
// new value needs its name at the same position.
enum class TVQZ_SearchConditionFieldType : std::uint8_t { IntegerType, DoubleType, DateTimeType, TextType, Unknown };
inline constexpr std::string_view TVQZ_SearchConditionFieldTypeValues =
    "IntegerType|DoubleType|DateTimeType|TextType|Unknown";

class TVQZ_SearchConditionRangeQuery
    : public TVaultClass<TVQZ_SearchConditionRangeQuery, TVQZ_SearchCondition, IVQZ_SearchConditionRangeQuery> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchConditionRangeQuery";
  TVQZ_SearchConditionRangeQuery();
  ~TVQZ_SearchConditionRangeQuery() override;
  static const TWireFields<TVQZ_SearchConditionRangeQuery>& Fields();
  std::string FField;
  // Starts as IntegerType, the zero value, and not as Unknown, so set it for a field of another
  // type.
  TVQZ_SearchConditionFieldType FFieldType = TVQZ_SearchConditionFieldType::IntegerType;
  // Both bounds start at 0 and have no "not set" state; a range that is open at one end needs a
  // suitable number there.
  double FMin = 0;
  double FMax = 0;
  std::int32_t FPrecisionStep = 0;
  // Both flags start at 0, so neither bound is marked as inclusive until the caller says so.
  BooleanByte FMinInclusive = 0;
  BooleanByte FMaxInclusive = 0;
};

// "Condition" names its class; a null condition writes no element.
class TVQZ_RawSearchBaseParams
    : public TVaultClass<TVQZ_RawSearchBaseParams, TVQZ_AbstractSerializable, IVQZ_RawSearchBaseParams> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_RawSearchBaseParams";
  TVQZ_RawSearchBaseParams();
  ~TVQZ_RawSearchBaseParams() override;
  static const TWireFields<TVQZ_RawSearchBaseParams>& Fields();
  // The default is a bare condition and not null, so untouched parameters still have a condition
  // object. It also gives Assign a target, as the copy step needs an object on both sides.
  rt::ComPtr<IVQZ_SearchCondition> FCondition = New<TVQZ_SearchCondition>();
};

// Adds order and paging to the condition held by the base class.
class TVQZ_RawSearchParams : public TVaultClass<TVQZ_RawSearchParams, TVQZ_RawSearchBaseParams, IVQZ_RawSearchParams> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_RawSearchParams";
  TVQZ_RawSearchParams();
  ~TVQZ_RawSearchParams() override;
  static const TWireFields<TVQZ_RawSearchParams>& Fields();
  std::string FSearchOrder;
  std::int32_t FPageSize = 0;
  std::int32_t FOffset = 0;
  // Not taken along by a copy, unlike the order and paging members above.
  BooleanByte FIncludeFilters = 0;
};

// A Clone is a TVQZ_Result holding the three result fields.
class TVQZ_SearchFilterField : public TVaultClass<TVQZ_SearchFilterField, TVQZ_Result, IVQZ_SearchFilterField> {
 public:
  // This is the class's own name even though a clone has another class. Code that needs FName or
  // FFilterValues has to keep the original.
  static constexpr std::string_view ClassName = "TVQZ_SearchFilterField";
  TVQZ_SearchFilterField();
  ~TVQZ_SearchFilterField() override;
  static const TWireFields<TVQZ_SearchFilterField>& Fields();
  std::string FName;
  std::vector<std::string> FFilterValues;
};

// Optimized, the hits travel as one "SearchItems" element each, typed by class; otherwise as an array.
class TVQZ_RawSearchResult : public TVaultClass<TVQZ_RawSearchResult, TVQZ_Result, IVQZ_RawSearchResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_RawSearchResult";
  ~TVQZ_RawSearchResult() override;
  static const TWireFields<TVQZ_RawSearchResult>& Fields();
  // Without an argument the result uses the array form. Being explicit, it does not let a plain
  // bool turn into a result unnoticed.
  explicit TVQZ_RawSearchResult(bool AOptimized = false);
  // Passes the flag on because the const member cannot be set later and the field table does not
  // carry it. A default-made copy of an optimized result would read and write the array form. The
  // caller owns the returned object.
  std::unique_ptr<TSerializable> NewCopy() const override {
    return std::make_unique<TVQZ_RawSearchResult>(fOptimized);
  }
  // Holds the hits in both wire forms, so code that uses them need not look at fOptimized.
  TInterfaceArray<IVQZ_SearchItem> fSearchItems;
  // Left out of a copy, as is the total below.
  TInterfaceArray<IVQZ_SearchFilterField> fSearchFilters;
  std::int32_t fTotalHits = 0;
  // Set when made; never changes.
  const bool fOptimized;
};

// Two separate lists of names; nothing here merges them or removes names found in both.
class TVQZ_RawSearchParametersResult
    : public TVaultClass<TVQZ_RawSearchParametersResult, TVQZ_Result, IVQZ_RawSearchParametersResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_RawSearchParametersResult";
  TVQZ_RawSearchParametersResult();
  ~TVQZ_RawSearchParametersResult() override;
  static const TWireFields<TVQZ_RawSearchParametersResult>& Fields();
  std::vector<std::string> FItems;
  std::vector<std::string> FDynamicItems;
};

}  // namespace vault::proxy

namespace ws {
// Sets the class a Clone creates. The specialisations stand in ws because they belong to templates
// of that namespace, and in this header so that each file using the classes sees them; a file that
// used the general template instead would break the one-definition rule.
template <>
struct TWireCloneClass<vault::proxy::TVQZ_SearchOptions> {
  using type = vault::proxy::TVQZ_AbstractSerializable;
};
template <>
inline constexpr bool WireOwnAssign<vault::proxy::TVQZ_SearchOptions> = false;
// Holds for exactly this class. Specialisations are not inherited, so the strict, wildcard,
// boolean and range queries are not affected.
template <>
struct TWireCloneClass<vault::proxy::TVQZ_SearchCondition> {
  using type = vault::proxy::TVQZ_AbstractSerializable;
};
template <>
inline constexpr bool WireOwnAssign<vault::proxy::TVQZ_SearchCondition> = false;
// The clone class is the direct base, so the name and the values of the filter are not part of the
// clone.
template <>
struct TWireCloneClass<vault::proxy::TVQZ_SearchFilterField> {
  using type = vault::proxy::TVQZ_Result;
};
// Goes together with the clone class above; change the two as a pair, as for the other two
// classes.
template <>
inline constexpr bool WireOwnAssign<vault::proxy::TVQZ_SearchFilterField> = false;
}  // namespace ws
