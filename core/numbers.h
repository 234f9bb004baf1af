#pragma once
// The game's number conversions: a fraction to an integer rounds half to even,
// Int(x) is the floor, and integer division truncates toward zero (plain C++ /).

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace borvantia {

// Half-to-even rounding of a double (the default floating-point rounding mode).
inline double roundHalfEven(double x) { return std::nearbyint(x); }

// Narrowing to the game's integer widths, saturating instead of wrapping so that
// no out-of-range intermediate can turn into a wild value.
inline int16_t toInt16(double x)
{
    const double r = roundHalfEven(x);
    if (r > 32767.0) return 32767;
    if (r < -32768.0) return -32768;
    return static_cast<int16_t>(r);
}
inline int32_t toInt32(double x)
{
    const double r = roundHalfEven(x);
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}
// A 64-bit sum held inside the 32-bit range of money.
inline int32_t clampToInt32(int64_t x)
{
    return static_cast<int32_t>(x < INT32_MIN ? INT32_MIN : x > INT32_MAX ? INT32_MAX : x);
}
// Money (or a bank balance) plus a change: a gain nothing can hold stops at the
// top of the range, a loss at the bottom; neither wraps round.
inline int32_t addMoney(int32_t money, int64_t change) { return clampToInt32(static_cast<int64_t>(money) + change); }
inline int32_t floorToInt(double x) { return static_cast<int32_t>(std::floor(x)); }

}  // namespace borvantia
