#pragma once
// A set of enumeration values kept as a bit mask (bit n = the value with ordinal n), as the class
// library's sets are.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace rt {

template <class E, class Bits = std::uint32_t>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> values) {
    for (auto value : values) mask_ = static_cast<Bits>(mask_ | Bit(value));
  }
  static constexpr EnumSet FromMask(Bits mask) {
    EnumSet set;
    set.mask_ = mask;
    return set;
  }
  constexpr Bits Mask() const { return mask_; }
  constexpr bool Contains(E value) const { return (mask_ & Bit(value)) != 0; }
  constexpr bool Empty() const { return mask_ == 0; }
  constexpr void Include(E value) { mask_ = static_cast<Bits>(mask_ | Bit(value)); }
  friend constexpr EnumSet operator&(EnumSet a, EnumSet b) { return FromMask(static_cast<Bits>(a.mask_ & b.mask_)); }
  friend constexpr EnumSet operator|(EnumSet a, EnumSet b) { return FromMask(static_cast<Bits>(a.mask_ | b.mask_)); }
  friend constexpr bool operator==(EnumSet a, EnumSet b) = default;
  // The members in ordinal order.
  std::vector<E> Members() const {
    std::vector<E> members;
    for (unsigned bit = 0; bit < sizeof(Bits) * 8; ++bit)
      if (mask_ & (Bits{1} << bit)) members.push_back(static_cast<E>(bit));
    return members;
  }

 private:
  static constexpr Bits Bit(E value) { return static_cast<Bits>(Bits{1} << static_cast<unsigned>(value)); }
  Bits mask_ = 0;
};

}  // namespace rt
