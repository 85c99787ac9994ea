#include "chart/special_hour.h"

#include <array>

#include "chart/plates.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

namespace chart {
namespace {

// The titles, listed in the order the rules are tested; the first rule that
// holds wins.
constexpr std::string_view WuBuYu = "【 五不遇时 】";
constexpr std::string_view TianXian = "【 天显时格 】";
constexpr std::string_view YuNvShouMen = "【 玉女守门 】";
constexpr std::string_view SanQiDeShi = "【 三奇得使 】";
constexpr std::array<std::string_view, 4> Titles = {WuBuYu, TianXian, YuNvShouMen, SanQiDeShi};

constexpr std::array<std::string_view, 5> Elements = {"木", "火", "土", "金", "水"};

// Elements in generating order: each generates the next and controls the one
// after that (木 → 火 → 土 → 金 → 水 → 木).
int elementIndex(std::string_view stem) { return ganzhi::indexOf(Elements, ganzhi::stemElement(stem)); }

// 甲 丙 戊 庚 壬 are yang (odd stem numbers).
bool isYangStem(std::string_view stem) { return ganzhi::indexOf(ganzhi::StemNames, stem) % 2 == 1; }

std::string_view earthStemOfLuoshu(const Chart& chart, int luoshu) {
    return luoshu == 5 ? chart.centre.earthStem : chart.palace(ringOfLuoshu(luoshu)).earthStem;
}

}  // namespace

std::string stemRelation(std::string_view a, std::string_view b) {
    const int ea = elementIndex(a);
    const int eb = elementIndex(b);
    if (ea == 0 || eb == 0) return "比较正常";
    if (ea == eb) return "相同";
    const bool samePolarity = isYangStem(a) == isYangStem(b);
    if (samePolarity && (ea + 1) % 5 + 1 == eb) return "相克";
    if (samePolarity && ea % 5 + 1 == eb) return "相生";
    return "比较正常";
}

std::vector<std::string_view> specialHourTitles() { return {Titles.begin(), Titles.end()}; }

void markSpecialHour(Chart& chart) {
    const std::string hourPillar = ganzhi::ganZhiName(chart.header.pillars.hour);
    const std::string dayPillar = ganzhi::ganZhiName(chart.header.pillars.day);
    const std::string_view hourStem = ganzhi::firstCharacter(hourPillar);
    const std::string_view dayStem = ganzhi::firstCharacter(dayPillar);
    const int g = chart.header.dutyGatePalace;

    std::string_view title;
    if (stemRelation(hourStem, dayStem) == "相克") {
        title = WuBuYu;
    } else if (hourStem == "甲") {
        title = TianXian;
    } else if (g >= 1 && g <= 9 && g != 5 &&
               (earthStemOfLuoshu(chart, g) == "丁" || (g == 2 && chart.centre.earthStem == "丁"))) {
        title = YuNvShouMen;
    } else if (g >= 1 && g <= 9 && g != 5) {
        const std::string& heaven = chart.palace(ringOfLuoshu(g)).heavenStem;
        if (heaven == "乙" || heaven == "丙" || heaven == "丁") title = SanQiDeShi;
    }
    if (!title.empty()) chart.header.specialHourPattern = std::string(title);
}

}  // namespace chart
