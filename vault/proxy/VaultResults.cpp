/*
 * Ties the members of the result classes to their XML elements. Each class's Fields() builds one
 * table on its first call and returns the same table afterwards; the entries name members by
 * pointer, so a table holds no object's data and serves every object of its class. The tables of
 * derived results list just what those classes add, while Message, Success and FaultCode stand in
 * the table of TVQZ_Result. The download addresses need more than a plain entry, because a hook
 * there spreads one list over several numbered elements.
 */
#include "vault/proxy/VaultResults.h"

namespace vault::proxy {

using namespace ws;

const TWireFields<TVQZ_Result>& TVQZ_Result::Fields() {
  using C = TVQZ_Result;
  static const TWireFields<C> fields{
      WireString(&C::fMessage, "Message"),
      WireBoolean(&C::fSuccess, "Success"),
      WireString(&C::fFaultCode, "FaultCode"),
  };
  return fields;
}

const TWireFields<TVQZ_GetResult>& TVQZ_GetResult::Fields() {
  using C = TVQZ_GetResult;
  static const TWireFields<C> fields{
      WireBoolean(&C::fMoreDataAvailable, "MoreDataAvailable"),
      WireString(&C::fOutputCursor, "OutputCursor"),
  };
  return fields;
}

const TWireFields<TVQZ_EditResult>& TVQZ_EditResult::Fields() {
  using C = TVQZ_EditResult;
  static const TWireFields<C> fields{WireString(&C::fGUID, "GUID")};
  return fields;
}

const TWireFields<TVQZ_EditResultList>& TVQZ_EditResultList::Fields() {
  using C = TVQZ_EditResultList;
  // The first name is the element that holds the array, the second the type name of its entries.
  // The type name has no leading T, unlike the ClassName of the C++ class.
  static const TWireFields<C> fields{WireArray<TVQZ_EditResult>(&C::fResults, "Results", "VQZ_EditResult")};
  return fields;
}

void TVQZ_URLResult::SetURL(std::string_view Value) {
  // An empty list has no front() to assign to, so the first address has to be added. Otherwise
  // just slot 0 changes and the addresses behind it keep their places.
  if (fURLs.empty())
    fURLs.emplace_back(Value);
  else
    fURLs.front() = Value;
}

const TWireFields<TVQZ_URLResult>& TVQZ_URLResult::Fields() {
  using C = TVQZ_URLResult;
  // Positions count from 1 and the first has no number: 1 gives "URL", 2 gives "URL2". The lambda
  // is static so that the hook's captureless lambdas can use it.
  static const auto name = [](int position) {
    return WireFieldName(position == 1 ? "URL" : "URL" + std::to_string(position), "xsd:string");
  };
  static const TWireFields<C> fields{
      WireHook<C>(
          "URL",
          [](const C& o, TSerializer& s) {
            // Goes through GetURL(), which gives an empty string for an empty list, where fURLs[0]
            // would be out of range.
            s.WriteString(name(1), o.GetURL());
            // Index and number differ by one: fURLs[1] goes out as "URL2" and fURLs[2] as "URL3".
            for (std::size_t i = 1; i < o.fURLs.size(); ++i) s.WriteString(name(static_cast<int>(i) + 1), o.fURLs[i]);
          },
          [](C& o, TSerializer& s) {
            std::string url;
            s.ReadString(name(1), url);
            o.SetURL(url);
            // With "URL", "URL2" and "URL4" in the reply, the loop reads "URL2", finds no "URL3"
            // and ends, so "URL4" is not read.
            for (int n = 2; s.ChildExist(name(n)); ++n) {
              s.ReadString(name(n), url);
              o.fURLs.push_back(url);
            }
          },
          [](const C& from, C& to) { to.fURLs = from.fURLs; }),
      WireInteger(&C::fSize, "Size"),
  };
  return fields;
}

const TWireFields<TVQZ_URLResultList>& TVQZ_URLResultList::Fields() {
  using C = TVQZ_URLResultList;
  static const TWireFields<C> fields{WireArray<TVQZ_URLResult>(&C::fResults, "Results", "VQZ_URLResult")};
  return fields;
}

const TWireFields<TVQZ_IdentityServiceResult>& TVQZ_IdentityServiceResult::Fields() {
  using C = TVQZ_IdentityServiceResult;
  static const TWireFields<C> fields{WireString(&C::fIdentityServiceURL, "IdentityServiceURL")};
  return fields;
}

const TWireFields<TVQZ_CatalogServiceResult>& TVQZ_CatalogServiceResult::Fields() {
  using C = TVQZ_CatalogServiceResult;
  static const TWireFields<C> fields{WireString(&C::fCatalogServiceURL, "Catalog2ServiceURL")};
  return fields;
}

TVQZ_Result::TVQZ_Result() = default;
TVQZ_Result::~TVQZ_Result() = default;
TVQZ_GetResult::TVQZ_GetResult() = default;
TVQZ_GetResult::~TVQZ_GetResult() = default;
TVQZ_EditResult::TVQZ_EditResult() = default;
TVQZ_EditResult::~TVQZ_EditResult() = default;
TVQZ_EditResultList::TVQZ_EditResultList() = default;
TVQZ_EditResultList::~TVQZ_EditResultList() = default;
TVQZ_URLResult::TVQZ_URLResult() = default;
TVQZ_URLResult::~TVQZ_URLResult() = default;
TVQZ_URLResultList::TVQZ_URLResultList() = default;
TVQZ_URLResultList::~TVQZ_URLResultList() = default;
TVQZ_IdentityServiceResult::TVQZ_IdentityServiceResult() = default;
TVQZ_IdentityServiceResult::~TVQZ_IdentityServiceResult() = default;
TVQZ_CatalogServiceResult::TVQZ_CatalogServiceResult() = default;
TVQZ_CatalogServiceResult::~TVQZ_CatalogServiceResult() = default;

}  // namespace vault::proxy
