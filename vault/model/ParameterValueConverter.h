#pragma once
// The product's parameter-value converter, made by its dimensional-units .NET assembly where that is
// installed. Without a .NET host (always here) there is none: callers keep the server's display text.
#include "vault/proxy/ParameterValue.h"

namespace quenor::vault {

// The entry object of the assembly in the product's System folder; null (and one debugger-output line)
// when it cannot be made.
rt::ComPtr<rt::IInterface> CreateDotNetParameterValueConverter();
// A new converter on every call; null when none could be made. An object that is no converter raises.
rt::ComPtr<::vault::proxy::IParameterValueConverter> GetParameterValueConverter();
// The made object as a converter: null stays null, an object without the interface raises EIntfCastError.
rt::ComPtr<::vault::proxy::IParameterValueConverter> AsParameterValueConverter(const rt::ComPtr<rt::IInterface>& Made);
// Makes GetParameterValueConverter the vault proxy's converter provider.
void InstallParameterValueConverter();

}  // namespace quenor::vault
