#include "printing/chart_text.h"

#include <array>
#include <sstream>
#include <vector>

#include "ganzhi/lookups.h"
#include "ganzhi/utf8.h"

namespace printing {

namespace {

constexpr int CellWidth = 24;

std::string padded(const std::string& text, int width) {
    const int w = displayWidth(text);
    return w >= width ? text : text + std::string(static_cast<std::size_t>(width - w), ' ');
}

std::vector<std::string> palaceLines(const chart::PalaceCell& p) {
    std::string marks;
    if (p.isVoid) marks += " 空";
    if (p.hasHorse) marks += " 马";
    if (p.hasPunishment) marks += " 刑";
    if (!p.dunjiaPattern.empty()) marks += " " + p.dunjiaPattern;
    return {
        p.trigram + "宫" + marks,
        p.spirit + "  " + p.star,
        p.gate + "  " + p.seasonalState,
        "天 " + p.heavenStem + " " + p.heavenGrowthStage,
        "地 " + p.earthStem + " " + p.earthGrowthStage,
        "阴 " + p.hiddenStem + "  " + p.earthSpirit + " " + p.gateSpirit,
    };
}

std::vector<std::string> centreLines(const chart::Chart& c) {
    const auto& pl = c.header.pillars;
    return {
        "中五  " + c.header.centreTitle,
        ganzhi::ganZhiName(pl.year) + " " + ganzhi::ganZhiName(pl.month) + " " + ganzhi::ganZhiName(pl.day) + " " +
            ganzhi::ganZhiName(pl.hour),
        "地 " + c.centre.earthStem + "  寄 " + c.centre.lodgedStem,
        "阴 " + c.centre.hiddenStem,
        "",
        c.header.fuFanYinLine1 + c.header.fuFanYinLine2,
    };
}

}  // namespace

int displayWidth(std::string_view text) {
    int w = 0;
    for (std::string_view ch : ganzhi::utf8Characters(text)) w += ch.size() == 1 ? 1 : 2;
    return w;
}

std::string chartToText(const chart::Chart& c) {
    const chart::ChartHeader& h = c.header;
    std::ostringstream out;
    out << h.civilDateLine << "  " << h.lunarDateLine << "\n";
    if (!h.timeLine.empty()) out << h.timeLine << "\n";  // a place and clock other than Beijing time
    out << h.pillarsLine << "\n"
        << h.solarTermName << "  " << h.juLine << h.xunLine << "  " << h.monthGeneralLine << "  " << h.nobleLine << "\n"
        << h.dutyStarLine << "  " << h.dutyGateLine << "  " << h.voidLine << "\n";
    if (!h.specialHourPattern.empty()) out << h.specialHourPattern << "\n";

    // South at the top: 巽 离 坤 / 震 中 兑 / 艮 坎 乾 (RingIndex, 0 = centre).
    constexpr std::array<std::array<int, 3>, 3> rows = {{{4, 5, 6}, {3, 0, 7}, {2, 1, 8}}};
    const std::string rule = "+" + std::string(CellWidth + 2, '-') + "+" + std::string(CellWidth + 2, '-') + "+" +
                             std::string(CellWidth + 2, '-') + "+\n";
    out << rule;
    for (const auto& row : rows) {
        std::array<std::vector<std::string>, 3> cells;
        for (std::size_t i = 0; i < 3; ++i) cells[i] = row[i] == 0 ? centreLines(c) : palaceLines(c.palace(row[i]));
        for (std::size_t line = 0; line < cells[0].size(); ++line) {
            out << "|";
            for (std::size_t i = 0; i < 3; ++i) out << " " << padded(cells[i][line], CellWidth) << " |";
            out << "\n";
        }
        out << rule;
    }
    out << "天将 月将 建星:";
    for (const chart::RingCell& r : c.ring) {
        out << "  " << r.branch << ":" << r.heavenlyGeneral << r.monthGeneral << r.buildingStar;
    }
    out << "\n";
    return out.str();
}

}  // namespace printing
