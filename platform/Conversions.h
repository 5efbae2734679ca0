#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// Decimal text of a number: digits, a leading minus for negatives, no blank, no grouping.
QString CStr(std::int64_t value);

// Text to double; no value for a text that does not read as a number
// (blanks around it are allowed, as is a sign, a decimal point and an exponent).
std::optional<double> CDbl(const QString& text);

// Whole numbers rounded to the nearest, a half going to the even neighbour;
// no value when the result does not fit.
std::optional<std::int16_t> CInt(const QString& text);
std::optional<std::int32_t> CLng(double value);

} // namespace platform
