/*
 * Makes the .NET parameter-value converter and offers it to the vault proxy through a provider
 * function. Failure to create the object ends in null, while a wrong kind of object is left to
 * raise.
 */
#include "vault/model/ParameterValueConverter.h"

#include "platform/core/system/DebugOutput.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/host/DotNet.h"
#include "runtime/text/Format.h"

namespace quenor::vault {
namespace {

constexpr std::string_view AssemblyFile = "Quenor.Data.Dimensional.Edms.dll";
constexpr std::string_view EntryType = "Quenor.Data.Dimensional.Edms.Entry";

}  // namespace

// A host with .NET would invoke the entry's "CreateParameterValueConverterFactory" by name; the
// object made here is taken as the converter itself.
rt::ComPtr<rt::IInterface> CreateDotNetParameterValueConverter() {
  try {
    // The parts are joined without a separator, so the system path must end with one.
    return rt::CreateDotNetObject(rt::GetSystemPath() + std::string(AssemblyFile), EntryType);
  } catch (const std::exception& error) {
    win::OutputDebugString(rt::Format(
        "Exception on creation of DotNet Quenor.Data.Dimensional.Edms.ParameterValueConverter (%s): %s. ",
        {rt::ExtractFilePath(rt::GetModulePath()) + std::string(AssemblyFile), std::string(error.what())}));
    return nullptr;
  }
}

rt::ComPtr<::vault::proxy::IParameterValueConverter> AsParameterValueConverter(const rt::ComPtr<rt::IInterface>& Made) {
  return Made.Cast<::vault::proxy::IParameterValueConverter>();
}

// The cast runs outside the try block above, so its exception reaches the caller.
rt::ComPtr<::vault::proxy::IParameterValueConverter> GetParameterValueConverter() {
  return AsParameterValueConverter(CreateDotNetParameterValueConverter());
}

// Hands over the function itself, so no .NET object is created at this point.
void InstallParameterValueConverter() { ::vault::proxy::SetParameterValueConverterProvider(GetParameterValueConverter); }

}  // namespace quenor::vault
