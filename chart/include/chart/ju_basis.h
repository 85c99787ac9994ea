#pragma once
// What a ju rule rests on, as values, for the methods whose ju needs more
// than the term and the day to be explained: 置闰 (the block of fifteen days
// and its label) and 茅山 (the hours since the term began). The other
// methods have none. The texts (the JSON's juBasis, the chart page's
// tooltip) are written from these at the edge.

#include <cstdint>
#include <string_view>
#include <variant>

#include "calendar/civil_date.h"
#include "calendar/moment.h"

namespace chart {

// How a 置闰 block stands to its term: its 符头 before the term's day
// (超神), on it (正授) or after it (接气).
enum class BlockStanding : std::uint8_t { ChaoShen, ZhengShou, JieQi };

constexpr BlockStanding blockStandingOf(int offsetDays) {
    return offsetDays > 0 ? BlockStanding::ChaoShen
                          : offsetDays == 0 ? BlockStanding::ZhengShou : BlockStanding::JieQi;
}

// "超神", "正授" or "接气".
constexpr std::string_view blockStandingName(BlockStanding standing) {
    switch (standing) {
        case BlockStanding::ChaoShen: return "超神";
        case BlockStanding::ZhengShou: return "正授";
        case BlockStanding::JieQi: return "接气";
    }
    return "";
}

// 置闰: the fifteen-day block that holds the chart's day.
struct ZhiRunBasis {
    int label = 22;                     // term index of the block's label
    calendar::CivilDate futou;          // the block's 符头 day
    calendar::ExactMoment termMoment;   // the moment of the label's term
    int offsetDays = 0;                 // the term's civil date − the 符头's, in days
    bool leap = false;                  // the repeated (闰) block after a 芒种 or 大雪 block

    constexpr BlockStanding standing() const { return blockStandingOf(offsetDays); }
    friend constexpr bool operator==(const ZhiRunBasis&, const ZhiRunBasis&) = default;
};

// 茅山: the term in force and how long it has run.
struct MaoShanBasis {
    int term = 1;                       // term index of the term in force
    calendar::ExactMoment termMoment;   // its moment
    std::int64_t secondsSince = 0;      // from that moment to the chart's

    friend constexpr bool operator==(const MaoShanBasis&, const MaoShanBasis&) = default;
};

// Empty (std::monostate) for 拆补, 阴盘 and 天乙.
using JuBasis = std::variant<std::monostate, ZhiRunBasis, MaoShanBasis>;

}  // namespace chart
