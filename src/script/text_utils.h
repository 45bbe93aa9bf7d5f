#pragma once
// Byte-string helpers: blanks, letter case, numbers as text.
//
// Letter case follows code page 1251 (the games' code page): Latin a-z plus the Cyrillic
// letters, so "LOCALE" case mapping is fixed and does not depend on the host. Numbers use
// "." as the decimal separator.

#include <string>
#include <string_view>

namespace oxa {

bool IsBlank(unsigned char c);  // TAB, LF, CR, space
std::string TrimBlanks(std::string_view s);
// Trims every byte with a code from 0 to 32.
std::string TrimControl(std::string_view s, bool left, bool right);

// Locale letter case: a-z and the code page 1251 letters. Names fold only
// a-z, with platform/ascii_case.h.
std::string UpperLocale(std::string_view s);
std::string LowerLocale(std::string_view s);

// Reads a whole text as a decimal number: optional blanks around, optional sign, digits
// with an optional "." fraction and an optional exponent. False for anything else.
bool ParseDecimal(std::string_view text, double& out);

// Shortest general form with at most 15 significant digits ("1.5", "1E20", "1E-5").
std::string FloatToText(double d);

// Signed decimal digits.
std::string IntToText(long long v);

}  // namespace oxa
