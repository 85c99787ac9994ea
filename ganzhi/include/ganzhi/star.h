#pragma once
// The nine stars (九星), each known by its home palace: 天蓬 坎, 天芮 坤,
// 天冲 震, 天辅 巽, 天禽 中, 天心 乾, 天柱 兑, 天任 艮, 天英 离. The eight
// outer stars turn along the ring; 天禽 travels with 天芮.

#include <compare>
#include <optional>
#include <string_view>

#include "ganzhi/names.h"
#include "ganzhi/palace.h"

namespace ganzhi {

class Star {
public:
    constexpr Star() = default;
    static constexpr Star ofHome(Palace home) { return Star(home); }

    constexpr Palace home() const { return home_; }
    // n steps along the ring of home palaces (天禽 counts as 天芮).
    constexpr Star next(long long n = 1) const { return Star(home_.alongRing(n)); }
    constexpr Star previous(long long n = 1) const { return next(-n); }
    constexpr int stepsTo(Star to) const { return home_.ringStepsTo(to.home_); }

    // "天蓬" …; short form "蓬" ….
    constexpr std::string_view name() const { return StarNames[static_cast<std::size_t>(home_.ringIndex())]; }
    constexpr std::string_view shortName() const {
        return StarShortNames[static_cast<std::size_t>(home_.ringIndex())];
    }
    static constexpr std::optional<Star> fromName(std::string_view text) {
        const int i = indexOf(StarNames, text);
        return i == 0 ? std::nullopt : std::optional<Star>(Star(Palace::ofRing(i - 1)));
    }

    friend constexpr bool operator==(Star, Star) = default;
    friend constexpr auto operator<=>(Star, Star) = default;

private:
    constexpr explicit Star(Palace home) : home_(home) {}
    Palace home_ = Palace::Kan;
};

}  // namespace ganzhi
