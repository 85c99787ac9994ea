#pragma once
// Wrap-around arithmetic of the sexagenary cycles, written once: a value
// that is one of N positions in a cycle, stepped forward or backward by any
// number of steps, and the number of steps from one value to another.

#include <compare>
#include <cstdint>

namespace ganzhi {

// Any integer reduced into 0..n-1 (n > 0), also for negative p.
constexpr int wrapIndex(long long p, int n) {
    if (p >= 0 && p < n) return static_cast<int>(p);  // most steps stay inside the cycle
    const long long r = p % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

// Base of a value type Self with N positions, 0..N-1 in the cycle's own
// order. Self derives from Cyclic<Self, N>.
template <typename Self, int N>
class Cyclic {
public:
    static constexpr int Count = N;

    // The value at position i of the cycle; any integer wraps around.
    static constexpr Self at(long long i) {
        Self value;
        static_cast<Cyclic&>(value).index_ = static_cast<std::uint8_t>(wrapIndex(i, N));
        return value;
    }

    // Position 0..N-1 in the cycle.
    constexpr int index() const { return index_; }

    constexpr Self next(long long steps = 1) const { return at(index_ + steps); }
    constexpr Self previous(long long steps = 1) const { return at(index_ - steps); }

    // Steps forward, 0..N-1, from this value to `to`.
    constexpr int stepsTo(Self to) const { return wrapIndex(static_cast<const Cyclic&>(to).index_ - index_, N); }

    friend constexpr bool operator==(const Cyclic&, const Cyclic&) = default;
    friend constexpr auto operator<=>(const Cyclic&, const Cyclic&) = default;

private:
    std::uint8_t index_ = 0;
};

}  // namespace ganzhi
