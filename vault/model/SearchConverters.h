#pragma once
// Converters of search answers (plain and raw results, the names usable in raw searches, suggestions),
// parameter metadata in both directions, and the caller's raw-search request with its condition tree.
#include <cstdint>

#include "vault/model/EDMSearch.h"
#include "vault/model/VaultConverters.h"
#include "vault/proxy/VaultSearch.h"
#include "vault/proxy/VaultSearchItems.h"

namespace quenor::vault {

// The caller's condition tree and request: objects of the calling application, told apart by the
// interfaces they answer.
class ISearchQueryTerm : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{2C1E8B4D-6A3F-4E5B-9C7D-0F1A2B3C4D5E}");
  virtual std::string GetField() = 0;
  virtual std::string GetValue() = 0;
};

class ISearchQueryStrict : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{543F73E9-54A5-46C2-AD7C-7CA34DCA45B5}");
  virtual rt::ComPtr<ISearchQueryTerm> GetTerm() = 0;
};

class ISearchQueryWildcard : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{831E02BD-8191-4FDF-9BF5-BDD9470EE93B}");
  virtual rt::ComPtr<ISearchQueryTerm> GetTerm() = 0;
};

class ISearchQueryBooleanItem : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{5D2F9C6E-7B4A-4F6C-8D8E-1A2B3C4D5E6F}");
  virtual rt::ComPtr<rt::IInterface> GetCondition() = 0;
  // 0 must, 1 should, anything else must not.
  virtual std::uint8_t GetOccur() = 0;
};

class ISearchQueryBoolean : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{D3956960-E2BD-4AB9-9AB0-D8AAAAA59F1B}");
  virtual rt::ComPtr<ISearchQueryBooleanItem> GetItem(int Index) = 0;
  virtual int GetItemCount() = 0;
};

class ISearchQueryRange : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{A48C4AA3-D210-45C2-AE52-FE92F709C3B8}");
  virtual std::string GetField() = 0;
  // 0 to 4: integer, double, date-time, text, unknown.
  virtual std::int32_t GetFieldType() = 0;
  virtual double GetMin() = 0;
  virtual double GetMax() = 0;
  virtual std::int32_t GetPrecisionStep() = 0;
  virtual bool GetMinInclusive() = 0;
  virtual bool GetMaxInclusive() = 0;
};

class IRawSearchRequest : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{6E3A0D7F-8C5B-4A7D-9E9F-2B3C4D5E6F70}");
  virtual rt::ComPtr<rt::IInterface> GetCondition() = 0;
  virtual std::int32_t GetOffset() = 0;
  virtual std::int32_t GetPageSize() = 0;
  virtual std::string GetSearchOrder() = 0;
  virtual bool GetIncludeFilters() = 0;
  virtual bool GetExcludeACLEntries() = 0;
  virtual bool GetIncludeAllChildObjects() = 0;
};

// The caller's options of a plain search.
class IEDM_SearchOptions : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{7F4B1E80-9D6C-4B8E-AF0A-3C4D5E6F7081}");
  // SearchKind_Items | SearchKind_ItemRevisions | SearchKind_Folders.
  virtual std::uint8_t GetSearchKinds() = 0;
  virtual std::string GetSearchFilter() = 0;
  virtual std::string GetSearchOrder() = 0;
  virtual std::int32_t GetPageSize() = 0;
  virtual std::int32_t GetPageIndex() = 0;
  virtual bool GetCatOnly() = 0;
  virtual bool GetNoFacetRecalc() = 0;
};

inline constexpr std::uint8_t SearchKind_Items = 1;
inline constexpr std::uint8_t SearchKind_ItemRevisions = 2;
inline constexpr std::uint8_t SearchKind_Folders = 4;

// "Item", "ItemRevision", "Folder", "Facet", "Operation", "LifeCycle" ignoring case; others a revision.
TEDM_ObjectClass TextToObjectClass(std::string_view Text);

// A null source does nothing.
void AssignFromVQZ_SearchResult(IEDM_SearchResult& Dest, const ::vault::proxy::TVQZ_SearchResult* Source);
void AssignFromVQZ_RawSearchResult(IEDM_RawSearchResult& Dest, const ::vault::proxy::TVQZ_RawSearchResult* Source);
void AssignFromVQZ_RawSearchParametersResult(IEDM_RawSearchParametersResult& Dest,
                                             const ::vault::proxy::TVQZ_RawSearchParametersResult* Source);
void AssignFromVQZ_SuggestResult(IEDM_SuggestionsResult& Dest, const ::vault::proxy::TVQZ_SuggestResult* Source);
// The metadata only: the outcome is the caller's to copy.
void AssignFromVQZ_ParametersMetadataResult(IEDM_ParametersMetadataResult& Dest,
                                            const ::vault::proxy::TVQZ_ParametersMetadataResult* Source);
// The wire destination first.
void AssignToVQZ_ParametersMetadataResult(::vault::proxy::TVQZ_ParametersMetadataResult& Dest,
                                          IEDM_ParametersMetadataResult* Source);

// Null for a null condition or one of no known kind.
rt::ComPtr<::vault::proxy::IVQZ_SearchCondition> ConvertToVQZ_SearchCondition(rt::IInterface* Condition);
rt::ComPtr<::vault::proxy::IVQZ_RawSearchBaseParams> ConvertToVQZ_RawSearchBaseParams(IRawSearchRequest& Request);
rt::ComPtr<::vault::proxy::IVQZ_RawSearchParams> ConvertToVQZ_RawSearchParams(IRawSearchRequest& Request);

}  // namespace quenor::vault
