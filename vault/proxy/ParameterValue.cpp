/*
 * Encodes parameter names character by character and picks the text shown for a real value. The
 * converter comes from one process-wide provider, which is asked anew for each display value; each
 * obstacle on the way falls back to the text the caller supplied.
 */
#include "vault/proxy/ParameterValue.h"

#include <cmath>
#include <cstdio>

namespace vault::proxy {
namespace {

// A static inside the function is built on first use, so installing a provider works even during
// another unit's static initialization.
std::function<rt::ComPtr<IParameterValueConverter>()>& Provider() {
  static std::function<rt::ComPtr<IParameterValueConverter>()> provider;
  return provider;
}

bool IsEncoded(unsigned char c) {
  return (c >= ' ' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

}  // namespace

std::string EncodeParameterName(std::string_view Name) {
  std::string encoded;
  for (const char c : Name) {
    if (IsEncoded(static_cast<unsigned char>(c))) {
      // Room for "_", two digits and the terminating zero.
      char code[4];
      std::snprintf(code, sizeof code, "_%02X", static_cast<unsigned char>(c));
      encoded += code;
    } else {
      encoded += c;
    }
  }
  for (std::size_t at; (at = encoded.find("\r\n")) != std::string::npos;) encoded.erase(at, 2);
  return encoded;
}

rt::ComPtr<IParameterValueConverter> GetParameterValueConverter() {
  const auto& provider = Provider();
  return provider ? provider() : nullptr;
}

void SetParameterValueConverterProvider(std::function<rt::ComPtr<IParameterValueConverter>()> NewProvider) {
  Provider() = std::move(NewProvider);
}

std::string ParameterDisplayValue(std::string_view ParameterTypeGUID, std::string_view ValueText, double Value) {
  // NaN marks a missing number, so no converter is asked.
  if (std::isnan(Value)) return std::string(ValueText);
  const auto converter = GetParameterValueConverter();
  if (!converter) return std::string(ValueText);
  std::string display;
  if (converter->GetDisplayValue(Value, ParameterTypeGUID, display) && !display.empty()) return display;
  return std::string(ValueText);
}

}  // namespace vault::proxy
