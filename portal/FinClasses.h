/*
 * Declares a currency's exchange rate as a portal record, and two results that return lists of
 * such rates. The result classes differ in that only the query result carries an execution date.
 */
#pragma once
// The portal's currency exchange rates: the rate record and the two results that list rates.
#include <string>
#include <string_view>

#include "portal/PortalIdentities.h"

namespace quenor::portal {

QUENOR_PORTAL_IDENTITY(IFIN_ExchangeRate, IPRT_Object, "{4326E63A-1002-46E2-85F9-B0128102E193}");
QUENOR_PORTAL_IDENTITY(IFIN_ClassInfo, IPRT_Result, "{445D9138-5186-4A5D-9909-F41F250525D7}");
QUENOR_PORTAL_IDENTITY(IResult_GetFIN_ExchangeRates, IPRT_Result, "{AC08BC78-5222-4842-BF62-F1864D65DFAF}");

// The currency is identified by its code as text, and no field says which currency the rate is
// measured against.
class TFIN_ExchangeRate : public ws::TWireClass<TFIN_ExchangeRate, TPRT_ObjectData>,
                          public TPortalRecord<TFIN_ExchangeRate, IFIN_ExchangeRate> {
 public:
  static constexpr std::string_view ClassName = "TFIN_ExchangeRate";
  TFIN_ExchangeRate();
  ~TFIN_ExchangeRate() override;
  static const ws::TWireFields<TFIN_ExchangeRate>& Fields();
  std::string fAutoName;
  std::string fCurrencyCode;
  // Starts at 0, so a rate that was never filled in reads as 0. Check for that before dividing by
  // it.
  double fRate = 0;
};

class TFIN_ClassInfo : public ws::TWireClass<TFIN_ClassInfo, TPRT_ResultData>,
                       public TPortalResult<TFIN_ClassInfo, IFIN_ClassInfo> {
 public:
  static constexpr std::string_view ClassName = "TFIN_ClassInfo";
  TFIN_ClassInfo();
  ~TFIN_ClassInfo() override;
  static const ws::TWireFields<TFIN_ClassInfo>& Fields();
  TPortalObjectList fExchangeRates;
};

// Derives from TWireClass and TPortalResult directly, so it declares its own date, list and table.
class TResult_GetFIN_ExchangeRates : public ws::TWireClass<TResult_GetFIN_ExchangeRates, TPRT_ResultData>,
                                     public TPortalResult<TResult_GetFIN_ExchangeRates, IResult_GetFIN_ExchangeRates> {
 public:
  static constexpr std::string_view ClassName = "TResult_GetFIN_ExchangeRates";
  TResult_GetFIN_ExchangeRates();
  ~TResult_GetFIN_ExchangeRates() override;
  static const ws::TWireFields<TResult_GetFIN_ExchangeRates>& Fields();
  TDateTime fExecutionDate = 0;
  TPortalObjectList fRecords;
};

}  // namespace quenor::portal
