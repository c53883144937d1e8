#pragma once
// A set of the values of a small enumeration, as the class library's sets are.
#include <cstdint>
#include <initializer_list>

namespace ws {

template <class E>
class EnumSet {
 public:
  EnumSet() = default;
  EnumSet(std::initializer_list<E> values) {
    for (auto value : values) bits_ |= Bit(value);
  }
  bool Contains(E value) const { return (bits_ & Bit(value)) != 0; }
  friend bool operator==(const EnumSet&, const EnumSet&) = default;

 private:
  static std::uint32_t Bit(E value) { return std::uint32_t{1} << static_cast<unsigned>(value); }
  std::uint32_t bits_ = 0;
};

}  // namespace ws
