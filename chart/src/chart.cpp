#include "chart/chart.h"

#include <algorithm>
#include <array>

#include "calendar/civil.h"
#include "calendar/civil_date.h"
#include "chart/ju.h"
#include "chart/pipeline.h"
#include "chart/plates.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

namespace chart {
namespace {

struct MethodInfo {
    ChartMethod method;
    std::string_view text;
    std::string_view centreTitle;
};
constexpr std::array<MethodInfo, 3> Methods = {{
    {ChartMethod::TianYi, "天乙", "天 乙 遁 甲"},
    {ChartMethod::ChaiBu, "拆补", "时 家 拆 补"},
    {ChartMethod::YinPan, "阴盘", "时 家 阴 盘"},
}};

const MethodInfo& infoOf(ChartMethod method) {
    for (const MethodInfo& m : Methods) {
        if (m.method == method) return m;
    }
    return Methods[1];
}

template <typename Cells, typename Field>
auto* findCell(Cells& cells, std::string_view name, Field field) {
    for (auto& cell : cells) {
        if (cell.*field == name) return &cell;
    }
    return static_cast<decltype(&cells[0])>(nullptr);
}

// Marks the void palaces and the horse palace of the hour.
void markHourVoidsAndHorse(Chart& chart, const std::string& hourPillar) {
    struct VoidPalaces {
        std::string_view branches;
        std::array<int, 2> palaces;  // RingIndex, 0 = none
    };
    static constexpr std::array<VoidPalaces, 6> voids = {{
        {"戌亥", {8, 0}}, {"申酉", {6, 7}}, {"午未", {5, 6}},
        {"辰巳", {4, 0}}, {"寅卯", {2, 3}}, {"子丑", {1, 2}},
    }};
    const std::string v = ganzhi::voidBranches(ganzhi::xunHead(hourPillar));
    for (const VoidPalaces& entry : voids) {
        if (entry.branches != v) continue;
        for (int r : entry.palaces) {
            if (r != 0) chart.palace(r).isVoid = true;
        }
    }

    static constexpr std::array<std::pair<std::string_view, int>, 4> horses = {{
        {"寅", 2}, {"申", 6}, {"巳", 4}, {"亥", 8},
    }};
    const std::string horse = ganzhi::horseOf(hourPillar);
    for (const auto& [branch, r] : horses) {
        if (branch == horse) chart.palace(r).hasHorse = true;
    }
}

void writeHeaderLines(Chart& chart) {
    ChartHeader& h = chart.header;
    const calendar::CivilMoment& m = h.moment;
    const std::string year = ganzhi::ganZhiName(h.pillars.year);
    const std::string month = ganzhi::ganZhiName(h.pillars.month);
    const std::string day = ganzhi::ganZhiName(h.pillars.day);
    const std::string hour = ganzhi::ganZhiName(h.pillars.hour);

    h.civilDateLine = std::to_string(m.year) + "年" + std::to_string(m.month) + "月" + std::to_string(m.day) +
                      "日" + std::to_string(m.hour) + "时" + std::to_string(m.minute) + "分";
    h.lunarDateLine = ganzhi::yearNumerals(std::to_string(h.lunarDate.year)) +
                      (h.lunarDate.isLeapMonth ? "年(闰月)" : "年") +
                      std::string(ganzhi::nameAt(ganzhi::LunarMonthNames, h.lunarDate.month)) + "月" +
                      std::string(ganzhi::nameAt(ganzhi::LunarDayNames, h.lunarDate.day)) + "日";
    h.pillarsLine = year + "年 " + month + "月 " + day + "日 " + hour + "时";
    h.juLine = std::string(h.isYangDun ? "阳遁" : "阴遁") + std::to_string(h.juNumber) + "局  ";
    h.xunLine = "旬首：" + ganzhi::xunHead(hour);
    h.monthGeneralLine = "月将：" + ganzhi::monthGeneralOf(h.solarTermName);
    h.nobleLine = "贵人：" + h.noble;
    h.dutyStarLine = "值符：天" + h.dutyStar + "星";
    h.dutyGateLine = "值使：" + h.dutyGate + "门";
    h.voidLine = ganzhi::voidBranches(ganzhi::xunHead(year)) + "," + ganzhi::voidBranches(ganzhi::xunHead(month)) +
                 "," + ganzhi::voidBranches(ganzhi::xunHead(day)) + "," + ganzhi::voidBranches(ganzhi::xunHead(hour)) +
                 "(空)";
}

constexpr std::array<std::string_view, 3> YuanNames = {"上", "中", "下"};

std::string termNameOf(int index) { return std::string(ganzhi::nameAt(ganzhi::TermNameTable, index)); }

void colourFrames(Chart& chart) {
    // 巽 震 艮 坎 are black and 乾 兑 坤 离 silver in 阳遁; the other way round in 阴遁.
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb silver{192, 192, 192};
    for (int r : {4, 3, 2, 1}) chart.palace(r).frameColour = chart.header.isYangDun ? black : silver;
    for (int r : {8, 7, 6, 5}) chart.palace(r).frameColour = chart.header.isYangDun ? silver : black;
}

}  // namespace

std::string_view methodText(ChartMethod method) { return infoOf(method).text; }

std::string_view centreTitleOf(ChartMethod method) { return infoOf(method).centreTitle; }

std::optional<ChartMethod> methodFromText(std::string_view text) {
    for (const MethodInfo& m : Methods) {
        if (m.text == text) return m.method;
    }
    return std::nullopt;
}

Chart::Chart() {
    for (std::size_t r = 0; r < palaces.size(); ++r) palaces[r].trigram = std::string(ganzhi::PalaceTrigrams[r]);
    for (std::size_t b = 0; b < ring.size(); ++b) ring[b].branch = std::string(ganzhi::BranchNames[b]);
}

PalaceCell* Chart::palaceOf(std::string_view trigram) { return findCell(palaces, trigram, &PalaceCell::trigram); }
const PalaceCell* Chart::palaceOf(std::string_view trigram) const {
    return findCell(palaces, trigram, &PalaceCell::trigram);
}
RingCell* Chart::ringOf(std::string_view branch) { return findCell(ring, branch, &RingCell::branch); }
const RingCell* Chart::ringOf(std::string_view branch) const { return findCell(ring, branch, &RingCell::branch); }

calendar::CivilMoment clampMoment(const calendar::CivilMoment& raw) {
    calendar::CivilMoment m;
    m.year = std::clamp(raw.year, 100, 9999);
    m.month = std::clamp(raw.month, 1, 12);
    m.day = std::clamp(raw.day, 1, 31);
    m.hour = std::clamp(raw.hour, 0, 23);
    m.minute = std::clamp(raw.minute, 0, 59);
    // Month lengths, February's leap day included, follow the calendar in
    // force for the month as the pillars read it (Julian before 1582-10-15).
    m.day = std::min(m.day, calendar::monthLength(m.year, m.month, calendar::pillarCalendarKind));
    // The ten days dropped in October 1582 do not exist: read them as the
    // first day after the gap.
    if (m.year == 1582 && m.month == 10 && m.day >= 5 && m.day <= 14) m.day = 15;
    return m;
}

Chart computeChart(const calendar::CivilMoment& requested, ChartMethod method, calendar::CalendarMode mode) {
    Chart chart;

    ChartHeader& h = chart.header;
    h.calendarMode = mode;
    const MethodInfo& info = infoOf(method);
    h.method = std::string(info.text);
    h.centreTitle = std::string(info.centreTitle);
    h.moment = clampMoment(requested);
    const calendar::CivilMoment& m = h.moment;

    h.pillars = calendar::computeFourPillars(m, mode);
    h.lunarDate = calendar::lunarDateOf(m, mode);
    const JuReading reading = juReading(method, m, mode);
    h.ju = reading.ju;
    h.solarTermName = reading.termLabel;
    h.term = {reading.term.current, termNameOf(reading.term.current), reading.term.begins};
    h.nextTerm = {reading.term.next, termNameOf(reading.term.next), reading.term.ends};
    h.yuan = reading.yuan == 0 ? "" : std::string(YuanNames[static_cast<std::size_t>(reading.yuan - 1)]);
    h.juNumber = h.ju < 0 ? -h.ju : h.ju;
    h.isYangDun = h.ju > 0;
    layPlates(chart);

    h.noble = ganzhi::nobleOf(h.isYangDun ? 1 : 0, ganzhi::firstCharacter(ganzhi::ganZhiName(h.pillars.day)));
    writeHeaderLines(chart);
    colourFrames(chart);
    markHourVoidsAndHorse(chart, ganzhi::ganZhiName(h.pillars.hour));
    runPipeline(chart);
    return chart;
}

}  // namespace chart
