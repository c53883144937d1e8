/*
 * Keeps the records of a ZIP extra field in a vector with at most one record per ID, and turns
 * them into raw bytes and back. The overloads that set a record end in the one that replaces or
 * appends, and parsing goes through it too, so a repeated ID does not make a second record.
 */
#include "engine/archives/ZipExtraField.h"

#include <algorithm>

namespace quenor::engine {

const TExtraFieldParameter* TExtraFieldParameterCollection::Find(std::uint16_t ID) const {
  auto it = std::find_if(FParameters.begin(), FParameters.end(), [&](const auto& item) { return item.ID == ID; });
  // The pointer leads into the vector, so it holds only until the collection is next changed.
  return it == FParameters.end() ? nullptr : &*it;
}

TBytes TExtraFieldParameterCollection::GetParameter(std::uint16_t ID) const {
  const auto* item = Find(ID);
  return item ? item->Data : TBytes();
}

void TExtraFieldParameterCollection::SetParameter(TExtraFieldParameter Item) {
  auto it = std::find_if(FParameters.begin(), FParameters.end(), [&](const auto& p) { return p.ID == Item.ID; });
  if (it != FParameters.end())
    *it = std::move(Item);
  else
    FParameters.push_back(std::move(Item));
}

void TExtraFieldParameterCollection::SetParameter(std::uint16_t ID, const TBytes& Data) {
  SetParameter(ID, Data, static_cast<std::uint16_t>(Data.size()));
}

void TExtraFieldParameterCollection::SetParameter(std::uint16_t ID, const TBytes& Data, std::uint16_t DataSize) {
  SetParameter(TExtraFieldParameter(ID, Data, DataSize));
}

TBytes TExtraFieldParameterCollection::GetRawExtraField() const {
  TBytes raw;
  for (const auto& item : FParameters) {
    raw.push_back(static_cast<std::uint8_t>(item.ID));
    raw.push_back(static_cast<std::uint8_t>(item.ID >> 8));
    raw.push_back(static_cast<std::uint8_t>(item.DataSize));
    raw.push_back(static_cast<std::uint8_t>(item.DataSize >> 8));
    raw.insert(raw.end(), item.Data.begin(), item.Data.begin() + std::min<std::size_t>(item.DataSize, item.Data.size()));
  }
  return raw;
}

void TExtraFieldParameterCollection::SetRawExtraField(const TBytes& Raw) {
  FParameters.clear();
  std::size_t pos = 0;
  while (Raw.size() >= 4 && pos + 4 <= Raw.size()) {
    auto id = static_cast<std::uint16_t>(Raw[pos] | Raw[pos + 1] << 8);
    auto size = static_cast<std::uint16_t>(Raw[pos + 2] | Raw[pos + 3] << 8);
    pos += 4;
    // Bytes 01 00 05 00 and two more give ID 1 and size 5: 4 + 5 passes the end at 6, so parsing
    // stops and keeps the records read before.
    if (pos + size > Raw.size()) break;
    SetParameter(id, TBytes(Raw.begin() + static_cast<std::ptrdiff_t>(pos),
                            Raw.begin() + static_cast<std::ptrdiff_t>(pos + size)), size);
    pos += size;
  }
}

}  // namespace quenor::engine
