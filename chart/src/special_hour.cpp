#include "chart/special_hour.h"

#include <array>
#include <optional>

namespace chart {
namespace {

using ganzhi::Palace;
using ganzhi::Stem;

// The titles in the order the rules are tested, after None.
constexpr std::array<std::string_view, 5> Titles = {"", "【 五不遇时 】", "【 天显时格 】", "【 玉女守门 】",
                                                    "【 三奇得使 】"};

// a overcomes b and both have the same polarity.
constexpr bool strikes(Stem a, Stem b) { return a.isYang() == b.isYang() && a.element().overcomes() == b.element(); }

}  // namespace

SpecialHour specialHourOf(const TypedChart& c) {
    const Stem hourStem = c.pillars.hour.stem();
    if (strikes(hourStem, c.pillars.day.stem())) return SpecialHour::WuBuYu;
    if (hourStem == Stem::Jia) return SpecialHour::TianXian;
    const Palace g = c.dutyGatePalace;
    if (g.isCentre()) return SpecialHour::None;
    if (c.earthStem[g] == Stem::Ding || (g == Palace::Kun && c.earthStem[Palace::Centre] == Stem::Ding)) {
        return SpecialHour::YuNvShouMen;
    }
    const Stem heaven = c.heavenStem[g];
    if (heaven == Stem::Yi || heaven == Stem::Bing || heaven == Stem::Ding) return SpecialHour::SanQiDeShi;
    return SpecialHour::None;
}

std::string_view specialHourTitle(SpecialHour hour) { return Titles[static_cast<std::size_t>(hour)]; }

std::string_view specialHourTitleName(SpecialHour hour) {
    // The title without "【 " and " 】".
    const std::string_view title = specialHourTitle(hour);
    constexpr std::size_t Bracket = std::string_view("【 ").size();
    return title.empty() ? title : title.substr(Bracket, title.size() - 2 * Bracket);
}

std::vector<std::string_view> specialHourTitles() { return {Titles.begin() + 1, Titles.end()}; }

}  // namespace chart
