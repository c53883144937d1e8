/*
 * Carries one form-file value as a tagged record: kind tells which field holds the value, and the
 * factory functions leave the other fields zero or empty. Sets and lists nest further values in
 * items.
 */
#pragma once
// A property value as a form file writes it.
#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

struct TValue {
  enum class Kind { Integer, Float, String, Identifier, Set, List };

  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;            // String and Identifier
  std::vector<TValue> items;  // Set (identifiers) and List

  static TValue Integer(std::int64_t value) { return {Kind::Integer, value, 0, {}, {}}; }
  static TValue Float(double value) { return {Kind::Float, 0, value, {}, {}}; }
  static TValue String(std::string value) { return {Kind::String, 0, 0, std::move(value), {}}; }
  static TValue Identifier(std::string name) { return {Kind::Identifier, 0, 0, std::move(name), {}}; }
  static TValue Set(std::vector<TValue> members) { return {Kind::Set, 0, 0, {}, std::move(members)}; }
  static TValue List(std::vector<TValue> items) { return {Kind::List, 0, 0, {}, std::move(items)}; }

  // Compares all fields, kind included, so Integer(1) and Float(1) differ, and a stray value in an
  // unused field makes two values unequal.
  friend bool operator==(const TValue&, const TValue&) = default;
};

}  // namespace vcl
