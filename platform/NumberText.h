#pragma once

#include <string>
#include <string_view>

namespace ts {

// Numbers to and from text without the C library's printf and strtod, whose long-double
// code the web build would otherwise carry.

// A whole string in JSON's number form (-12, 0.5, 1e-05) to the double it denotes. Exact
// for up to 15 significant digits with a decimal exponent within 22, otherwise within a few
// units in the last place. False for anything else, and for a magnitude beyond a double's.
bool ParseNumber(std::string_view text, double& out);

// A whole string of decimal digits, with an optional sign, to the 32-bit integer it
// denotes; false for anything else and for a value beyond 32 bits. One reader for every
// integer the game takes as text, where std::stol would bring strtol and an exception.
bool ParseInt(std::string_view text, int& out);

// The shortest text that ParseNumber reads back as exactly `value`; "nan", "inf" and
// "-inf" for values JSON cannot write.
std::string FormatFloat(float value);

// `value` to at most `digits` significant digits, trailing zeros dropped, as printf's %g
// would write it but in JSON's number form. The digits are exact up to 15 of them.
std::string FormatNumber(double value, int digits);

}  // namespace ts
