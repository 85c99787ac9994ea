#pragma once
// The sexagenary lookups of the chart. The typed ones come first; the text
// ones after them read their texts into values, look up, and name the answer.
// None fails loudly: a text outside its table gives a fixed error text or the
// empty text.

#include <string>
#include <string_view>

#include "ganzhi/branch.h"
#include "ganzhi/stem.h"

namespace ganzhi {

// Branch of the month general (月将) while term index 1..24 is in force: 子
// for 立春, then one branch backward at every middle term (雨水 亥 …). Any
// other integer wraps around the 24 terms.
constexpr Branch monthGeneralOfTerm(int termIndex) { return Branch::at(-(wrapIndex(termIndex - 1, 24) + 1) / 2); }

// Branch of the noble (贵人) of a day stem, in 阳遁 or in 阴遁.
constexpr Branch nobleOf(Stem dayStem, bool yangDun) {
    //                                           甲 乙 丙 丁 戊 己 庚 辛 壬 癸
    constexpr std::array<int, 10> yang = {7, 8, 9, 11, 1, 0, 1, 2, 3, 5};
    constexpr std::array<int, 10> yin = {1, 0, 11, 9, 7, 8, 7, 6, 5, 3};
    return Branch::at((yangDun ? yang : yin)[static_cast<std::size_t>(dayStem.index())]);
}

// ---- text lookups ----------------------------------------------------------

// Two-character stem-branch text of sixty-cycle index n (1 = 甲子 … 60 = 癸亥);
// any integer is reduced into the cycle, so 0 gives 癸亥 as well.
std::string ganZhiName(long long n);

// Stem number 1..10 and branch number 1..12 of a sixty-cycle index.
int stemNumberOf(long long ganZhiIndex);
int branchNumberOf(long long ganZhiIndex);

// 0 → 零 … 9 → 九; any other value gives the empty text.
std::string chineseNumeral(int digit);

// Every character replaced by its numeral; a non-digit counts as 0.
std::string yearNumerals(std::string_view text);

// Decade of a stem-branch text ("甲子旬" …), or empty.
std::string xunOf(std::string_view ganZhi);

// Decade head with its hiding stem ("甲子戊" …), or empty.
std::string xunHead(std::string_view ganZhi);

// Void branches of a decade head as returned by xunHead ("戌亥" …), or empty.
std::string voidBranches(std::string_view xunHeadText);

// Branch of the month general of a solar term; "未知节气" for any other text.
std::string monthGeneralOf(std::string_view termName);

// Branch of the horse star of a stem-branch text; "时干错误" when the last
// character is no branch.
std::string horseOf(std::string_view ganZhi);

// Branch of the noble of a day stem; flag 1 = 阳遁, anything else 阴遁.
// "日干支错误" for a text that is no stem.
std::string nobleOf(int yangDunFlag, std::string_view dayStem);

// Element of the palace holding a branch (寅 → 土 of 艮); "八门错误" otherwise.
std::string branchPalaceElement(std::string_view branch);

// Element of a gate by its full name; "八门错误" otherwise.
std::string gateElement(std::string_view gateName);

// Element of a stem; "干错误" otherwise.
std::string stemElement(std::string_view stem);

}  // namespace ganzhi
