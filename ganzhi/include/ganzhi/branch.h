#pragma once
// The twelve earthly branches (地支) 子 … 亥, position 0..11.

#include <array>
#include <optional>
#include <string_view>

#include "ganzhi/cyclic.h"
#include "ganzhi/names.h"
#include "ganzhi/palace.h"

namespace ganzhi {

class Branch : public Cyclic<Branch, 12> {
public:
    static const Branch Zi, Chou, Yin, Mao, Chen, Si, Wu, Wei, Shen, You, Xu, Hai;

    constexpr std::string_view name() const { return BranchNames[static_cast<std::size_t>(index())]; }
    static constexpr std::optional<Branch> fromName(std::string_view text) {
        const int i = indexOf(BranchNames, text);
        return i == 0 ? std::nullopt : std::optional<Branch>(at(i - 1));
    }

    // The palace whose direction holds the branch: 子 坎, 丑 寅 艮, 卯 震,
    // 辰 巳 巽, 午 离, 未 申 坤, 酉 兑, 戌 亥 乾.
    constexpr Palace palace() const { return Palace::ofRing(BranchRing[static_cast<std::size_t>(index())]); }

    // The horse (驿马) of the branch's triad: 申子辰 寅, 寅午戌 申, 亥卯未 巳,
    // 巳酉丑 亥.
    constexpr Branch horse() const { return at(HorseOfTriad[static_cast<std::size_t>(index() % 4)]); }

private:
    static constexpr std::array<int, 12> BranchRing = {1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8};
    static constexpr std::array<int, 4> HorseOfTriad = {2, 11, 8, 5};
};

inline constexpr Branch Branch::Zi = Branch::at(0);
inline constexpr Branch Branch::Chou = Branch::at(1);
inline constexpr Branch Branch::Yin = Branch::at(2);
inline constexpr Branch Branch::Mao = Branch::at(3);
inline constexpr Branch Branch::Chen = Branch::at(4);
inline constexpr Branch Branch::Si = Branch::at(5);
inline constexpr Branch Branch::Wu = Branch::at(6);
inline constexpr Branch Branch::Wei = Branch::at(7);
inline constexpr Branch Branch::Shen = Branch::at(8);
inline constexpr Branch Branch::You = Branch::at(9);
inline constexpr Branch Branch::Xu = Branch::at(10);
inline constexpr Branch Branch::Hai = Branch::at(11);

}  // namespace ganzhi
