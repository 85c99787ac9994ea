#include "chart/palace_readings.h"

#include <array>

namespace chart {
namespace {

using ganzhi::Palace;
using ganzhi::Stem;

// The tomb (墓) of each plate stem and the palace holding that branch: the
// yang stems count their twelve stages forward, the yin stems backward, 戊
// going with 丙 and 己 with 丁. 遁甲演义 (卷二, 三奇入墓 and 时干入墓) names
// 丙 and 戊 in 戌, 丁 and 己 in 丑, 壬 in 辰 and 癸 in 未, and in its note on
// 三奇得使 has 乙 "生午墓戌"; 庚 (墓丑) and 辛 (墓辰) follow the same count.
// These are the palaces where the growth-stage row shows 墓. The verse it
// quotes also reads 乙 in 坤 (木墓未); that variant is not used here.
//                                          甲        乙           丙           丁          戊
constexpr std::array<Palace, 10> Tombs = {Palace::Centre, Palace::Qian, Palace::Qian, Palace::Gen, Palace::Qian,
                                          // 己        庚          辛          壬          癸
                                          Palace::Gen, Palace::Gen, Palace::Xun, Palace::Xun, Palace::Kun};

}  // namespace

Palace tombPalaceOf(Stem stem) { return Tombs[static_cast<std::size_t>(stem.index())]; }

bool stemInTombOf(Stem stem, Palace palace) { return stem != Stem::Jia && tombPalaceOf(stem) == palace; }

}  // namespace chart
