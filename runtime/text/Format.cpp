/*
 * Builds text from a format string in the style of Delphi's Format and a list of typed arguments.
 * Format walks the string once, reads each specifier's index, alignment, width and precision into
 * a Spec, and lets FormatOne produce the text, which it then pads. Arguments are taken through a
 * single cursor that "*" also advances, so the order of reading matters. Wrong specifiers,
 * unsuitable argument kinds and missing arguments end in EConvertError, and no partial text is
 * returned.
 */
#include "runtime/text/Format.h"

#include "platform/core/text/FloatText.h"
#include "runtime/diagnostics/Exception.h"

namespace rt {

FormatArg& FormatArg::operator=(const FormatArg& other) {
  kind_ = other.kind_;
  signed_ = other.signed_;
  unsigned_ = other.unsigned_;
  float_ = other.float_;
  pointer_ = other.pointer_;
  bits_ = other.bits_;
  char_ = other.char_;
  // A single character points into its own object, so the copy points into the copy.
  text_ = other.text_.data() == &other.char_ ? std::string_view(&char_, 1) : other.text_;
  return *this;
}

namespace {

// A width or precision of -1 means that none was given.
struct Spec {
  bool left = false;
  int width = -1;
  int precision = -1;
  char type = 0;
};

[[noreturn]] void InvalidFormat(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

[[noreturn]] void MissingArgument(std::string_view format) {
  throw EConvertError("No argument for format '" + std::string(format) + "'");
}

std::string Digits(std::uint64_t value, bool hex) {
  // The loop below would give an empty text for zero.
  if (value == 0) return "0";
  std::string text;
  while (value) {
    int digit = static_cast<int>(value % (hex ? 16 : 10));
    text.insert(text.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10));
    value /= hex ? 16 : 10;
  }
  return text;
}

// Gives the bit pattern of a negative number at the argument's own size: -1 becomes FFFFFFFF in
// hexadecimal for a 32-bit argument and sixteen F digits for a 64-bit one.
std::uint64_t TwosComplement(const FormatArg& arg) {
  auto value = static_cast<std::uint64_t>(arg.AsSigned());
  return arg.Bits() == 64 ? value : value & 0xFFFFFFFFull;
}

// The precision is a minimum number of digits: "7" with 3 gives "007", while "12345" with 3 stays
// whole.
std::string PadDigits(std::string digits, int precision) {
  if (precision > 0 && static_cast<int>(digits.size()) < precision)
    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
  return digits;
}

std::string FormatInteger(const FormatArg& arg, const Spec& specifier, std::string_view format) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  switch (arg.kind()) {
    case FormatArg::Kind::Signed:
      if (specifier.type == 'd' && arg.AsSigned() < 0) {
        negative = true;
        // Subtracting in unsigned arithmetic also works for the smallest 64-bit number, whose
        // negation would overflow as a signed value.
        magnitude = 0 - static_cast<std::uint64_t>(arg.AsSigned());
      } else {
        magnitude = TwosComplement(arg);
      }
      break;
    case FormatArg::Kind::Unsigned: magnitude = arg.AsUnsigned(); break;
    default: InvalidFormat(format);
  }
  // Zeros are added before the sign, so -5 with precision 3 gives "-005".
  std::string text = PadDigits(Digits(magnitude, specifier.type == 'x'), specifier.precision);
  return negative ? "-" + text : text;
}

// Integers are accepted for the floating-point types too; text and pointers are refused.
double FloatOf(const FormatArg& arg, std::string_view format) {
  switch (arg.kind()) {
    case FormatArg::Kind::Float: return arg.AsFloat();
    case FormatArg::Kind::Signed: return static_cast<double>(arg.AsSigned());
    case FormatArg::Kind::Unsigned: return static_cast<double>(arg.AsUnsigned());
    default: InvalidFormat(format);
  }
}

// Only the digits between the sign and the point are grouped: "-1234567.89" gives "-1,234,567.89".
// The text must not be empty, as its first character is read.
std::string WithThousands(const std::string& fixed) {
  auto start = fixed[0] == '-' ? 1u : 0u;
  auto point = fixed.find('.');
  auto end = point == std::string::npos ? fixed.size() : point;
  std::string integral = fixed.substr(start, end - start);
  std::string grouped;
  for (std::size_t i = 0; i < integral.size(); ++i) {
    // A comma goes before a digit when the number of digits left, this one included, is a multiple
    // of three; i > 0 prevents a leading comma.
    if (i > 0 && (integral.size() - i) % 3 == 0) grouped += ',';
    grouped += integral[i];
  }
  return fixed.substr(0, start) + grouped + fixed.substr(end);
}

std::string FormatOne(const FormatArg& arg, const Spec& specifier, std::string_view format) {
  switch (specifier.type) {
    case 'd':
    case 'u':
    case 'x': return FormatInteger(arg, specifier, format);
    case 'e': return win::FloatToTextExponent(FloatOf(arg, format), specifier.precision, 3);
    case 'g': return win::FloatToTextGeneral(FloatOf(arg, format), specifier.precision);
    case 'f':
    case 'n': {
      std::string fixed = win::FloatToTextFixed(FloatOf(arg, format), specifier.precision < 0 ? 2 : specifier.precision);
      return specifier.type == 'n' ? WithThousands(fixed) : fixed;
    }
    case 'p': {
      if (arg.kind() != FormatArg::Kind::Pointer) InvalidFormat(format);
      std::string digits = Digits(reinterpret_cast<std::uintptr_t>(arg.AsPointer()), true);
      // Pointers are padded to their full size, 16 digits in a 64-bit process.
      return PadDigits(digits, static_cast<int>(sizeof(void*) * 2));
    }
    case 's': {
      if (arg.kind() != FormatArg::Kind::Text) InvalidFormat(format);
      std::string_view text = arg.AsText();
      // For text the precision is a maximum, counted in bytes: "abcdef" with 3 gives "abc".
      if (specifier.precision >= 0 && static_cast<std::size_t>(specifier.precision) < text.size())
        text = text.substr(0, static_cast<std::size_t>(specifier.precision));
      return std::string(text);
    }
    default: InvalidFormat(format);
  }
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  const FormatArg* argv = args.begin();
  const std::size_t argc = args.size();
  // Index of the argument that the next specifier or "*" takes.
  std::size_t next = 0;
  auto take = [&]() -> const FormatArg& {
    if (next >= argc) MissingArgument(format);
    return argv[next++];
  };
  // Reads a number at i and moves i past it, or returns -1 without moving when there is none. A
  // "*" takes the number from the next argument, which must be an integer.
  auto number = [&](std::size_t& i) -> int {
    if (i < format.size() && format[i] == '*') {
      ++i;
      const FormatArg& arg = take();
      if (arg.kind() == FormatArg::Kind::Signed) return static_cast<int>(arg.AsSigned());
      if (arg.kind() == FormatArg::Kind::Unsigned) return static_cast<int>(arg.AsUnsigned());
      InvalidFormat(format);
    }
    if (i >= format.size() || format[i] < '0' || format[i] > '9') return -1;
    int value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      value = value * 10 + (format[i] - '0');
      // Tested after each digit, so the value cannot overflow an int however many digits follow.
      if (value > 1000000) InvalidFormat(format);
      ++i;
    }
    return value;
  };

  std::string out;
  out.reserve(format.size() + 16 * argc);
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (++i >= format.size()) InvalidFormat(format);
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    Spec specifier;
    // Whether this number is an argument index or the width shows only at the next character: in
    // "%1:5d" the 1 is an index, in "%5d" the 5 is the width.
    int first = number(i);
    if (i < format.size() && format[i] == ':') {
      if (first < 0 || static_cast<std::size_t>(first) >= argc) MissingArgument(format);
      // Later specifiers go on from here: "%1:s %s" takes arguments 1 and 2, counted from 0.
      next = static_cast<std::size_t>(first);
      ++i;
      first = -1;
    }
    if (first < 0) {
      if (i < format.size() && format[i] == '-') {
        specifier.left = true;
        ++i;
      }
      first = number(i);
    }
    specifier.width = first;
    if (i < format.size() && format[i] == '.') {
      ++i;
      specifier.precision = number(i);
      // A point without digits means precision 0, so "%.f" shows no decimals.
      if (specifier.precision < 0) specifier.precision = 0;
    }
    if (i >= format.size()) InvalidFormat(format);
    char type = format[i];
    specifier.type = type >= 'A' && type <= 'Z' ? static_cast<char>(type - 'A' + 'a') : type;
    // The value is taken after any "*", so "%*d" expects the width first and the number second.
    std::string text = FormatOne(take(), specifier, format);
    // The width only pads and never cuts: "42" with width 5 gets three spaces, on the right if "-"
    // was given, else on the left.
    if (specifier.width > 0 && static_cast<int>(text.size()) < specifier.width) {
      std::string pad(static_cast<std::size_t>(specifier.width) - text.size(), ' ');
      text = specifier.left ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

std::string FloatToStr(double value) { return win::FloatToTextGeneral(value); }

}  // namespace rt
