/*
 * Ties the search requests and replies to their XML elements and sets which members a copy takes
 * along. Each Fields() builds its table on the first call and returns that one from then on.
 * Conditions form a tree: the search parameters hold one condition, a boolean query holds items,
 * and each item holds a condition again, which may be another boolean query. ConditionField serves
 * both places where a condition of unknown class hangs. Entries marked NotCopied leave the
 * target's own value in place, so a fresh target keeps the defaults from the header.
 */
#include "vault/proxy/VaultSearch.h"

namespace vault::proxy {

using namespace ws;

namespace {

// A condition copied into the target's existing one (which takes the values when of the same kind).
template <class C>
TWireField<C> ConditionField(rt::ComPtr<IVQZ_SearchCondition> C::*Member, std::string_view Element) {
  // Reading and writing stay as WirePolyObject sets them up; just the copy step is replaced below.
  auto field = WirePolyObject<TVQZ_SearchCondition>(Member, Element, "VQZ_SearchCondition");
  // Captures by value, because the stored lambda is called long after Member, a parameter of this
  // function, is gone.
  field.Copy = [=](const C& from, C& to) {
    // The target's pointer is not replaced, so source and target do not come to share one
    // condition. If either side is null nothing happens: a null source does not clear the target,
    // and a null target stays null.
    if (from.*Member && to.*Member) (from.*Member)->Assign((to.*Member).get());
  };
  return field;
}

}  // namespace

const TWireFields<TVQZ_SearchOptions>& TVQZ_SearchOptions::Fields() {
  using C = TVQZ_SearchOptions;
  // CatOnly and NoFacetRecalc pass the type name "xsd:bool" themselves, while the booleans of the
  // search scope use the default of WireBoolean. The entries of the same names in
  // TVQZ_SearchResult match these.
  static const TWireFields<C> fields{
      WireString(&C::fSearchFilter, "SearchFilter"),
      WireString(&C::fSearchOrder, "SearchOrder"),
      WireInteger(&C::fPageIndex, "PageIndex"),
      WireInteger(&C::fPageSize, "PageSize"),
      WireBoolean(&C::fCatOnly, "CatOnly", "xsd:bool"),
      WireBoolean(&C::fNoFacetRecalc, "NoFacetRecalc", "xsd:bool"),
  };
  return fields;
}

const TWireFields<TVQZ_SearchScope>& TVQZ_SearchScope::Fields() {
  using C = TVQZ_SearchScope;
  // GroupAware has no member behind it, hence the two null hooks and the constant text. The
  // options' type name starts with EDM_ and not with VQZ_ like the other type names in this file.
  static const TWireFields<C> fields{
      WireBoolean(&C::fFolders, "Folders"),
      WireBoolean(&C::fItems, "Items"),
      WireBoolean(&C::fItemRevisions, "ItemRevisions"),
      WireBoolean(&C::fIncludeUserNames, "IncludeUserNames"),
      WireBoolean(&C::fSeparateResults, "SeparateResults"),
      WireInteger(&C::fMaxOccurrences, "MaxOccurrences"),
      WireHook<C>("GroupAware", nullptr, nullptr).Constant("true"),
      WireObject(&C::fOptions, "SearchOptions", "EDM_SearchOptions").NotCopied(),
  };
  return fields;
}

const TWireFields<TVQZ_SearchResult>& TVQZ_SearchResult::Fields() {
  using C = TVQZ_SearchResult;
  // Only the hits are copied. After an Assign to a new result, TotalHits is still 0 even if the
  // source counted 250, so read the total from the result that came with the reply.
  static const TWireFields<C> fields{
      WireArray<TVQZ_SearchItem>(&C::fSearchItems, "SearchItems", "VQZ_SearchItem"),
      WireInteger(&C::fTotalHits, "TotalHits").ReadOnly().NotCopied(),
      WireBoolean(&C::fCatOnly, "CatOnly", "xsd:bool").ReadOnly().NotCopied(),
      WireBoolean(&C::fNoFacetRecalc, "NoFacetRecalc", "xsd:bool").ReadOnly().NotCopied(),
  };
  return fields;
}

const TWireFields<TVQZ_SuggestResult>& TVQZ_SuggestResult::Fields() {
  using C = TVQZ_SuggestResult;
  // A copy does not take the suggestions along; the target keeps the list it had.
  static const TWireFields<C> fields{
      WireStrings(&C::fSuggestions, "Suggestions", "_StringList", true).NotCopied()};
  return fields;
}

const TWireFields<TVQZ_ParametersMetadataResult>& TVQZ_ParametersMetadataResult::Fields() {
  using C = TVQZ_ParametersMetadataResult;
  // A lambda called on the spot builds the entry, since its Copy has to be replaced before the
  // entry goes into the constant table.
  static const TWireFields<C> fields{[] {
    auto field = WireArray<TVQZ_ParameterMetadata>(&C::FParametersMetadata, "ParametersMetadataItems",
                                                   "VQZ_ParameterMetadata");
    // No clear to call: clones are appended, and a clone without the interface raises.
    field.Copy = [](const C& from, C& to) {
      // With two items in the source and three in the target, the target ends with five. Null
      // entries are skipped. If a cast raises, the clones added before it stay in the target.
      for (const auto& item : from.FParametersMetadata)
        if (item) to.FParametersMetadata.push_back(item->Clone().Cast<IVQZ_ParameterMetadata>());
    };
    return field;
  }()};
  return fields;
}

const TWireFields<TVQZ_SearchCondition>& TVQZ_SearchCondition::Fields() {
  // Empty because a bare condition has no members. The query classes derived from it list their
  // own elements in their own tables.
  static const TWireFields<TVQZ_SearchCondition> fields;
  return fields;
}

const TWireFields<TVQZ_SearchConditionTerm>& TVQZ_SearchConditionTerm::Fields() {
  using C = TVQZ_SearchConditionTerm;
  static const TWireFields<C> fields{WireString(&C::FField, "Field"), WireString(&C::FValue, "Value")};
  return fields;
}

const TWireFields<TVQZ_SearchConditionStrictQuery>& TVQZ_SearchConditionStrictQuery::Fields() {
  using C = TVQZ_SearchConditionStrictQuery;
  // Field and value sit one level down, in the term object, and not in the query itself.
  static const TWireFields<C> fields{WireObject(&C::FTerm, "Term", "VQZ_SearchConditionTerm")};
  return fields;
}

const TWireFields<TVQZ_SearchConditionWildcardQuery>& TVQZ_SearchConditionWildcardQuery::Fields() {
  using C = TVQZ_SearchConditionWildcardQuery;
  // The same single element as in the strict query. Nothing in the content tells the two apart, so
  // a reader depends on the class name sent with the condition.
  static const TWireFields<C> fields{WireObject(&C::FTerm, "Term", "VQZ_SearchConditionTerm")};
  return fields;
}

const TWireFields<TVQZ_SearchConditionBooleanQueryItem>& TVQZ_SearchConditionBooleanQueryItem::Fields() {
  using C = TVQZ_SearchConditionBooleanQueryItem;
  // The item may be any condition class, which is what lets boolean queries nest. Occur is sent as
  // one of the names in TVQZ_SearchConditionOccurValues.
  static const TWireFields<C> fields{
      ConditionField(&C::FItem, "Item"),
      WireEnum(&C::FOccur, "Occur", "VQZ_SearchConditionOccur", TVQZ_SearchConditionOccurValues),
  };
  return fields;
}

const TWireFields<TVQZ_SearchConditionBooleanQuery>& TVQZ_SearchConditionBooleanQuery::Fields() {
  using C = TVQZ_SearchConditionBooleanQuery;
  // The items have one fixed class, so a plain array entry is enough; the varying class appears
  // one level down, in each item's condition.
  static const TWireFields<C> fields{WireArray<TVQZ_SearchConditionBooleanQueryItem>(
      &C::FQueryItems, "Items", "VQZ_SearchConditionBooleanQueryItem")};
  return fields;
}

const TWireFields<TVQZ_SearchConditionRangeQuery>& TVQZ_SearchConditionRangeQuery::Fields() {
  using C = TVQZ_SearchConditionRangeQuery;
  // Min and Max are doubles whatever FieldType says. Whole numbers are exact up to 2^53, so a
  // bound of 9007199254740993 is held as 9007199254740992.
  static const TWireFields<C> fields{
      WireString(&C::FField, "Field"),
      WireEnum(&C::FFieldType, "FieldType", "VQZ_SearchConditionFieldType", TVQZ_SearchConditionFieldTypeValues),
      WireDouble(&C::FMin, "Min"),
      WireDouble(&C::FMax, "Max"),
      WireInteger(&C::FPrecisionStep, "PrecisionStep"),
      WireBoolean(&C::FMinInclusive, "MinInclusive"),
      WireBoolean(&C::FMaxInclusive, "MaxInclusive"),
  };
  return fields;
}

const TWireFields<TVQZ_RawSearchBaseParams>& TVQZ_RawSearchBaseParams::Fields() {
  // Stands in the base table, so the derived search parameters do not list the condition again.
  static const TWireFields<TVQZ_RawSearchBaseParams> fields{
      ConditionField(&TVQZ_RawSearchBaseParams::FCondition, "Condition")};
  return fields;
}

const TWireFields<TVQZ_RawSearchParams>& TVQZ_RawSearchParams::Fields() {
  using C = TVQZ_RawSearchParams;
  // IncludeFilters is left out of a copy: parameters assigned to a new object have it at 0, and it
  // must be set again if filters are wanted.
  static const TWireFields<C> fields{
      WireString(&C::FSearchOrder, "SearchOrder"),
      WireInteger(&C::FPageSize, "PageSize"),
      WireInteger(&C::FOffset, "Offset"),
      WireBoolean(&C::FIncludeFilters, "IncludeFilters").NotCopied(),
  };
  return fields;
}

const TWireFields<TVQZ_SearchFilterField>& TVQZ_SearchFilterField::Fields() {
  using C = TVQZ_SearchFilterField;
  // The member FFilterValues travels under the shorter name "Values".
  static const TWireFields<C> fields{
      WireString(&C::FName, "Name"),
      WireStrings(&C::FFilterValues, "Values", "_StringList", true),
  };
  return fields;
}

const TWireFields<TVQZ_RawSearchResult>& TVQZ_RawSearchResult::Fields() {
  using C = TVQZ_RawSearchResult;
  // Two ready-made entries for the same member and element name, one for each wire form. They are
  // static so that the lambdas below can use them without a capture, and they come before the
  // table because it takes its copy step from asArray.
  static const auto asArray = WireArray<TVQZ_SearchItem>(&C::fSearchItems, "SearchItems", "VQZ_SearchItem");
  static const auto asList = WirePolyList<TVQZ_SearchItem>(&C::fSearchItems, "SearchItems", "VQZ_SearchItem");
  static const TWireFields<C> fields{
      WireHook<C>(
          "SearchItems",
          [](const C& o, TSerializer& s) {
            // The choice is made per object at call time, since one table serves results of both
            // forms.
            const auto& field = o.fOptimized ? asList : asArray;
            field.Write(o, s, field.Name);
          },
          [](C& o, TSerializer& s) {
            // The flag must already be right when reading starts: it is fixed when the result is
            // made and is not worked out from the reply.
            const auto& field = o.fOptimized ? asList : asArray;
            field.Read(o, s, field.ReadName);
          },
          asArray.Copy),
      WireArray<TVQZ_SearchFilterField>(&C::fSearchFilters, "Filters", "VQZ_SearchFilterField").NotCopied(),
      WireInteger(&C::fTotalHits, "TotalHits").NotCopied(),
  };
  return fields;
}

const TWireFields<TVQZ_RawSearchParametersResult>& TVQZ_RawSearchParametersResult::Fields() {
  using C = TVQZ_RawSearchParametersResult;
  // Neither list is marked NotCopied, unlike the suggestions above.
  static const TWireFields<C> fields{
      WireStrings(&C::FItems, "Items", "_StringList", true),
      WireStrings(&C::FDynamicItems, "DynamicItems", "_StringList", true),
  };
  return fields;
}

// The header only declares these, so files that include it link to the definitions here.
TVQZ_SearchOptions::TVQZ_SearchOptions() = default;
TVQZ_SearchOptions::~TVQZ_SearchOptions() = default;
TVQZ_SearchScope::TVQZ_SearchScope() = default;
TVQZ_SearchScope::~TVQZ_SearchScope() = default;
TVQZ_SearchResult::TVQZ_SearchResult() = default;
TVQZ_SearchResult::~TVQZ_SearchResult() = default;
TVQZ_SuggestResult::TVQZ_SuggestResult() = default;
TVQZ_SuggestResult::~TVQZ_SuggestResult() = default;
TVQZ_ParametersMetadataResult::TVQZ_ParametersMetadataResult() = default;
TVQZ_ParametersMetadataResult::~TVQZ_ParametersMetadataResult() = default;
TVQZ_SearchCondition::TVQZ_SearchCondition() = default;
TVQZ_SearchCondition::~TVQZ_SearchCondition() = default;
TVQZ_SearchConditionTerm::TVQZ_SearchConditionTerm() = default;
TVQZ_SearchConditionTerm::~TVQZ_SearchConditionTerm() = default;
TVQZ_SearchConditionStrictQuery::TVQZ_SearchConditionStrictQuery() = default;
TVQZ_SearchConditionStrictQuery::~TVQZ_SearchConditionStrictQuery() = default;
TVQZ_SearchConditionWildcardQuery::TVQZ_SearchConditionWildcardQuery() = default;
TVQZ_SearchConditionWildcardQuery::~TVQZ_SearchConditionWildcardQuery() = default;
TVQZ_SearchConditionBooleanQueryItem::TVQZ_SearchConditionBooleanQueryItem() = default;
TVQZ_SearchConditionBooleanQueryItem::~TVQZ_SearchConditionBooleanQueryItem() = default;
TVQZ_SearchConditionBooleanQuery::TVQZ_SearchConditionBooleanQuery() = default;
TVQZ_SearchConditionBooleanQuery::~TVQZ_SearchConditionBooleanQuery() = default;
TVQZ_SearchConditionRangeQuery::TVQZ_SearchConditionRangeQuery() = default;
TVQZ_SearchConditionRangeQuery::~TVQZ_SearchConditionRangeQuery() = default;
TVQZ_RawSearchBaseParams::TVQZ_RawSearchBaseParams() = default;
TVQZ_RawSearchBaseParams::~TVQZ_RawSearchBaseParams() = default;
TVQZ_RawSearchParams::TVQZ_RawSearchParams() = default;
TVQZ_RawSearchParams::~TVQZ_RawSearchParams() = default;
TVQZ_SearchFilterField::TVQZ_SearchFilterField() = default;
TVQZ_SearchFilterField::~TVQZ_SearchFilterField() = default;
// The one constructor here with work to do: fOptimized is const, so it can be set only in the
// initialiser list.
TVQZ_RawSearchResult::TVQZ_RawSearchResult(bool AOptimized) : fOptimized(AOptimized) {}
TVQZ_RawSearchResult::~TVQZ_RawSearchResult() = default;
TVQZ_RawSearchParametersResult::TVQZ_RawSearchParametersResult() = default;
TVQZ_RawSearchParametersResult::~TVQZ_RawSearchParametersResult() = default;

}  // namespace vault::proxy
