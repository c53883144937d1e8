#pragma once
// Named text values that travel as one line: pairs of a name, "=" and a value, separated by "|"
// ("AppRegistryUrl=https://...|Timeout=30"). Names are trimmed and compared without regard to ASCII
// case; a name may appear twice, and lookups take the first. Values cannot contain "|".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/Trim.h"

namespace rt {

class TParameter {
 public:
  TParameter(std::string_view name, std::string_view value) : FName(Trim(name)), FValue(Trim(value)) {}
  const std::string& Name() const { return FName; }
  const std::string& Value() const { return FValue; }
  void SetName(std::string_view name) { FName = Trim(name); }
  void SetValue(std::string_view value) { FValue = Trim(value); }

 private:
  friend class TParameterList;
  std::string FName;
  std::string FValue;
};

class TParameterList {
 public:
  // Clears the list and reads the text; with trimAll the values are trimmed too, otherwise only a value
  // of blanks alone becomes empty. A segment without "=" or with an empty name adds nothing.
  void SetState_FromString(std::string_view text, bool trimAll);
  // The same on a NUL-terminated text.
  void SetState(const char* text, bool trimAll);
  // Pairs joined by "|"; an empty value is written as one blank.
  std::string GetState_ToString() const;

  TParameter* GetState_ParameterByName(std::string_view name) const;
  // Always appends; an empty name adds nothing.
  void SetState_AddParameter(std::string_view name, std::string_view value, bool trimAll);
  void SetState_AddOrReplaceParameter(std::string_view name, std::string_view value, bool canReplace);
  // The value cut at its first NUL character.
  void SetState_AddParameterAsString(std::string_view name, std::string_view value, bool trimAll);
  void SetState_AddParameterAsBoolean(std::string_view name, bool value);
  void SetState_AddParameterAsInteger(std::string_view name, std::int32_t value);
  void SetState_AddParameterAsInt64(std::string_view name, std::int64_t value);
  // Up to 15 significant digits, "." as the decimal separator.
  void SetState_AddParameterAsDouble(std::string_view name, double value);
  bool SetState_RemoveByName(std::string_view name);
  void ClearAllParameters() { FItems.clear(); }

  // False (and an empty value) when absent.
  bool GetState_ParameterAsString(std::string_view name, std::string& value) const;
  // False, the value untouched, when absent or not an integer ("12", "-3", "$1F", "0x1F").
  bool GetState_ParameterAsLongInt(std::string_view name, std::int32_t& value) const;
  bool GetState_ParameterAsInteger(std::string_view name, std::int32_t& value) const;
  // The low 16 bits of the integer.
  bool GetState_ParameterAsSmallInt(std::string_view name, std::int16_t& value) const;
  bool GetState_ParameterAsWord(std::string_view name, std::uint16_t& value) const;
  bool GetState_ParameterAsInt64(std::string_view name, std::int64_t& value) const;
  bool GetState_ParameterAsReal(std::string_view name, float& value) const;
  // A present value that is not a number raises EConvertError.
  bool GetState_ParameterAsDouble(std::string_view name, double& value) const;
  // value = the trimmed value equals "True" ignoring case; the result says only whether it exists.
  bool GetState_ParameterAsBoolean(std::string_view name, bool& value) const;
  // As GetState_ParameterAsBoolean, stored as -1 (true) or 0.
  bool GetState_ParameterAsWordBool(std::string_view name, std::int16_t& value) const;

  std::size_t Count() const { return FItems.size(); }
  const TParameter& Items(std::size_t index) const { return *FItems.at(index); }

 private:
  std::vector<std::unique_ptr<TParameter>> FItems;
};

// The value of one name in a parameter text (values trimmed), through one process-wide parsed copy of
// the last text asked about; false and an empty value when the text is empty or the name is absent.
bool GetParameterValue(std::string_view params, std::string_view name, std::string& value);
bool GetParameterValueFromPChar(const char* params, std::string_view name, std::string& value);

}  // namespace rt
