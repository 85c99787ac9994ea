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
    std::string_view name;  // the banner's two lines of two characters each
};
const Star Peng = Star::ofHome(Palace::Kan);
const Star Ying = Star::ofHome(Palace::Li);
const std::array<BannerRow, 9> BannerRows = {{
    {Peng, Gate::Rest, "伏吟星门"},
    {Ying, Gate::Rest, "星反门伏"},
    {Peng, Gate::View, "星伏门反"},
    {Ying, Gate::View, "反吟星门"},
    {Peng, std::nullopt, "伏吟九星"},
    {std::nullopt, Gate::Rest, "伏吟八门"},
    {Ying, std::nullopt, "反吟九星"},
    {std::nullopt, Gate::View, "反吟八门"},
    {std::nullopt, std::nullopt, "运筹帷幄"},
}};

}  // namespace

FuFanYin fuFanYinOf(Star star, Gate gate) {
    for (std::size_t i = 0; i < BannerRows.size(); ++i) {
        const BannerRow& row = BannerRows[i];
        if ((!row.star || *row.star == star) && (!row.gate || *row.gate == gate)) return static_cast<FuFanYin>(i);
    }
    return FuFanYin::Neither;
}

std::string_view fuFanYinName(FuFanYin banner) { return BannerRows[static_cast<std::size_t>(banner)].name; }

FuFanYinBanner fuFanYinBanner(FuFanYin banner) {
    const std::string_view name = fuFanYinName(banner);
    const std::size_t half = name.size() / 2;
    return {name.substr(0, half), name.substr(half)};
}

std::vector<FuFanYinBanner> fuFanYinBanners() {
    std::vector<FuFanYinBanner> banners;
    for (std::size_t i = 0; i < BannerRows.size(); ++i) banners.push_back(fuFanYinBanner(static_cast<FuFanYin>(i)));
    return banners;
}

}  // namespace chart
