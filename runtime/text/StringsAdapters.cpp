/*
 * Offers string lists through methods that return an HRESULT and hand results back by reference,
 * turning exceptions from list access into E_UNEXPECTED. TStringsAdapter forwards to a TStrings,
 * while TWideStringsAdapter works on its own FList.
 */
#include "runtime/text/StringsAdapters.h"

#include <algorithm>

#include "platform/core/text/TStringList.h"

namespace rt {

namespace {

// Runs the body; an exception inside becomes E_UNEXPECTED.
template <class Body>
HRESULT Guarded(Body body) {
  try {
    body();
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace

// A given list stays the caller's and must outlive the adapter; null makes the adapter create and
// own an empty one. FStrings is initialised from FOwnedStrings, so FOwnedStrings must be declared
// before it in the class.
TStringsAdapter::TStringsAdapter(win::TStrings* strings)
    : FOwnedStrings(strings ? nullptr : std::make_unique<win::TStringList>()),
      FStrings(strings ? strings : FOwnedStrings.get()) {}

TStringsAdapter::~TStringsAdapter() = default;

HRESULT TStringsAdapter::GetCount(int& count) {
  return Guarded([&] { count = FStrings->Count(); });
}

HRESULT TStringsAdapter::GetItem(int index, std::string& item) {
  item.clear();
  return Guarded([&] { item = FStrings->Get(index); });
}

HRESULT TStringsAdapter::IndexOf(std::string_view s, int& index) {
  return Guarded([&] { index = FStrings->IndexOf(s); });
}

HRESULT TStringsAdapter::Add(std::string_view s, int& index) {
  return Guarded([&] { index = FStrings->Add(s); });
}

HRESULT TWideStringsAdapter::GetCount(int& count) {
  count = static_cast<int>(FList.size());
  return S_OK;
}

HRESULT TWideStringsAdapter::GetItem(int index, std::string& item) {
  item.clear();
  // A negative index is mapped to the size, which at() rejects by throwing, so it fails like an
  // index past the end.
  return Guarded([&] { item = FList.at(static_cast<std::size_t>(index < 0 ? FList.size() : index)); });
}

HRESULT TWideStringsAdapter::Add(std::string_view s) {
  return Guarded([&] { FList.emplace_back(s); });
}

HRESULT TWideStringsAdapter::Contains(std::string_view s, bool& contains) {
  contains = std::find(FList.begin(), FList.end(), s) != FList.end();
  return S_OK;
}

// Removes the first exact match only; an absent text gives index -1 and still S_OK.
HRESULT TWideStringsAdapter::Remove(std::string_view s, int& index) {
  auto found = std::find(FList.begin(), FList.end(), s);
  index = found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
  if (found != FList.end()) FList.erase(found);
  return S_OK;
}

HRESULT TWideStringsAdapter::Clear() {
  FList.clear();
  return S_OK;
}

}  // namespace rt
