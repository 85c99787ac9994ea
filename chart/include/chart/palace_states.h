#pragma once
// Palace states of the eight outer palaces: growth stages of both stems,
// six-yi punishment, and the seasonal strength of the gate.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "chart/typed_chart.h"
#include "ganzhi/element.h"
#include "ganzhi/palace.h"
#include "ganzhi/stem.h"

namespace chart {

// The twelve growth stages (十二长生), from 长生 to 养.
enum class GrowthStage : std::uint8_t {
    Birth, Bath, Cap, Office, Peak, Decline, Sickness, Death, Tomb, Extinction, Womb, Nurture
};
// "长生" "沐浴" "冠带" "临官" "帝旺" "衰" "病" "死" "墓" "绝" "胎" "养".
std::string_view growthStageName(GrowthStage stage);
// The one-character form a corner palace shows: "长" "沐" "冠" "临" "旺" "衰" ….
std::string_view growthStageShortName(GrowthStage stage);

// The stages a plate stem's growth-stage row shows in an outer palace, in
// the order shown: one for a palace of one branch, two for a corner palace
// (its second branch first). None for 甲 and for the centre.
struct GrowthStages {
    std::array<GrowthStage, 2> stages{};
    std::size_t count = 0;
    const GrowthStage* begin() const { return stages.data(); }
    const GrowthStage* end() const { return stages.data() + count; }
};
GrowthStages growthStagesOf(ganzhi::Stem stem, ganzhi::Palace palace);

// The row as the chart shows it: a full name (a one-character name after a
// blank), or the short forms of a corner palace's two stages; empty for none.
std::string growthStageText(ganzhi::Stem stem, ganzhi::Palace palace);

// Seasonal state of a gate's element against the month's palace element.
constexpr SeasonalState seasonalStateOf(ganzhi::Element gate, ganzhi::Element month) {
    return static_cast<SeasonalState>(gate.stepsTo(month));
}
// "旺" "相" "休" "囚" "废".
std::string_view seasonalStateName(SeasonalState state);

// The six-yi stems that strike (六仪击刑) in a palace: 震 戊, 坤 己, 艮 庚,
// 离 辛, 巽 壬 癸; none elsewhere.
std::span<const ganzhi::Stem> punishedStems(ganzhi::Palace palace);
// True when either stem of a palace strikes there.
bool hasPunishment(ganzhi::Palace palace, ganzhi::Stem heaven, ganzhi::Stem earth);

}  // namespace chart
