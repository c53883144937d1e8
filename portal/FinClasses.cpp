/*
 * Supplies the field tables that map the exchange-rate record and its two results to named
 * elements, along with their constructors and destructors. Both results carry the same
 * TFIN_ExchangeRate items.
 */
#include "portal/FinClasses.h"

namespace quenor::portal {

using ws::TWireFields;

const TWireFields<TFIN_ExchangeRate>& TFIN_ExchangeRate::Fields() {
  using C = TFIN_ExchangeRate;
  static const TWireFields<C> fields{
      ws::WireString(&C::fAutoName, "AutoName"),
      ws::WireString(&C::fCurrencyCode, "CurrencyCode"),
      ws::WireDouble(&C::fRate, "Rate"),
  };
  return fields;
}

// Uses the element name ExchangeRates, while the query result below puts the same kind of item
// under Records.
const TWireFields<TFIN_ClassInfo>& TFIN_ClassInfo::Fields() {
  using C = TFIN_ClassInfo;
  static const TWireFields<C> fields{
      ws::WireKindList<TFIN_ExchangeRate>(&C::fExchangeRates, "ExchangeRates", "FIN_ExchangeRate"),
  };
  return fields;
}

// Has the same two entries, in the same order, as the table in TPortalListResult, but written out
// by hand, so a change to that template does not reach this class.
const TWireFields<TResult_GetFIN_ExchangeRates>& TResult_GetFIN_ExchangeRates::Fields() {
  using C = TResult_GetFIN_ExchangeRates;
  static const TWireFields<C> fields{
      ws::WireDateTime(&C::fExecutionDate, "ExecutionDate"),
      ws::WireKindList<TFIN_ExchangeRate>(&C::fRecords, "Records", "FIN_ExchangeRate"),
  };
  return fields;
}

TFIN_ExchangeRate::TFIN_ExchangeRate() = default;
TFIN_ExchangeRate::~TFIN_ExchangeRate() = default;
TFIN_ClassInfo::TFIN_ClassInfo() = default;
TFIN_ClassInfo::~TFIN_ClassInfo() = default;
TResult_GetFIN_ExchangeRates::TResult_GetFIN_ExchangeRates() = default;
TResult_GetFIN_ExchangeRates::~TResult_GetFIN_ExchangeRates() = default;

}  // namespace quenor::portal
