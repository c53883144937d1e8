#pragma once
// Search hits with their plain and typed parameters, the optimized hit whose typed parameters arrive
// as text lines, and the metadata of a searchable parameter.
#include <string>
#include <string_view>
#include <vector>

#include "vault/proxy/VaultRecords.h"

namespace vault::proxy {

class TVQZ_ParameterMetadata : public TVaultClass<TVQZ_ParameterMetadata, TVQZ_Object, IVQZ_ParameterMetadata> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ParameterMetadata";
  TVQZ_ParameterMetadata();
  ~TVQZ_ParameterMetadata() override;
  static const TWireFields<TVQZ_ParameterMetadata>& Fields();
  std::string FParameterHRID;
  std::string FParameterUserFriendlyName;
  std::string FParameterFlags;
  std::int32_t FParameterRank = 0;
  std::string FParameterMetadata;
  std::string FScopeGUID;
};

// A parameter with a value type. Its text form is one line: name, type, value text, numeric text and
// system flag ("-1" or "0"), separated by TABs.
class TVQZ_TypedParameter : public TVaultClass<TVQZ_TypedParameter, TVQZ_AbstractSerializable, IVQZ_TypedParameter> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_TypedParameter";
  TVQZ_TypedParameter();
  ~TVQZ_TypedParameter() override;
  static const TWireFields<TVQZ_TypedParameter>& Fields();
  // A line with fewer than four TABs gives empty fields and no number.
  void SetAsText(std::string_view Text);
  std::string GetAsText() const;

  std::string fParamName;
  std::string fParamType;
  std::string fParamValue;
  double fParamRealValue = 0;
  // No element: travels only in the text form.
  bool fIsSystem = false;
};

class TVQZ_SearchItem : public TVaultClass<TVQZ_SearchItem, TVQZ_Object, IVQZ_SearchItem> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchItem";
  TVQZ_SearchItem();
  ~TVQZ_SearchItem() override;
  static const TWireFields<TVQZ_SearchItem>& Fields();
  std::string fObjectClass;
  // Each "name=value".
  std::vector<std::string> fParameters;
  TInterfaceArray<IVQZ_TypedParameter> fTypedParameters;
  TInterfaceArray<IVQZ_TypedParameter> fDynamicParameters;
};

// The hit of an optimized search. Reading one without plain parameters packs its typed parameters
// into them: system ones as "name=value", the others as "RP_<n>=name:value", then "RP_COUNT=<n>".
class TVQZ_SearchItemOptimized : public ws::TWireClass<TVQZ_SearchItemOptimized, TVQZ_SearchItem> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_SearchItemOptimized";
  TVQZ_SearchItemOptimized();
  ~TVQZ_SearchItemOptimized() override;
  static const TWireFields<TVQZ_SearchItemOptimized>& Fields();
};

// The number text of a typed parameter: "." or "," as decimal separator; text that is no number gives NaN.
double TypedParameterValue(std::string_view Text);

}  // namespace vault::proxy

namespace ws {
template <>
struct TWireCloneClass<vault::proxy::TVQZ_TypedParameter> {
  using type = vault::proxy::TVQZ_AbstractSerializable;
};
template <>
inline constexpr bool WireOwnAssign<vault::proxy::TVQZ_TypedParameter> = false;
template <>
struct TWireCloneClass<vault::proxy::TVQZ_SearchItemOptimized> {
  using type = vault::proxy::TVQZ_SearchItem;
};
template <>
inline constexpr bool WireOwnAssign<vault::proxy::TVQZ_SearchItemOptimized> = false;
}  // namespace ws
