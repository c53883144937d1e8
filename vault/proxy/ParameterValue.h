#pragma once
// Parameter names and values as the vault sends them: names encoded for use as element names, and the
// display text of a real-valued parameter, which a converter installed later may give.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/host/Interfaces.h"

namespace vault::proxy {

// Every character from " " to "/", ":" to "@", "[" to "`" and "{" to "~" becomes "_" and its code in two
// upper-case hexadecimal digits; every CR LF pair is dropped.
std::string EncodeParameterName(std::string_view Name);

class IParameterValueConverter : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{0093659A-FFD4-4443-B5DB-B5E2235CC37E}");
  // The display text of Value in the parameter type ParameterTypeGUID; false when it has none.
  virtual bool GetDisplayValue(double Value, std::string_view ParameterTypeGUID, std::string& DisplayValue) = 0;

 protected:
  ~IParameterValueConverter() = default;
};

// A new converter on every call, or none. Until a provider is installed there is none.
rt::ComPtr<IParameterValueConverter> GetParameterValueConverter();
// Installs the provider GetParameterValueConverter asks (empty: none again). Called at start-up,
// before vault calls run.
void SetParameterValueConverterProvider(std::function<rt::ComPtr<IParameterValueConverter>()> Provider);

// The text to show for a real-valued parameter: the converter's text for Value when there is a number
// and a converter that gives a non-empty text; ValueText otherwise.
std::string ParameterDisplayValue(std::string_view ParameterTypeGUID, std::string_view ValueText, double Value);

}  // namespace vault::proxy
