/*
 * Copies search answers from wire objects into model objects, and builds wire conditions and
 * raw-search requests from the interfaces of the calling application. The hits of plain and raw
 * results share one path, AddHits and then ConvertHit, whatever else each result adds. Parameter
 * metadata passes through a single table of accessors in both directions, so reading and writing
 * cover the same fields. A condition tree is converted by recursion, and the interface that a node
 * answers decides its wire class. The request converters start from that tree and add their own
 * settings.
 */
#include "vault/model/SearchConverters.h"

#include "platform/core/text/Text.h"
#include "vault/model/ConverterTable.h"

namespace quenor::vault {

using namespace converter;
namespace wire = ::vault::proxy;

// The table is scanned in order and a whole name must match, so "Items" or an empty text reaches
// the fallback. The caller cannot tell such a text from a real "ItemRevision".
TEDM_ObjectClass TextToObjectClass(std::string_view Text) {
  using C = TEDM_ObjectClass;
  constexpr std::pair<std::string_view, C> classes[] = {
      {"Item", C::eObjectClass_Item},     {"ItemRevision", C::eObjectClass_ItemRevision},
      {"Folder", C::eObjectClass_Folder}, {"Facet", C::eObjectClass_Facet},
      {"Operation", C::eObjectClass_Operation}, {"LifeCycle", C::eObjectClass_LifeCycle},
  };
  for (const auto& [text, value] : classes)
    if (win::SameText(text, Text)) return value;
  return C::eObjectClass_ItemRevision;
}

namespace {

// A wire hit as a model hit. Plain parameters also become typed ones of the default type when the
// hit carries no typed parameters at all.
rt::ComPtr<IEDM_SearchItem> ConvertHit(const wire::TVQZ_SearchItem& Source) {
  rt::ComPtr<IEDM_SearchItem> hit = rt::CreateInterfaced<TEDM_SearchItem>();
  AssignFromVQZ_Object(*hit, Source);
  hit->SetObjectClass(TextToObjectClass(Source.fObjectClass));
  // Clearing must come before the three loops below, because they only add; after them it would
  // drop the parameters just converted.
  hit->ClearAllParameters();
  for (const auto& entry : Source.fTypedParameters) {
    const auto& typed = wire::WireOf<wire::TVQZ_TypedParameter>(entry);
    hit->AddTypedParameterEx(typed.fParamName, typed.fParamType, typed.fParamValue, typed.fParamRealValue,
                             typed.fIsSystem);
  }
  // Dynamic parameters arrive in the same wire class as typed ones, but their system flag is not
  // passed on.
  for (const auto& entry : Source.fDynamicParameters) {
    const auto& dynamic = wire::WireOf<wire::TVQZ_TypedParameter>(entry);
    hit->AddDynamicParameter(dynamic.fParamName, dynamic.fParamType, dynamic.fParamValue, dynamic.fParamRealValue);
  }
  for (const auto& text : Source.fParameters) {
    // The split is at the first equals sign, so "Size=a=b" gives the name "Size" and the value
    // "a=b". Without a sign the position is npos, substr then takes the whole text as the name,
    // and the value stays empty.
    const auto equals = text.find('=');
    const std::string name = text.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : text.substr(equals + 1);
    hit->AddParameter(name, value);
    // The test looks at the source, not at the hit being built. The source does not change, so all
    // plain parameters get the same answer; a test on the hit would fail from the second parameter
    // on.
    if (Source.fTypedParameters.empty()) hit->AddTypedParameter(name, DefaultParameterType, value, NoRealValue());
  }
  return hit;
}

// A template because the plain and the raw result are separate interfaces that both offer
// AddSearchItem. Hits are added in wire order.
template <class List, class Dest>
void AddHits(const List& Hits, Dest& Result) {
  for (const auto& entry : Hits) Result.AddSearchItem(ConvertHit(wire::WireOf<wire::TVQZ_SearchItem>(entry)));
}

// Serves strict and wildcard queries, which both carry one term and differ only in the class of
// Query. The result is returned as the common condition interface, so callers need not know which
// class was filled.
rt::ComPtr<wire::IVQZ_SearchCondition> TermQuery(auto Query, auto& Term) {
  auto callerTerm = Term();
  // The new term is stored in the query first and then unwrapped from there, so the two
  // assignments below write to the very object the query holds.
  Query->FTerm = rt::ComPtr<wire::IVQZ_SearchConditionTerm>(wire::New<wire::TVQZ_SearchConditionTerm>().get());
  auto& term = wire::WireOf<wire::TVQZ_SearchConditionTerm>(Query->FTerm);
  term.FField = callerTerm->GetField();
  term.FValue = Term()->GetValue();
  return rt::ComPtr<wire::IVQZ_SearchCondition>(Query.get());
}

}  // namespace

void AssignFromVQZ_SearchResult(IEDM_SearchResult& Dest, const wire::TVQZ_SearchResult* Source) {
  if (!Source) return;
  AssignFromVQZ_Result(Dest, *Source);
  AddHits(Source->fSearchItems, Dest);
  // The total comes from the wire and is not counted from the hits added above, so the two numbers
  // can differ.
  Dest.SetTotalHits(Source->fTotalHits);
  // Only the wire value 1 means true here and in the next line; 0, 2 or -1 all give false.
  Dest.SetCatOnly(Source->fCatOnly == 1);
  Dest.SetNoFacetRecalc(Source->fNoFacetRecalc == 1);
}

void AssignFromVQZ_RawSearchResult(IEDM_RawSearchResult& Dest, const wire::TVQZ_RawSearchResult* Source) {
  if (!Source) return;
  AssignFromVQZ_Result(Dest, *Source);
  AddHits(Source->fSearchItems, Dest);
  for (const auto& entry : Source->fSearchFilters) {
    const auto& filter = wire::WireOf<wire::TVQZ_SearchFilterField>(entry);
    // Each wire filter becomes one model field with its list of values: a filter with three values
    // gives one field holding three, not three fields.
    rt::ComPtr<IEDM_SearchFilterField> field = rt::CreateInterfaced<TEDM_SearchFilterField>();
    field->SetName(filter.FName);
    for (const auto& value : filter.FFilterValues) field->AddValue(value);
    Dest.AddFilterItem(field);
  }
  Dest.SetTotalHits(Source->fTotalHits);
}

// Ordinary and dynamic items stay in two separate lists, so the caller can still tell which kind a
// name belongs to.
void AssignFromVQZ_RawSearchParametersResult(IEDM_RawSearchParametersResult& Dest,
                                             const wire::TVQZ_RawSearchParametersResult* Source) {
  if (!Source) return;
  AssignFromVQZ_Result(Dest, *Source);
  for (const auto& item : Source->FItems) Dest.AddItem(item);
  for (const auto& item : Source->FDynamicItems) Dest.AddDynamicItem(item);
}

void AssignFromVQZ_SuggestResult(IEDM_SuggestionsResult& Dest, const wire::TVQZ_SuggestResult* Source) {
  if (!Source) return;
  AssignFromVQZ_Result(Dest, *Source);
  for (const auto& suggestion : Source->fSuggestions) Dest.AddSuggestion(suggestion);
}

namespace {

// Each row binds a model setter, a model getter and a wire field. Both converters below use this
// table, so a new row extends both directions at once, and a field without a row is carried in
// neither.
template <class M, class W>
const TConverterTable<M, W>& MetadataTable() {
  // Built on the first call for a pair of types and shared afterwards; the language guarantees
  // that this first initialization happens once even with several threads.
  static const TConverterTable<M, W> table{
      Text<M, W>(&M::SetParameterHRID, &M::GetParameterHRID, &W::FParameterHRID),
      Text<M, W>(&M::SetParameterUserFriendlyName, &M::GetParameterUserFriendlyName, &W::FParameterUserFriendlyName),
      Text<M, W>(&M::SetParameterFlags, &M::GetParameterFlags, &W::FParameterFlags),
      Integer<M, W>(&M::SetParameterRank, &M::GetParameterRank, &W::FParameterRank),
      Text<M, W>(&M::SetParameterMetadata, &M::GetParameterMetadata, &W::FParameterMetadata),
      Text<M, W>(&M::SetScopeGUID, &M::GetScopeGUID, &W::FScopeGUID),
  };
  return table;
}

}  // namespace

void AssignFromVQZ_ParametersMetadataResult(IEDM_ParametersMetadataResult& Dest,
                                            const wire::TVQZ_ParametersMetadataResult* Source) {
  if (!Source) return;
  for (const auto& entry : Source->FParametersMetadata) {
    rt::ComPtr<IEDM_ParameterMetadata> metadata = rt::CreateInterfaced<TEDM_ParameterMetadata>();
    From(MetadataTable<IEDM_ParameterMetadata, wire::TVQZ_ParameterMetadata>(), *metadata,
         wire::WireOf<wire::TVQZ_ParameterMetadata>(entry));
    Dest.AddMetadata(metadata);
  }
}

// With a null source the destination is left untouched, including its success flag. Otherwise the
// outcome is written here too, whereas the reading direction leaves it out. Metadata is appended
// to entries already in the destination.
void AssignToVQZ_ParametersMetadataResult(wire::TVQZ_ParametersMetadataResult& Dest,
                                          IEDM_ParametersMetadataResult* Source) {
  if (!Source) return;
  Dest.fSuccess = Source->GetSuccess() ? 1 : 0;
  Dest.fMessage = Source->GetMessage();
  Dest.fFaultCode = Source->GetFaultCode();
  for (int i = 0; i < Source->GetMetadataCount(); ++i) {
    auto sent = wire::New<wire::TVQZ_ParameterMetadata>();
    To(MetadataTable<IEDM_ParameterMetadata, wire::TVQZ_ParameterMetadata>(), *Source->GetMetadata(i), *sent);
    Dest.FParametersMetadata.push_back(rt::ComPtr<wire::IVQZ_ParameterMetadata>(sent.get()));
  }
}

// The kinds are tried in the order strict, wildcard, boolean, range, and the first interface
// answered wins. An object answering both the strict and the range interface is therefore sent as
// a strict query.
rt::ComPtr<wire::IVQZ_SearchCondition> ConvertToVQZ_SearchCondition(rt::IInterface* Condition) {
  if (!Condition) return nullptr;
  rt::ComPtr<rt::IInterface> condition(Condition);
  if (auto strict = condition.As<ISearchQueryStrict>()) {
    auto term = [&] { return strict->GetTerm(); };
    return TermQuery(wire::New<wire::TVQZ_SearchConditionStrictQuery>(), term);
  }
  if (auto wildcard = condition.As<ISearchQueryWildcard>()) {
    auto term = [&] { return wildcard->GetTerm(); };
    return TermQuery(wire::New<wire::TVQZ_SearchConditionWildcardQuery>(), term);
  }
  if (auto boolean = condition.As<ISearchQueryBoolean>()) {
    auto query = wire::New<wire::TVQZ_SearchConditionBooleanQuery>();
    for (int i = 0; i < boolean->GetItemCount(); ++i) {
      auto item = boolean->GetItem(i);
      // Null items are skipped, so the wire list can be shorter than the count: three items with a
      // null in the middle send two.
      if (!item) continue;
      auto sent = wire::New<wire::TVQZ_SearchConditionBooleanQueryItem>();
      // The recursion lets boolean queries nest. When the inner condition is null or of no known
      // kind, the item is still sent with its occurrence and a null FItem.
      sent->FItem = ConvertToVQZ_SearchCondition(item->GetCondition().get());
      const auto occur = item->GetOccur();
      sent->FOccur = occur == 0   ? wire::TVQZ_SearchConditionOccur::scoMust
                     : occur == 1 ? wire::TVQZ_SearchConditionOccur::scoShould
                                  : wire::TVQZ_SearchConditionOccur::scoMustNot;
      query->FQueryItems.push_back(rt::ComPtr<wire::IVQZ_SearchConditionBooleanQueryItem>(sent.get()));
    }
    return rt::ComPtr<wire::IVQZ_SearchCondition>(query.get());
  }
  if (auto range = condition.As<ISearchQueryRange>()) {
    auto query = wire::New<wire::TVQZ_SearchConditionRangeQuery>();
    query->FField = range->GetField();
    // The range test protects the cast: a type of 5 or -1 is not assigned, and the field keeps the
    // value the new query started with.
    if (const auto type = range->GetFieldType(); type >= 0 && type <= 4)
      query->FFieldType = static_cast<wire::TVQZ_SearchConditionFieldType>(type);
    query->FMin = range->GetMin();
    query->FMax = range->GetMax();
    query->FPrecisionStep = range->GetPrecisionStep();
    query->FMinInclusive = range->GetMinInclusive() ? 1 : 0;
    query->FMaxInclusive = range->GetMaxInclusive() ? 1 : 0;
    return rt::ComPtr<wire::IVQZ_SearchCondition>(query.get());
  }
  return nullptr;
}

// Carries the condition alone; paging, order and filters of the request are not read here.
rt::ComPtr<wire::IVQZ_RawSearchBaseParams> ConvertToVQZ_RawSearchBaseParams(IRawSearchRequest& Request) {
  auto params = wire::New<wire::TVQZ_RawSearchBaseParams>();
  params->FCondition = ConvertToVQZ_SearchCondition(Request.GetCondition().get());
  return rt::ComPtr<wire::IVQZ_RawSearchBaseParams>(params.get());
}

// Converts the condition as the base parameters do, then adds order, page size, offset and the
// filter flag. The numbers are passed on unchecked against any range.
rt::ComPtr<wire::IVQZ_RawSearchParams> ConvertToVQZ_RawSearchParams(IRawSearchRequest& Request) {
  auto params = wire::New<wire::TVQZ_RawSearchParams>();
  params->FCondition = ConvertToVQZ_SearchCondition(Request.GetCondition().get());
  params->FSearchOrder = Request.GetSearchOrder();
  params->FPageSize = Request.GetPageSize();
  params->FOffset = Request.GetOffset();
  params->FIncludeFilters = Request.GetIncludeFilters() ? 1 : 0;
  return rt::ComPtr<wire::IVQZ_RawSearchParams>(params.get());
}

}  // namespace quenor::vault
