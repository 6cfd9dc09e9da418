#pragma once
#include <charconv>
#include <string>
#include <type_traits>

namespace rt {

// Floating-point numbers to and from text, the same with every standard library we build with.

// std::from_chars for every arithmetic type: integers go to the standard library's, floating-point numbers
// are read here because not every standard library we build with has them (the browser's does not).
// Decimal in the fixed or scientific form, an optional leading minus, "inf" and "nan" as from_chars reads
// them; no leading space or plus. A number too large or too small for the type is out of range and leaves
// the value untouched.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

// The shortest decimal text that reads back as the same float: the digits std::to_chars picks ("0.1" for
// 0.1f), written as printf's %g writes them ("1e-10").
std::string ShortestText(float value);

template <class Integer>
requires std::is_integral_v<Integer> std::from_chars_result FromChars(const char* first, const char* last,
                                                                      Integer& value, int base = 10) {
    return std::from_chars(first, last, value, base);
}

}  // namespace rt
