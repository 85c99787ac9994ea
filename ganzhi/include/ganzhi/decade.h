#pragma once
// The six decades (旬, xun) of the sixty-cycle, position 0..5: 甲子 甲戌 甲申
// 甲午 甲辰 甲寅. Each hides its 甲 behind one of the six yi (六仪) and
// leaves two branches void (空亡).

#include <array>

#include "ganzhi/branch.h"
#include "ganzhi/cyclic.h"
#include "ganzhi/stem.h"

namespace ganzhi {

class Decade : public Cyclic<Decade, 6> {
public:
    // Branch of the head pair: 子 戌 申 午 辰 寅.
    constexpr Branch headBranch() const { return Branch::at(index() * -2); }
    // The six-yi stem that hides the decade's 甲: 戊 己 庚 辛 壬 癸.
    constexpr Stem hidingStem() const { return Stem::Wu.next(index()); }
    // The two branches the decade's ten pairs do not reach: 戌亥 申酉 午未
    // 辰巳 寅卯 子丑.
    constexpr std::array<Branch, 2> voids() const { return {headBranch().previous(2), headBranch().previous(1)}; }
};

}  // namespace ganzhi
