/*
 * Conversions between numbers and text. CInt and CLng share one rounding path, where a non-finite
 * or out-of-range value gives no value instead of a wrapped integer.
 */
#include "platform/Conversions.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

std::optional<double> RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(value);
}

template <class Int>
std::optional<Int> ToWhole(double value)
{
    const auto rounded = RoundHalfEven(value);
    // The range check is made on the rounded double. For example, 32767.5 rounds to 32768 and
    // fails for int16, while 32767.4 gives 32767.
    if (!rounded || *rounded < std::numeric_limits<Int>::min() || *rounded > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(*rounded);
}

} // namespace

QString CStr(std::int64_t value)
{
    return QString::number(value);
}

std::optional<double> CDbl(const QString& text)
{
    bool ok = false;
    // Blanks around the number are trimmed first, and an infinite result is rejected as no value.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> CInt(const QString& text)
{
    const auto value = CDbl(text);
    return value ? ToWhole<std::int16_t>(*value) : std::nullopt;
}

std::optional<std::int32_t> CLng(double value)
{
    return ToWhole<std::int32_t>(value);
}

} // namespace platform
