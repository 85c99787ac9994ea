#include "chart/hidden_stems.h"

#include <array>

#include "chart/plates.h"
#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

namespace chart {
namespace {

inline constexpr std::array<std::string_view, 9> hiddenStemOrder = {
    "癸", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};

// The six 甲 hours hide behind the six-yi stem of their xun.
std::string_view effectiveStemOf(std::string_view hourPillar) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> jiaHours = {{
        {"甲子", "戊"}, {"甲戌", "己"}, {"甲申", "庚"}, {"甲午", "辛"}, {"甲辰", "壬"}, {"甲寅", "癸"},
    }};
    for (const auto& [pillar, stem] : jiaHours) {
        if (pillar == hourPillar) return stem;
    }
    return ganzhi::firstCharacter(hourPillar);
}

// Luoshu number reached after i steps from g through all nine numbers.
int walkLuoshu(int g, int i, bool forward) {
    const int step = forward ? i : -i;
    return (((g - 1 + step) % 9) + 9) % 9 + 1;
}

void setHiddenStem(Chart& chart, int luoshu, std::string_view stem) {
    if (luoshu == 5) {
        chart.centre.hiddenStem = std::string(stem);
    } else {
        chart.palace(ringOfLuoshu(luoshu)).hiddenStem = std::string(stem);
    }
}

// The eight spirits from palace p, forward for 阳遁 and backward for 阴遁.
std::array<int, 9> spiritsFrom(int p, bool isYangDun) {
    std::array<int, 9> at{};
    if (p < 1 || p > 8) p = 6;
    for (int spirit = 1; spirit <= 8; ++spirit) {
        at[static_cast<std::size_t>(p)] = spirit;
        p = isYangDun ? nextRing(p) : previousRing(p);
    }
    return at;
}

}  // namespace

void layHiddenStemsByHour(Chart& chart, bool isYangDun, int dutyGatePalace, std::string_view hourPillar) {
    int k = plateStemPosition(effectiveStemOf(hourPillar));
    if (k == 0) k = 1;
    for (int i = 0; i < 9; ++i) {
        setHiddenStem(chart, walkLuoshu(dutyGatePalace, i, isYangDun), plateStem((k - 1 + i) % 9 + 1));
    }
}

void layHiddenStemsFromDutyPalace(Chart& chart, bool isYangDun, int dutyPalaceLuoshu) {
    for (int i = 0; i < 9; ++i) {
        setHiddenStem(chart, walkLuoshu(dutyPalaceLuoshu, i, isYangDun), hiddenStemOrder[static_cast<std::size_t>(i)]);
    }
}

void layEarthSpirits(Chart& chart, bool isYangDun, int dutyHome) {
    const std::array<int, 9> at = spiritsFrom(dutyHome, isYangDun);
    for (int r = 1; r <= 8; ++r) {
        chart.palace(r).earthSpirit = std::string(ganzhi::nameAt(ganzhi::SpiritShortNames, at[static_cast<std::size_t>(r)]));
    }
}

void layGateSpirits(Chart& chart, bool isYangDun, int dutyGateRing) {
    const std::array<int, 9> at = spiritsFrom(dutyGateRing, isYangDun);
    for (int r = 1; r <= 8; ++r) {
        chart.palace(r).gateSpirit = std::string(ganzhi::nameAt(ganzhi::SpiritNames, at[static_cast<std::size_t>(r)]));
    }
}

}  // namespace chart
