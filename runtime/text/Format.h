#pragma once
// The class library's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with the types d, u, x,
// e, f, g, n, p and s ("*" takes a number from the arguments). Arguments are typed, so a text given for
// a number, or too few arguments, raise EConvertError instead of misreading memory.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rt {

class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Text, Pointer };

  template <std::signed_integral T>
  FormatArg(T value) : kind_(Kind::Signed), signed_(value), bits_(sizeof(T) > 4 ? 64 : 32) {}
  template <std::unsigned_integral T>
  FormatArg(T value) : kind_(Kind::Unsigned), unsigned_(value), bits_(sizeof(T) > 4 ? 64 : 32) {}
  FormatArg(bool) = delete;
  FormatArg(char c) : kind_(Kind::Text), text_(&char_, 1), char_(c) {}
  FormatArg(double value) : kind_(Kind::Float), float_(value) {}
  FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const void* pointer) : kind_(Kind::Pointer), pointer_(pointer) {}

  FormatArg(const FormatArg& other) { *this = other; }
  FormatArg& operator=(const FormatArg& other);

  Kind kind() const { return kind_; }
  std::int64_t AsSigned() const { return signed_; }
  std::uint64_t AsUnsigned() const { return unsigned_; }
  double AsFloat() const { return float_; }
  std::string_view AsText() const { return text_; }
  const void* AsPointer() const { return pointer_; }
  int Bits() const { return bits_; }

 private:
  Kind kind_ = Kind::Signed;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  double float_ = 0;
  std::string_view text_;
  const void* pointer_ = nullptr;
  int bits_ = 32;
  char char_ = 0;
};

std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// The shortest general form with up to 15 significant digits and "." as the decimal separator
// ("1.5", "100", "1E20", "1.5E-7").
std::string FloatToStr(double value);

}  // namespace rt
