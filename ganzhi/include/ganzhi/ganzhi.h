#pragma once
// The sixty stem-branch pairs (干支) of the sixty-cycle, position 0..59
// (0 = 甲子 … 59 = 癸亥). The sixty-cycle index of the pillars and of older
// interfaces is the position + 1 (1 = 甲子 … 60 = 癸亥).

#include <optional>
#include <string_view>

#include "ganzhi/branch.h"
#include "ganzhi/cyclic.h"
#include "ganzhi/decade.h"
#include "ganzhi/names.h"
#include "ganzhi/stem.h"

namespace ganzhi {

class GanZhi : public Cyclic<GanZhi, 60> {
public:
    // The pair of sixty-cycle index n (1 = 甲子); any integer wraps around.
    static constexpr GanZhi ofCycleIndex(long long n) { return at(n - 1); }
    // The pair of a stem and a branch, when both are yang or both yin.
    static constexpr std::optional<GanZhi> of(Stem stem, Branch branch) {
        if ((stem.index() - branch.index()) % 2 != 0) return std::nullopt;
        // g ≡ stem (mod 10) and g ≡ branch (mod 12).
        return at(stem.index() + 10 * wrapIndex((branch.index() - stem.index()) / 2 * 5, 6));
    }

    constexpr int cycleIndex() const { return index() + 1; }
    constexpr Stem stem() const { return Stem::at(index()); }
    constexpr Branch branch() const { return Branch::at(index()); }
    constexpr Decade decade() const { return Decade::at(index() / 10); }

    // Two characters, "甲子" … "癸亥".
    constexpr std::string_view name() const { return ganZhiNameAt(index()); }
    static constexpr std::optional<GanZhi> fromName(std::string_view text) {
        for (int i = 0; i < 60; ++i) {
            if (ganZhiNameAt(i) == text) return at(i);
        }
        return std::nullopt;
    }
};

// The head pair of a decade: 甲子 甲戌 甲申 甲午 甲辰 甲寅.
constexpr GanZhi headOf(Decade decade) { return GanZhi::at(decade.index() * 10); }

}  // namespace ganzhi
