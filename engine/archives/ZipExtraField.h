#pragma once
// The extra field of a ZIP entry as a collection of records (ID, size, data), kept in their order.
#include <cstdint>
#include <vector>

namespace quenor::engine {

using TBytes = std::vector<std::uint8_t>;

class TExtraFieldParameter {
 public:
  TExtraFieldParameter(std::uint16_t aID, TBytes aData, std::uint16_t aDataSize)
      : ID(aID), Data(std::move(aData)), DataSize(aDataSize) {}

  std::uint16_t ID;
  TBytes Data;
  std::uint16_t DataSize;
};

class TExtraFieldParameterCollection {
 public:
  // A copy of the record's data; empty when there is none.
  TBytes GetParameter(std::uint16_t ID) const;
  const TExtraFieldParameter* Find(std::uint16_t ID) const;
  // Each replaces a record with the same ID.
  void SetParameter(TExtraFieldParameter Item);
  void SetParameter(std::uint16_t ID, const TBytes& Data);
  void SetParameter(std::uint16_t ID, const TBytes& Data, std::uint16_t DataSize);

  // Every record as ID, size and data, one after the other.
  TBytes GetRawExtraField() const;
  // Replaces the collection with the records of raw; a record whose size runs past the end is dropped,
  // and a later record with an ID already seen replaces the earlier one.
  void SetRawExtraField(const TBytes& Raw);

 private:
  std::vector<TExtraFieldParameter> FParameters;
};

}  // namespace quenor::engine
