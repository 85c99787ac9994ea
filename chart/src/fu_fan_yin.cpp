#include "chart/fu_fan_yin.h"

#include <array>
#include <string_view>

namespace chart {
namespace {

// Star and gate of 坎 tested against those of its own palace (天蓬 休门) and
// of the opposite palace 离 (天英 景门). The first matching row wins; an
// empty star or gate in a row matches any other text.
struct BannerRow {
    std::string_view star;
    std::string_view gate;
    std::string_view line1;
    std::string_view line2;
};
constexpr std::array<BannerRow, 9> BannerRows = {{
    {"天蓬", "休门", "伏吟", "星门"},
    {"天英", "休门", "星反", "门伏"},
    {"天蓬", "景门", "星伏", "门反"},
    {"天英", "景门", "反吟", "星门"},
    {"天蓬", "", "伏吟", "九星"},
    {"", "休门", "伏吟", "八门"},
    {"天英", "", "反吟", "九星"},
    {"", "景门", "反吟", "八门"},
    {"", "", "运筹", "帷幄"},
}};

}  // namespace

std::vector<FuFanYinBanner> fuFanYinBanners() {
    std::vector<FuFanYinBanner> banners;
    for (const BannerRow& row : BannerRows) banners.push_back({row.line1, row.line2});
    return banners;
}

void markFuFanYin(Chart& chart) {
    const PalaceCell& kan = chart.palace(1);
    for (const BannerRow& row : BannerRows) {
        if ((row.star.empty() || row.star == kan.star) && (row.gate.empty() || row.gate == kan.gate)) {
            chart.header.fuFanYinLine1 = std::string(row.line1);
            chart.header.fuFanYinLine2 = std::string(row.line2);
            return;
        }
    }
}

}  // namespace chart
