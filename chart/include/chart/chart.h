#pragma once
// The Chart: everything the chart page shows for one moment and one set-up
// method. Every text field holds exactly the text the page shows; the
// pipeline (pipeline.h) works on values and writes the texts last. The
// values themselves are kept in Chart::typed (typed_chart.h).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_mode.h"
#include "calendar/lunar.h"
#include "calendar/moment.h"
#include "calendar/pillars.h"
#include "chart/methods.h"
#include "chart/request.h"
#include "chart/typed_chart.h"
#include "ganzhi/palace.h"

namespace chart {


struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One palace of the eight around the centre, named by its trigram.
struct PalaceCell {
    std::string trigram;            // 坎 艮 震 巽 离 坤 兑 乾
    std::string spirit;             // 八神_X
    std::string star;               // 九星_X: "天蓬" …, or centre stem + "禽芮"
    std::string gate;               // 八门_X
    std::string heavenStem;         // 天盘天干_X
    std::string earthStem;          // 地盘天干_X
    std::string hiddenStem;         // 阴干_X
    std::string earthSpirit;        // 地盘隐干_X (empty when the method has no such row)
    std::string gateSpirit;         // 地盘隐干_X1
    std::string earthGrowthStage;   // 地盘生旺死绝_X
    std::string heavenGrowthStage;  // 天干生旺死绝_X
    std::string seasonalState;      // 余气_X
    bool hasPunishment = false;     // 六仪击刑_X (only 艮 震 巽 离 坤 have the box)
    std::string dunjiaPattern;      // 遁甲格_X, empty = no tag
    bool isVoid = false;            // 空亡_X
    bool hasHorse = false;          // 马星X (only 艮 坤 巽 乾 have the picture)
    bool gatePressure = false;      // 门迫: the gate overcomes the palace's element
    bool stemInTomb = false;        // 入墓: the heaven stem stands in its tomb palace
    Rgb frameColour;                // border of X宫_外形框

    friend bool operator==(const PalaceCell&, const PalaceCell&) = default;
};

// The centre palace 中五.
struct CentreCell {
    std::string earthStem;   // 中五地干
    std::string lodgedStem;  // 中五地干1: the earth stem of 坤
    std::string hiddenStem;  // 阴干_中五

    friend bool operator==(const CentreCell&, const CentreCell&) = default;
};

// One branch position of the outer ring.
struct RingCell {
    std::string branch;           // 子 … 亥
    std::string monthGeneral;     // 月将_Y
    std::string buildingStar;     // 十二建星_Y
    std::string heavenlyGeneral;  // 天将_Y

    friend bool operator==(const RingCell&, const RingCell&) = default;
};

// A solar term and its exact moment (UTC+8, to the second).
struct ChartTerm {
    int index = 0;                      // 1 = 立春 … 22 = 冬至, 23 = 小寒, 24 = 大寒
    std::string name;                   // "立春" …
    calendar::ExactMoment moment;

    friend bool operator==(const ChartTerm&, const ChartTerm&) = default;
};

struct ChartHeader {
    ChartMethod method = ChartMethod::ChaiBu;  // its text: methodText(method)
    calendar::CalendarMode calendarMode = calendar::DefaultCalendarMode;
    calendar::CivilMoment moment;       // after clamping
    calendar::FourPillars pillars;
    calendar::LunarDate lunarDate;
    std::string solarTermName;          // 节气名: the method's term label (天乙 counts its own)
    ChartTerm term;                     // the term in force at the moment
    ChartTerm nextTerm;                 // the term that follows it
    std::string yuan;                   // "上" "中" "下" for 拆补 and 天乙; "" for 阴盘
    int ju = 1;                         // signed: > 0 阳遁, < 0 阴遁, never 0
    int juNumber = 1;                   // |ju|
    bool isYangDun = true;
    std::string noble;                  // branch of the noble
    ganzhi::Palace dutyPalace;          // the centre possible
    std::string dutyStar;               // short name, e.g. "蓬"
    std::string dutyGate;               // short name, e.g. "休"
    ganzhi::Palace dutyGatePalace;      // where the duty gate arrives (the centre possible)

    std::string civilDateLine;          // 公历时间信息
    std::string lunarDateLine;          // 阴历时间信息
    std::string pillarsLine;            // 时间四柱
    std::string juLine;                 // 那一局
    std::string xunLine;                // 旬首
    std::string monthGeneralLine;       // 月将
    std::string nobleLine;              // 贵人
    std::string dutyStarLine;           // 值符信息
    std::string dutyGateLine;           // 值使信息
    std::string voidLine;               // 旬空信息
    std::string centreTitle;            // 中宫标题
    std::string specialHourPattern;     // 特殊标题, empty = none
    std::string fuFanYinLine1;          // 透明标签35
    std::string fuFanYinLine2;          // 透明标签36
    std::string timeLine = {};          // the place and clock read by (timeLineOf); empty by default
    place::TimeRules rules = {};        // the request's place and clock rules

    friend bool operator==(const ChartHeader&, const ChartHeader&) = default;
};

// Text colours of the chart page, keyed by the text a label shows.
struct ColourEntry {
    std::string_view key;  // empty: an entry no text is keyed to
    Rgb colour;
    friend bool operator==(const ColourEntry&, const ColourEntry&) = default;
};
struct ColourTables {
    std::array<ColourEntry, 8> spirits{};
    std::array<ColourEntry, 8> gates{};
    std::array<ColourEntry, 9> stars{};
    std::array<ColourEntry, 9> stems{};

    friend bool operator==(const ColourTables&, const ColourTables&) = default;
};

struct Chart {
    // A chart names its palaces and ring cells from the start; every other
    // field is empty until a chart is computed into it.
    Chart();
    // The texts of a typed chart, which the chart keeps as `typed`
    // (chart_texts.cpp, the pipeline's last stage).
    explicit Chart(const TypedChart& typed);

    ChartHeader header;
    std::array<PalaceCell, 8> palaces;  // by RingIndex − 1: 坎 艮 震 巽 离 坤 兑 乾
    CentreCell centre;
    std::array<RingCell, 12> ring;      // by branch: 子 丑 … 亥
    TypedChart typed;                   // the values the texts are written from

    // The text colours of the page; the same for every chart.
    static const ColourTables colours;

    friend bool operator==(const Chart&, const Chart&) = default;

    PalaceCell& palace(int ringIndex) { return palaces[static_cast<std::size_t>(ringIndex - 1)]; }
    const PalaceCell& palace(int ringIndex) const { return palaces[static_cast<std::size_t>(ringIndex - 1)]; }
    // The palace of a trigram character, or nullptr.
    PalaceCell* palaceOf(std::string_view trigram);
    const PalaceCell* palaceOf(std::string_view trigram) const;
    // The ring cell of a branch character, or nullptr.
    RingCell* ringOf(std::string_view branch);
    const RingCell* ringOf(std::string_view branch) const;
};

// Clamps the five fields as the date page's request does: year 100..9999,
// month 1..12, day 1..31, hour 0..23, minute 0..59, then the day to the
// month's length (February 29 in leap years).
calendar::CivilMoment clampMoment(const calendar::CivilMoment& raw);

// The whole chart of a request: every stage (pipeline.h) and the texts. The
// moment is clamped first.
Chart computeChart(const ChartRequest& request);

// What a chart's rules did, for its header: the basis, the place, the local
// reading the pillars were taken in and the instant in Beijing time, e.g.
// "真太阳时 乌鲁木齐 东经87°36′ 08:39（北京时间 11:00）"; the day change when it
// is midnight. Empty under the default rules.
std::string timeLineOf(const TypedChart& typed, const place::TimeRules& rules);

// Colour of a label's text in one of the tables; nullopt when no entry is
// keyed to the text (the label then keeps the colour it had).
std::optional<Rgb> colourOf(std::string_view text, const std::array<ColourEntry, 8>& table);
std::optional<Rgb> colourOf(std::string_view text, const std::array<ColourEntry, 9>& table);

}  // namespace chart
