/*
 * Stores a set as one 64-bit word in which bit n stands for the enumerator with value n, so union,
 * difference and intersection are single bit operations.
 */
#pragma once
// The class library's sets over an enumeration: [akLeft, akTop], Include, Exclude, membership, union,
// difference and intersection. Enumerations have at most 64 members.
#include <cstdint>
#include <initializer_list>

namespace vcl {

template <class E>
class TSet {
 public:
  using TMember = E;

  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E member : members) bits_ |= Bit(member);
  }

  constexpr bool Contains(E member) const { return (bits_ & Bit(member)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TSet& Include(E member) {
    bits_ |= Bit(member);
    return *this;
  }
  constexpr TSet& Exclude(E member) {
    bits_ &= ~Bit(member);
    return *this;
  }
  constexpr std::uint64_t Bits() const { return bits_; }
  // Takes the word unchecked: bits that match no enumerator stay and count in Empty and ==.
  static constexpr TSet FromBits(std::uint64_t bits) {
    TSet set;
    set.bits_ = bits;
    return set;
  }

  friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.bits_ | b.bits_); }
  // Bits 3 (members 0 and 1) minus bits 6 (members 1 and 2) leave 1, member 0.
  friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.bits_ & ~b.bits_); }
  friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.bits_ & b.bits_); }
  friend constexpr bool operator==(TSet a, TSet b) = default;

 private:
  // The one is widened before the shift, since member 40 would not fit an int.
  static constexpr std::uint64_t Bit(E member) { return std::uint64_t{1} << static_cast<unsigned>(member); }

  std::uint64_t bits_ = 0;
};

}  // namespace vcl
