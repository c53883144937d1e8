/*
 * Maps search hits, their typed parameters and parameter metadata to and from wire elements. Each
 * class lists its elements in Fields(), and hooks take over where a value needs converting. A
 * typed parameter has two forms: separate elements, or one TAB-separated line, which the optimized
 * hit uses. Reading either form ends in ApplyDisplayValue, once type, value and number are in
 * place.
 */
#include "vault/proxy/VaultSearchItems.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text/Text.h"
#include "vault/proxy/ParameterValue.h"
#include "webservices/serialization/NumberText.h"

namespace vault::proxy {

using namespace ws;

namespace {

// Overwrites the value text with one derived from type, text and number together, so all three
// must be set before the call.
void ApplyDisplayValue(TVQZ_TypedParameter& o) {
  o.fParamValue = ParameterDisplayValue(o.fParamType, o.fParamValue, o.fParamRealValue);
}

// Any nonzero number counts as set, so both "-1" and "1" give true; other text counts only when it
// spells "true" in whatever case, and "yes" gives false.
bool SystemFlag(std::string_view text) {
  if (const auto number = TextToInt32(text)) return *number != 0;
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char
  // parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true";
}

// A typed-parameter array of which only the named items are kept on reading.
template <class C>
TWireField<C> NamedParameters(TInterfaceArray<IVQZ_TypedParameter> C::*Member, std::string_view Element) {
  auto field = WireArray<TVQZ_TypedParameter>(Member, Element, "VQZ_TypedParameter").NotCopied();
  // The capture copies the original reader before field.Read is replaced; it fills a scratch
  // object, and the named items are then moved behind those already in o.
  field.Read = [read = field.Read, Member](C& o, TSerializer& s, std::string_view n) {
    C scratch;
    read(scratch, s, n);
    for (auto& item : scratch.*Member)
      if (!WireOf<TVQZ_TypedParameter>(item).fParamName.empty()) (o.*Member).push_back(std::move(item));
  };
  return field;
}

// Null items are skipped, so the result can be shorter than Items.
std::vector<std::string> Lines(const TInterfaceArray<IVQZ_TypedParameter>& Items) {
  std::vector<std::string> lines;
  for (const auto& item : Items)
    if (item) lines.push_back(WireOf<TVQZ_TypedParameter>(item).GetAsText());
  return lines;
}

// A malformed line still yields a parameter, one with an empty name; no filter drops it as
// NamedParameters does.
rt::ComPtr<TVQZ_TypedParameter> FromLine(std::string_view Line) {
  auto parameter = New<TVQZ_TypedParameter>();
  parameter->SetAsText(Line);
  return parameter;
}

const std::string ObjectClassName = WireFieldName("ObjectClass", "xsd:string");
const std::string ParametersName = WireFieldName("Parameters", "_StringList");
const std::string TypedName = WireFieldName("TypedParameters", "_StringList");
const std::string DynamicName = WireFieldName("DynamicParameters", "_StringList");

void WriteOptimized(const TVQZ_SearchItemOptimized& o, TSerializer& s) {
  s.WriteString(ObjectClassName, o.fObjectClass);
  s.WriteEncodedStrings(ParametersName, o.fParameters);
  s.WriteEncodedStrings(TypedName, Lines(o.fTypedParameters));
  s.WriteEncodedStrings(DynamicName, Lines(o.fDynamicParameters));
}

void ReadOptimized(TVQZ_SearchItemOptimized& o, TSerializer& s) {
  s.ReadString(ObjectClassName, o.fObjectClass);
  s.ReadEncodedStrings(ParametersName, o.fParameters);
  std::vector<std::string> typed, dynamic;
  s.ReadEncodedStrings(TypedName, typed);
  s.ReadEncodedStrings(DynamicName, dynamic);
  // Must be taken before the loop: the loop appends to fParameters, so a later test would stop the
  // packing after the first parameter.
  const bool noPlainParameters = o.fParameters.empty();
  // Counts only the non-system parameters. With encoded names A (system, value 1), B (2) and C (3)
  // the result is "A=1", "RP_0=B:2", "RP_1=C:3", "RP_COUNT=2".
  int counter = 0;
  for (const auto& line : typed) {
    auto parameter = FromLine(line);
    const auto& p = *parameter;
    o.fTypedParameters.push_back(parameter);
    if (!noPlainParameters) continue;
    const std::string name = EncodeParameterName(p.fParamName);
    if (p.fIsSystem)
      o.fParameters.push_back(name + "=" + p.fParamValue);
    else
      o.fParameters.push_back("RP_" + std::to_string(counter++) + "=" + name + ":" + p.fParamValue);
  }
  // Added even when there are no typed lines, as "RP_COUNT=0".
  if (noPlainParameters) o.fParameters.push_back("RP_COUNT=" + std::to_string(counter));
  for (const auto& line : dynamic) o.fDynamicParameters.push_back(FromLine(line));
}

}  // namespace

// Turning commas into points makes "1,5" read as 1.5, and "1,234" as 1.234 rather than as a number
// above a thousand.
double TypedParameterValue(std::string_view Text) {
  if (Text.empty()) return std::nan("");
  std::string text(Text);
  std::replace(text.begin(), text.end(), ',', '.');
  return TextToFloat(text, '.').value_or(std::nan(""));
}

const TWireFields<TVQZ_ParameterMetadata>& TVQZ_ParameterMetadata::Fields() {
  using C = TVQZ_ParameterMetadata;
  static const TWireFields<C> fields{
      WireString(&C::FParameterHRID, "ParameterHRID"),
      WireString(&C::FParameterUserFriendlyName, "ParameterUserFriendlyName"),
      WireString(&C::FParameterFlags, "ParameterFlags"),
      WireInteger(&C::FParameterRank, "ParameterRank", "xsd:integer"),
      WireString(&C::FParameterMetadata, "ParameterMetadata"),
      WireString(&C::FScopeGUID, "ScopeGUID"),
  };
  return fields;
}

void TVQZ_TypedParameter::SetAsText(std::string_view Text) {
  std::string_view parts[5];
  std::size_t tabs = 0;
  // Stops at the fourth TAB, so the last field takes the whole rest, further TABs included.
  for (std::string_view rest = Text; tabs < 4;) {
    const std::size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) break;
    parts[tabs++] = rest.substr(0, tab);
    rest.remove_prefix(tab + 1);
    if (tabs == 4) parts[4] = rest;
  }
  // Drops the fields already cut out: "R1\tfloat" leaves the name empty instead of "R1".
  if (tabs < 4) std::fill(std::begin(parts), std::end(parts), std::string_view());
  fParamName = parts[0];
  fParamType = parts[1];
  fParamValue = parts[2];
  fParamRealValue = TypedParameterValue(parts[3]);
  fIsSystem = SystemFlag(parts[4]);
  ApplyDisplayValue(*this);
}

std::string TVQZ_TypedParameter::GetAsText() const {
  return fParamName + "\t" + fParamType + "\t" + fParamValue + "\t" + RealValueText(fParamRealValue) + "\t" +
         (fIsSystem ? "-1" : "0");
}

const TWireFields<TVQZ_TypedParameter>& TVQZ_TypedParameter::Fields() {
  using C = TVQZ_TypedParameter;
  // ParamRealValue comes last because its reader rebuilds the display value from the type and
  // value text, which must be there by then.
  static const TWireFields<C> fields{
      WireString(&C::fParamName, "ParamName"),
      WireString(&C::fParamType, "ParamType"),
      WireString(&C::fParamValue, "ParamValue"),
      WireHook<C>(
          "ParamRealValue",
          [](const C& o, TSerializer& s) {
            s.WriteString(WireFieldName("ParamRealValue", "xsd:string"), RealValueText(o.fParamRealValue));
          },
          [](C& o, TSerializer& s) {
            std::string text;
            s.ReadString(WireFieldName("ParamRealValue", "xsd:string"), text);
            o.fParamRealValue = TypedParameterValue(text);
            ApplyDisplayValue(o);
          }),
  };
  return fields;
}

const TWireFields<TVQZ_SearchItem>& TVQZ_SearchItem::Fields() {
  using C = TVQZ_SearchItem;
  static const TWireFields<C> fields{
      WireString(&C::fObjectClass, "ObjectClass"),
      WireStrings(&C::fParameters, "Parameters", "_StringList", true).NotCopied(),
      NamedParameters(&C::fTypedParameters, "TypedParameters"),
      NamedParameters(&C::fDynamicParameters, "DynamicParameters"),
  };
  return fields;
}

const TWireFields<TVQZ_SearchItemOptimized>& TVQZ_SearchItemOptimized::Fields() {
  // One hook handles all four elements, since reading decides the packing from plain and typed
  // parameters together.
  static const TWireFields<TVQZ_SearchItemOptimized> fields{
      WireHook<TVQZ_SearchItemOptimized>("TypedParameters", WriteOptimized, ReadOptimized)};
  return fields;
}

TVQZ_ParameterMetadata::TVQZ_ParameterMetadata() = default;
TVQZ_ParameterMetadata::~TVQZ_ParameterMetadata() = default;
TVQZ_TypedParameter::TVQZ_TypedParameter() = default;
TVQZ_TypedParameter::~TVQZ_TypedParameter() = default;
TVQZ_SearchItem::TVQZ_SearchItem() = default;
TVQZ_SearchItem::~TVQZ_SearchItem() = default;
TVQZ_SearchItemOptimized::TVQZ_SearchItemOptimized() = default;
TVQZ_SearchItemOptimized::~TVQZ_SearchItemOptimized() = default;

}  // namespace vault::proxy
