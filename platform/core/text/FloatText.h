#pragma once
// The class library's floating-point text forms, written the same whatever the C locale says: the GUI
// application object switches LC_NUMERIC to the user's, and printf would then write "45000,5". The
// decimal separator is chosen by the caller. Non-finite values are "NAN", "INF" and "-INF" in every form.
#include <string>

namespace win {

// Up to precision significant digits (1 to 15; anything else means 15), no trailing zeros, scientific
// from 10^precision up and below 10^-4: "0.5", "100", "1E20", "1.5E-7". Zero of either sign is "0".
std::string FloatToTextGeneral(double value, int precision = 15, char decimalSeparator = '.');
// decimals digits after the separator; a value that rounds to zero has no sign ("0.00", not "-0.00").
std::string FloatToTextFixed(double value, int decimals, char decimalSeparator = '.');
// "-d.dddE+ddd": precision counts every digit (1 to 18; below 1 means 15, above 18 means 18), the
// exponent has its sign and at least exponentDigits digits.
std::string FloatToTextExponent(double value, int precision, int exponentDigits, char decimalSeparator = '.');

}  // namespace win
