#pragma once

#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

// Integer arithmetic that stops at the type's limits instead of overflowing.
template <class T>
    requires std::is_integral_v<T>
constexpr T SaturatingAdd(T a, T b) {
    T result;
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
    requires std::is_integral_v<T>
constexpr T SaturatingMultiply(T a, T b) {
    T result;
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return ((a < 0) != (b < 0)) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// Narrows to T, clamping to its range.
template <class T, class U>
    requires(std::is_integral_v<T> && std::is_integral_v<U>)
constexpr T SaturatingCast(U value) {
    if (std::cmp_less(value, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (std::cmp_greater(value, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace engine
