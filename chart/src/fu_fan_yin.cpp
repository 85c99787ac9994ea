#include "chart/fu_fan_yin.h"

#include <array>
#include <optional>

namespace chart {
namespace {

using ganzhi::Gate;
using ganzhi::Palace;
using ganzhi::Star;

// Star and gate of 坎 tested against those of its own palace (天蓬 休门) and
// of the opposite palace 离 (天英 景门). The first matching row wins; a row
// without a star or gate matches any.
struct BannerRow {
    std::optional<Star> star;
    std::optional<Gate> gate;
    FuFanYinBanner banner;
};
const Star Peng = Star::ofHome(Palace::Kan);
const Star Ying = Star::ofHome(Palace::Li);
const std::array<BannerRow, 9> BannerRows = {{
    {Peng, Gate::Rest, {"伏吟", "星门"}},
    {Ying, Gate::Rest, {"星反", "门伏"}},
    {Peng, Gate::View, {"星伏", "门反"}},
    {Ying, Gate::View, {"反吟", "星门"}},
    {Peng, std::nullopt, {"伏吟", "九星"}},
    {std::nullopt, Gate::Rest, {"伏吟", "八门"}},
    {Ying, std::nullopt, {"反吟", "九星"}},
    {std::nullopt, Gate::View, {"反吟", "八门"}},
    {std::nullopt, std::nullopt, {"运筹", "帷幄"}},
}};

}  // namespace

FuFanYin fuFanYinOf(Star star, Gate gate) {
    for (std::size_t i = 0; i < BannerRows.size(); ++i) {
        const BannerRow& row = BannerRows[i];
        if ((!row.star || *row.star == star) && (!row.gate || *row.gate == gate)) return static_cast<FuFanYin>(i);
    }
    return FuFanYin::Neither;
}

FuFanYinBanner fuFanYinBanner(FuFanYin banner) { return BannerRows[static_cast<std::size_t>(banner)].banner; }

std::vector<FuFanYinBanner> fuFanYinBanners() {
    std::vector<FuFanYinBanner> banners;
    for (const BannerRow& row : BannerRows) banners.push_back(row.banner);
    return banners;
}

}  // namespace chart
