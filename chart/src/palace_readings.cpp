#include "chart/palace_readings.h"

#include <array>
#include <utility>

#include "ganzhi/lookups.h"

namespace chart {
namespace {

// Element of each outer palace by RingIndex 1..8 (坎 艮 震 巽 离 坤 兑 乾);
// the same elements branchPalaceElement gives for the palaces' branches.
constexpr std::array<std::string_view, 8> PalaceElements = {"水", "土", "木", "木", "火", "土", "金", "金"};

// Each element with the element it overcomes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Overcomes = {{
    {"木", "土"}, {"土", "水"}, {"水", "火"}, {"火", "金"}, {"金", "木"},
}};

// The tomb (墓) of each plate stem and the palace holding that branch: the
// yang stems count their twelve stages forward, the yin stems backward, 戊
// going with 丙 and 己 with 丁. 遁甲演义 (卷二, 三奇入墓 and 时干入墓) names
// 丙 and 戊 in 戌, 丁 and 己 in 丑, 壬 in 辰 and 癸 in 未, and in its note on
// 三奇得使 has 乙 "生午墓戌"; 庚 (墓丑) and 辛 (墓辰) follow the same count.
// These are the palaces where the growth-stage row shows 墓. The verse it
// quotes also reads 乙 in 坤 (木墓未); that variant is not used here.
struct Tomb {
    std::string_view stem;
    int ringIndex;
};
constexpr int Gen = 2, Xun = 4, Kun = 6, Qian = 8;
constexpr std::array<Tomb, 9> Tombs = {{
    {"乙", Qian}, {"丙", Qian}, {"戊", Qian},   // 戌
    {"丁", Gen}, {"己", Gen}, {"庚", Gen},      // 丑
    {"辛", Xun}, {"壬", Xun},                   // 辰
    {"癸", Kun},                                // 未
}};

bool overcomes(std::string_view a, std::string_view b) {
    for (const auto& [from, to] : Overcomes) {
        if (from == a && to == b) return true;
    }
    return false;
}

}  // namespace

bool gatePressureOf(std::string_view gate, int ringIndex) {
    if (ringIndex < 1 || ringIndex > 8) return false;
    return overcomes(ganzhi::gateElement(gate), PalaceElements[static_cast<std::size_t>(ringIndex - 1)]);
}

int tombPalaceOf(std::string_view stem) {
    for (const Tomb& t : Tombs) {
        if (t.stem == stem) return t.ringIndex;
    }
    return 0;
}

bool stemInTombOf(std::string_view stem, int ringIndex) {
    const int tomb = tombPalaceOf(stem);
    return tomb != 0 && tomb == ringIndex;
}

void markPalaceReadings(Chart& chart) {
    for (int r = 1; r <= 8; ++r) {
        PalaceCell& cell = chart.palace(r);
        cell.gatePressure = gatePressureOf(cell.gate, r);
        cell.stemInTomb = stemInTombOf(cell.heavenStem, r);
    }
}

}  // namespace chart
