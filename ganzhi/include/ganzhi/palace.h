#pragma once
// The nine palaces (九宫), named by their trigrams; 中 is the centre.
//
// Two numberings, both explicit:
//  - Luoshu number 1..9 (坎 1, 坤 2, 震 3, 巽 4, 中 5, 乾 6, 兑 7, 艮 8, 离 9):
//    the order in which the plates are laid and the duty gate moves;
//  - RingIndex 1..8 (坎 艮 震 巽 离 坤 兑 乾), 0 for the centre: the order of
//    the ring in which stars, gates and spirits turn.
// The centre has no place on the ring; where a ring step starts from it, it
// counts as 坤, where it lodges (中五寄坤).

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ganzhi/cyclic.h"
#include "ganzhi/element.h"
#include "ganzhi/names.h"

namespace ganzhi {

class Palace {
public:
    // Trigram names in pinyin; 巽 is Xun (旬, the decade, is Decade in code).
    static const Palace Kan, Kun, Zhen, Xun, Centre, Qian, Dui, Gen, Li;

    constexpr Palace() = default;

    // Luoshu number 1..9; any integer wraps around the nine.
    static constexpr Palace ofLuoshu(long long n) { return Palace(static_cast<std::uint8_t>(wrapIndex(n - 1, 9) + 1)); }
    // RingIndex 1..8, 0 for the centre; any other integer wraps around the eight.
    static constexpr Palace ofRing(long long ringIndex) { return ringIndex == 0 ? Palace(5) : outerAt(ringIndex - 1); }

    constexpr int luoshu() const { return luoshu_; }
    constexpr int ringIndex() const { return LuoshuRing[luoshu_]; }
    constexpr bool isCentre() const { return luoshu_ == 5; }
    // The palace itself, or 坤 for the centre.
    constexpr Palace lodged() const { return isCentre() ? Palace(2) : *this; }

    // n steps along the ring (backward when negative), the centre read as 坤.
    constexpr Palace alongRing(long long n) const { return outerAt(lodged().ringIndex() - 1 + n); }
    // n steps through the Luoshu numbers 1..9, the centre included.
    constexpr Palace alongLuoshu(long long n) const { return ofLuoshu(luoshu_ + n); }
    // Ring steps forward, 0..7, from this palace to `to` (both read as lodged).
    constexpr int ringStepsTo(Palace to) const { return wrapIndex(to.lodged().ringIndex() - lodged().ringIndex(), 8); }

    // "坎" … "乾", "中" for the centre.
    constexpr std::string_view name() const { return LuoshuTrigrams[static_cast<std::size_t>(luoshu_ - 1)]; }
    static constexpr std::optional<Palace> fromName(std::string_view text) {
        const int n = indexOf(LuoshuTrigrams, text);
        return n == 0 ? std::nullopt : std::optional<Palace>(ofLuoshu(n));
    }

    // 坎 水, 坤 艮 中 土, 震 巽 木, 离 火, 乾 兑 金.
    constexpr Element element() const { return Element::at(PalaceElements[static_cast<std::size_t>(luoshu_ - 1)]); }

    // The eight outer palaces in ring order.
    static constexpr std::array<Palace, 8> ring() {
        std::array<Palace, 8> palaces{};
        for (int r = 1; r <= 8; ++r) palaces[static_cast<std::size_t>(r - 1)] = ofRing(r);
        return palaces;
    }

    friend constexpr bool operator==(Palace, Palace) = default;
    friend constexpr auto operator<=>(Palace, Palace) = default;

private:
    constexpr explicit Palace(std::uint8_t luoshu) : luoshu_(luoshu) {}
    // The outer palace at ring position i (RingIndex − 1), wrapped into 0..7.
    static constexpr Palace outerAt(long long i) {
        return Palace(static_cast<std::uint8_t>(RingLuoshu[static_cast<std::size_t>(wrapIndex(i, 8) + 1)]));
    }

    // RingIndex of each Luoshu number (entry 0 unused), the inverse of
    // RingLuoshu (names.h).
    static constexpr std::array<int, 10> LuoshuRing = [] {
        std::array<int, 10> ring{};
        for (std::size_t r = 0; r < RingLuoshu.size(); ++r) ring[static_cast<std::size_t>(RingLuoshu[r])] = static_cast<int>(r);
        return ring;
    }();
    // Element positions (木 0, 火 1, 土 2, 金 3, 水 4) by Luoshu number − 1.
    static constexpr std::array<int, 9> PalaceElements = {4, 2, 0, 0, 2, 3, 3, 2, 1};

    std::uint8_t luoshu_ = 5;
};

inline constexpr Palace Palace::Kan = Palace::ofLuoshu(1);
inline constexpr Palace Palace::Kun = Palace::ofLuoshu(2);
inline constexpr Palace Palace::Zhen = Palace::ofLuoshu(3);
inline constexpr Palace Palace::Xun = Palace::ofLuoshu(4);
inline constexpr Palace Palace::Centre = Palace::ofLuoshu(5);
inline constexpr Palace Palace::Qian = Palace::ofLuoshu(6);
inline constexpr Palace Palace::Dui = Palace::ofLuoshu(7);
inline constexpr Palace Palace::Gen = Palace::ofLuoshu(8);
inline constexpr Palace Palace::Li = Palace::ofLuoshu(9);

static_assert(Palace::Kan.ringIndex() == 1 && Palace::Li.ringIndex() == 5 && Palace::Qian.ringIndex() == 8 &&
              Palace::Centre.ringIndex() == 0);

// Trigram is the name the outer palaces go by; the value is the same.
using Trigram = Palace;

}  // namespace ganzhi
