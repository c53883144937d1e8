/*
 * Keeps an ordered list of name and value pairs and converts it to and from one line of text.
 * Parsing and the typed adders end in SetState_AddParameter, which trims the name and appends
 * without looking for duplicates. The typed readers look the name up through
 * GetState_ParameterByName, where the first match wins, and convert the stored text on each call.
 * GetParameterValue answers single lookups from one parsed list that all threads share under a
 * lock.
 */
#include "runtime/text/ParameterList.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberText.h"

namespace rt {

namespace {

bool OnlyBlanks(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

void TParameterList::SetState_FromString(std::string_view text, bool trimAll) {
  // Clearing frees the stored strings, so the text passed in must not view a name or value of this
  // same list.
  ClearAllParameters();
  bool readingValue = false;
  std::size_t start = 0;
  std::string_view name;
  // The loop runs one step past the end, where a made-up "|" closes the last pair: in "A=1|B=2"
  // the pair B is added at i = 7.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    bool atEnd = i == text.size();
    char c = atEnd ? '|' : text[i];
    // Only the first "=" of a segment splits it, so "Url=a=b" gives the name "Url" and the value
    // "a=b".
    if (c == '=' && !readingValue) {
      name = text.substr(start, i - start);
      readingValue = true;
      start = i + 1;
    } else if (c == '|') {
      if (readingValue) SetState_AddParameter(name, text.substr(start, i - start), trimAll);
      readingValue = false;
      start = i + 1;
    }
  }
}

void TParameterList::SetState(const char* text, bool trimAll) {
  SetState_FromString(text ? std::string_view(text) : std::string_view(), trimAll);
}

std::string TParameterList::GetState_ToString() const {
  std::string text;
  text.reserve(256);
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (i > 0) text += '|';
    text += FItems[i]->FName;
    text += '=';
    // The blank reads back as an empty value in both trim modes, so an empty value survives the
    // round trip.
    text += FItems[i]->FValue.empty() ? std::string(" ") : FItems[i]->FValue;
  }
  return text;
}

// The list keeps ownership of the result. Appending leaves the pointer valid, because the vector
// holds pointers to the items; removing the item or clearing the list ends it.
TParameter* TParameterList::GetState_ParameterByName(std::string_view name) const {
  std::string wanted = Trim(name);
  for (const auto& item : FItems)
    if (win::SameText(item->FName, wanted)) return item.get();
  return nullptr;
}

void TParameterList::SetState_AddParameter(std::string_view name, std::string_view value, bool trimAll) {
  std::string trimmedName = Trim(name);
  if (trimmedName.empty()) return;
  // The constructor would trim the value, so it gets an empty one and the value is set afterwards:
  // without trimAll, " x " keeps its blanks.
  auto parameter = std::make_unique<TParameter>(trimmedName, "");
  if (trimAll) parameter->FValue = Trim(value);
  else if (!OnlyBlanks(value)) parameter->FValue = std::string(value);
  FItems.push_back(std::move(parameter));
}

// An existing name with canReplace false leaves the list unchanged. Unlike SetState_AddParameter,
// the value is trimmed on either path, by SetValue or by the constructor.
void TParameterList::SetState_AddOrReplaceParameter(std::string_view name, std::string_view value, bool canReplace) {
  if (Trim(name).empty()) return;
  if (TParameter* existing = GetState_ParameterByName(name)) {
    if (canReplace) existing->SetValue(value);
    return;
  }
  FItems.push_back(std::make_unique<TParameter>(name, value));
}

void TParameterList::SetState_AddParameterAsString(std::string_view name, std::string_view value, bool trimAll) {
  // Without a NUL, find gives npos and substr keeps the whole value.
  SetState_AddParameter(name, value.substr(0, value.find('\0')), trimAll);
}

void TParameterList::SetState_AddParameterAsBoolean(std::string_view name, bool value) {
  SetState_AddParameter(name, value ? "True" : "False", true);
}

void TParameterList::SetState_AddParameterAsInteger(std::string_view name, std::int32_t value) {
  SetState_AddParameter(name, std::to_string(value), true);
}

void TParameterList::SetState_AddParameterAsInt64(std::string_view name, std::int64_t value) {
  SetState_AddParameter(name, std::to_string(value), true);
}

void TParameterList::SetState_AddParameterAsDouble(std::string_view name, double value) {
  SetState_AddParameter(name, FloatToStr(value), true);
}

bool TParameterList::SetState_RemoveByName(std::string_view name) {
  TParameter* found = GetState_ParameterByName(name);
  if (!found) return false;
  // Matching by address removes just the item that was found; a later duplicate of the name stays
  // and is what the next lookup returns.
  FItems.erase(std::find_if(FItems.begin(), FItems.end(), [found](const auto& item) { return item.get() == found; }));
  return true;
}

bool TParameterList::GetState_ParameterAsString(std::string_view name, std::string& value) const {
  TParameter* found = GetState_ParameterByName(name);
  value = found ? found->FValue : std::string();
  return found != nullptr;
}

bool TParameterList::GetState_ParameterAsLongInt(std::string_view name, std::int32_t& value) const {
  TParameter* found = GetState_ParameterByName(name);
  if (!found) return false;
  auto number = TryStrToInt(found->FValue);
  if (!number) return false;
  value = *number;
  return true;
}

bool TParameterList::GetState_ParameterAsInteger(std::string_view name, std::int32_t& value) const {
  return GetState_ParameterAsLongInt(name, value);
}

bool TParameterList::GetState_ParameterAsSmallInt(std::string_view name, std::int16_t& value) const {
  std::int32_t number = 0;
  if (!GetState_ParameterAsLongInt(name, number)) return false;
  // Numbers out of range wrap instead of failing: 70000 is stored as 4464, and 40000 as -25536.
  value = static_cast<std::int16_t>(number);
  return true;
}

bool TParameterList::GetState_ParameterAsWord(std::string_view name, std::uint16_t& value) const {
  std::int32_t number = 0;
  if (!GetState_ParameterAsLongInt(name, number)) return false;
  // The same wrapping applies here: -1 is stored as 65535.
  value = static_cast<std::uint16_t>(number);
  return true;
}

bool TParameterList::GetState_ParameterAsInt64(std::string_view name, std::int64_t& value) const {
  TParameter* found = GetState_ParameterByName(name);
  if (!found) return false;
  auto number = TryStrToInt64(found->FValue);
  if (!number) return false;
  value = *number;
  return true;
}

bool TParameterList::GetState_ParameterAsReal(std::string_view name, float& value) const {
  TParameter* found = GetState_ParameterByName(name);
  if (!found) return false;
  auto number = TryStrToFloat(found->FValue);
  if (!number) return false;
  value = static_cast<float>(*number);
  return true;
}

bool TParameterList::GetState_ParameterAsDouble(std::string_view name, double& value) const {
  TParameter* found = GetState_ParameterByName(name);
  if (!found) return false;
  // Unlike GetState_ParameterAsReal, which returns false for text that is no number, this raises;
  // value then keeps its old content.
  value = StrToFloat(found->FValue);
  return true;
}

bool TParameterList::GetState_ParameterAsBoolean(std::string_view name, bool& value) const {
  TParameter* found = GetState_ParameterByName(name);
  if (!found) return false;
  // Any other text, "1" or "Yes" for example, gives false in value while the method still returns
  // true.
  value = win::SameText(Trim(found->FValue), "True");
  return true;
}

bool TParameterList::GetState_ParameterAsWordBool(std::string_view name, std::int16_t& value) const {
  bool flag = false;
  if (!GetState_ParameterAsBoolean(name, flag)) return false;
  value = flag ? -1 : 0;
  return true;
}

bool GetParameterValue(std::string_view params, std::string_view name, std::string& value) {
  // This clears the result before params and name are read, so neither may view value.
  value.clear();
  if (params.empty()) return false;
  // One parsed copy of the last text, shared by every thread, hence the lock.
  static std::mutex lock;
  static std::string cachedText;
  static bool cached = false;
  static TParameterList list;
  // The lock is held through the lookup as well, since another thread could otherwise reparse the
  // list while the value is being copied out of it.
  std::lock_guard guard(lock);
  // Repeated questions about the same text skip the parsing; a different text replaces the cached
  // one.
  if (!cached || params != cachedText) {
    cachedText = std::string(params);
    list.SetState_FromString(cachedText, true);
    cached = true;
  }
  return list.GetState_ParameterAsString(name, value);
}

bool GetParameterValueFromPChar(const char* params, std::string_view name, std::string& value) {
  return GetParameterValue(params ? std::string_view(params) : std::string_view(), name, value);
}

}  // namespace rt
