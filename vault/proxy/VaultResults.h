#pragma once
// The results most vault replies carry: the outcome of an operation, a page's paging state, the
// outcome per edited record, download addresses and the addresses of the identity and catalog services.
#include <string>
#include <string_view>
#include <vector>

#include "vault/proxy/VaultObject.h"

namespace vault::proxy {

class TVQZ_Result : public TVaultClass<TVQZ_Result, TVQZ_AbstractSerializable, IVQZ_Result> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Result";
  TVQZ_Result();
  ~TVQZ_Result() override;
  static const TWireFields<TVQZ_Result>& Fields();
  std::string fMessage;
  BooleanByte fSuccess = 0;
  std::string fFaultCode;
};

class TVQZ_GetResult : public TVaultClass<TVQZ_GetResult, TVQZ_Result, IVQZ_GetResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_GetResult";
  TVQZ_GetResult();
  ~TVQZ_GetResult() override;
  static const TWireFields<TVQZ_GetResult>& Fields();
  BooleanByte fMoreDataAvailable = 0;
  std::string fOutputCursor;
};

class TVQZ_EditResult : public TVaultClass<TVQZ_EditResult, TVQZ_Result, IVQZ_EditResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_EditResult";
  TVQZ_EditResult();
  ~TVQZ_EditResult() override;
  static const TWireFields<TVQZ_EditResult>& Fields();
  std::string fGUID;
};

class TVQZ_EditResultList : public TVaultClass<TVQZ_EditResultList, TVQZ_Result, IVQZ_EditResultList> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_EditResultList";
  TVQZ_EditResultList();
  ~TVQZ_EditResultList() override;
  static const TWireFields<TVQZ_EditResultList>& Fields();
  TInterfaceArray<IVQZ_EditResult> fResults;
};

// The addresses of one file: "URL" holds the first, "URL2", "URL3", ... the others, each an element of
// its own; reading stops at the first missing number.
class TVQZ_URLResult : public TVaultClass<TVQZ_URLResult, TVQZ_Result, IVQZ_URLResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_URLResult";
  TVQZ_URLResult();
  ~TVQZ_URLResult() override;
  static const TWireFields<TVQZ_URLResult>& Fields();
  // The first address; empty for none.
  std::string GetURL() const { return fURLs.empty() ? std::string() : fURLs.front(); }
  // Replaces the first address, or adds it to an empty list.
  void SetURL(std::string_view Value);

  std::vector<std::string> fURLs;
  std::int32_t fSize = 0;
};

class TVQZ_URLResultList : public TVaultClass<TVQZ_URLResultList, TVQZ_Result, IVQZ_URLResultList> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_URLResultList";
  TVQZ_URLResultList();
  ~TVQZ_URLResultList() override;
  static const TWireFields<TVQZ_URLResultList>& Fields();
  TInterfaceArray<IVQZ_URLResult> fResults;
};

class TVQZ_IdentityServiceResult
    : public TVaultClass<TVQZ_IdentityServiceResult, TVQZ_Result, IVQZ_IdentityServiceResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_IdentityServiceResult";
  TVQZ_IdentityServiceResult();
  ~TVQZ_IdentityServiceResult() override;
  static const TWireFields<TVQZ_IdentityServiceResult>& Fields();
  std::string fIdentityServiceURL;
};

class TVQZ_CatalogServiceResult
    : public TVaultClass<TVQZ_CatalogServiceResult, TVQZ_Result, IVQZ_CatalogServiceResult> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_CatalogServiceResult";
  TVQZ_CatalogServiceResult();
  ~TVQZ_CatalogServiceResult() override;
  static const TWireFields<TVQZ_CatalogServiceResult>& Fields();
  // Travels as "Catalog2ServiceURL".
  std::string fCatalogServiceURL;
};

}  // namespace vault::proxy
