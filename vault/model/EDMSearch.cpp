/*
 * Reads the text parameters of a search hit, which may stand as entries of their own or be packed
 * under numbered names, and implements lookup and copying for the hit's lists. The lookups share
 * PlainEntry, which finds the first entry of a name, ignoring case.
 */
#include "vault/model/EDMSearch.h"

#include "platform/core/text/NumberText.h"
#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"

namespace quenor::vault {
namespace {

// Splits at the first equals sign: "A=b=c" has the name "A" and the value "b=c". An entry without
// one is all name.
std::string_view NameOf(std::string_view Entry) { return Entry.substr(0, Entry.find('=')); }

std::string_view ValueOf(std::string_view Entry) {
  const auto equals = Entry.find('=');
  return equals == std::string_view::npos ? std::string_view() : Entry.substr(equals + 1);
}

// A pointer lets callers tell a missing entry from an empty value; it holds only while the list is
// unchanged.
const std::string* PlainEntry(const std::vector<std::string>& Parameters, std::string_view Name) {
  for (const auto& entry : Parameters)
    if (win::SameText(NameOf(entry), Name)) return &entry;
  return nullptr;
}

}  // namespace

std::string PlainSearchParameterValue(const std::vector<std::string>& Parameters, std::string_view Name) {
  const std::string* entry = PlainEntry(Parameters, Name);
  return entry ? std::string(ValueOf(*entry)) : std::string();
}

bool FindSearchItemParameter(const std::vector<std::string>& Parameters, std::string_view Name, std::string& Value) {
  Value.clear();
  if (const std::string* entry = PlainEntry(Parameters, Name)) {
    Value = ValueOf(*entry);
    return true;
  }
  // With "RP_COUNT=1" and "RP_0=Size:10:5", asking for "size" gives "10:5". Entries numbered at or
  // past the count are not looked at.
  const std::string* countEntry = PlainEntry(Parameters, "RP_COUNT");
  if (!countEntry) return false;
  const std::string countText(ValueOf(*countEntry));
  const auto count = win::TryStrToInt(countText);
  if (!count) throw rt::Exception(rt::Format("'%s' is not a valid integer value", {countText}));
  for (int i = 0; i < *count; ++i) {
    const std::string packed = PlainSearchParameterValue(Parameters, rt::Format("RP_%d", {i}));
    const auto colon = packed.find(':');
    const std::string_view name = colon == std::string::npos ? std::string_view() : std::string_view(packed).substr(0, colon);
    if (win::SameText(name, Name)) {
      Value = colon == std::string::npos ? std::string() : packed.substr(colon + 1);
      return true;
    }
  }
  return false;
}

const TEDM_TypedParameter* TTypedParameterList::Find(std::string_view Name, std::string_view ParameterType) const {
  for (const auto& parameter : *this)
    if (win::SameText(parameter.ParamName, Name) && win::SameText(parameter.ParamType, ParameterType))
      return &parameter;
  return nullptr;
}

void EDM_SearchItemFields::CopyLevelTo(EDM_SearchItemFields& to) const {
  to.fObjectClass = fObjectClass;
  to.fParameters.clear();
  // Writes every entry with an equals sign, so "Flag" becomes "Flag=" in the copy.
  for (const auto& entry : fParameters) to.fParameters.push_back(std::string(NameOf(entry)) + "=" + std::string(ValueOf(entry)));
  to.fTypedParameters = fTypedParameters;
  for (auto& parameter : to.fTypedParameters) parameter.IsSystem = false;
  to.fDynamicParameters = fDynamicParameters;
}

}  // namespace quenor::vault
