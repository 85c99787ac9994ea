#pragma once
// The chart as values: what each stage of the pipeline (pipeline.h) works
// out for one moment and one set-up method, before any text is written.
// Chart (chart.h) carries it as Chart::typed, beside the texts the page
// shows; computeTypedChart gives it alone, without the texts.
//
// Palaces are ganzhi::Palace values; tables by palace are indexed by the
// Luoshu number − 1 (PalaceTable below), so the centre has an entry too.

#include <array>
#include <cstdint>
#include <string_view>

#include "calendar/calendar_mode.h"
#include "calendar/lunar.h"
#include "calendar/moment.h"
#include "calendar/terms.h"
#include "chart/ju_basis.h"
#include "chart/method.h"
#include "ganzhi/decade.h"
#include "ganzhi/ganzhi.h"
#include "ganzhi/gate.h"
#include "ganzhi/palace.h"
#include "ganzhi/ring_marks.h"
#include "ganzhi/spirit.h"
#include "ganzhi/star.h"
#include "ganzhi/stem.h"

namespace chart {


// One value per palace, the centre included, read by Palace.
template <typename T>
struct PalaceTable {
    std::array<T, 9> byLuoshu{};  // entry Luoshu number − 1

    constexpr T& operator[](ganzhi::Palace p) { return byLuoshu[static_cast<std::size_t>(p.luoshu() - 1)]; }
    constexpr const T& operator[](ganzhi::Palace p) const {
        return byLuoshu[static_cast<std::size_t>(p.luoshu() - 1)];
    }
    friend constexpr bool operator==(const PalaceTable&, const PalaceTable&) = default;
};

// The four pillars as stem-branch pairs.
struct Pillars {
    ganzhi::GanZhi year, month, day, hour;
    friend constexpr bool operator==(const Pillars&, const Pillars&) = default;
};

// Seasonal strength of a gate against the month (旺 相 休 囚 废): the steps
// from the gate's element to the month's in generating order.
enum class SeasonalState : std::uint8_t { Prosperous, Strong, Resting, Confined, Dead };

// The fu-yin / fan-yin banner, in the order its rows are tested (fu_fan_yin.h).
enum class FuFanYin : std::uint8_t {
    FuYinBoth, StarFanGateFu, StarFuGateFan, FanYinBoth, FuYinStars, FuYinGates, FanYinStars, FanYinGates, Neither
};

// The special hour titles, in the order the rules are tested; None for none.
enum class SpecialHour : std::uint8_t { None, WuBuYu, TianXian, YuNvShouMen, SanQiDeShi };

// The seventeen dunjia patterns (dunjia_patterns.h) in rule order; None for none.
enum class DunjiaPattern : std::uint8_t {
    None, ZhenZha, ChongZha, XiuZha, TianJia, DiJia, RenJia, ShenJia, GuiJia,
    TianDun, DiDun, RenDun, ShenDun, GuiDun, FengDun, YunDun, LongDun, HuDun
};

// The marks of one outer palace. The stems of a palace are its heaven and
// earth stem and, where it stands, the centre's earth stem: 天禽 carries it
// on the heaven plate of the palace 天芮 reaches (shown "X禽芮"), and it
// lodges on the earth plate of 坤 (中五寄坤).
struct PalaceMarks {
    bool isVoid = false;          // 空亡: a void branch of the hour's decade lies here
    bool hasHorse = false;        // 驿马 of the hour branch
    bool hasPunishment = false;   // 六仪击刑: a stem of the palace strikes here
    bool gatePressure = false;    // 门迫
    bool stemInTomb = false;      // 入墓: a heaven-plate stem stands in its tomb palace
    SeasonalState seasonalState = SeasonalState::Prosperous;
    DunjiaPattern pattern = DunjiaPattern::None;  // the last rule that holds for any stem pair
    // Marks that hold only through the centre's stem.
    bool punishmentByCentreStem = false;
    bool tombByCentreStem = false;
    bool patternByCentreStem = false;
    friend constexpr bool operator==(const PalaceMarks&, const PalaceMarks&) = default;
};

struct TypedChart {
    // Calendar facts of the (clamped) moment.
    ChartMethod method = ChartMethod::ChaiBu;
    calendar::CalendarMode calendarMode = calendar::DefaultCalendarMode;
    calendar::CivilMoment moment;             // as typed (clamped)
    calendar::ExactMoment instant;            // the instant in UTC+8 (the moment itself by default)
    calendar::ExactMoment local;              // the reading the day and hour pillars are taken in
    Pillars pillars;
    calendar::LunarDate lunarDate;
    calendar::TermSpan term;      // the term in force and the next one
    int labelTerm = 1;            // term index of the method's term label (天乙 and 置闰 count their own)
    int yuan = 0;                 // 1..3 (上 中 下); 0 for 阴盘
    JuBasis juBasis;              // what the ju rests on, for 置闰 and 茅山

    // Ju: signed, > 0 阳遁, < 0 阴遁, magnitude 1..9.
    int ju = 1;
    constexpr bool isYangDun() const { return ju > 0; }
    constexpr int juNumber() const { return ju < 0 ? -ju : ju; }

    // Plates.
    PalaceTable<ganzhi::Stem> earthStem;    // all nine palaces
    PalaceTable<ganzhi::Star> star;         // outer palaces: the star standing there
    PalaceTable<ganzhi::Stem> heavenStem;   // outer palaces: the stem its star carries
    PalaceTable<ganzhi::Gate> gate;         // outer palaces
    PalaceTable<ganzhi::Spirit> spirit;     // outer palaces
    ganzhi::Decade hourDecade;
    ganzhi::Stem hourStem;                  // the hour's own stem, or at a 甲 hour the decade's six-yi stem
    ganzhi::Palace dutyPalace;              // where the decade's six-yi stem lies on the earth plate
    ganzhi::Palace hourStemPalace;          // where hourStem lies on the earth plate
    ganzhi::Star dutyStar;                  // 值符: the star of dutyPalace (天禽 for the centre)
    ganzhi::Gate dutyGate;                  // 值使: the gate of dutyPalace (死门 for the centre)
    ganzhi::Palace dutyGatePalace;          // where the duty gate arrives (the centre possible)

    // Method rows.
    PalaceTable<ganzhi::Stem> hiddenStem;   // all nine palaces
    bool hasEarthSpirits = false;           // 拆补 and 天乙
    PalaceTable<ganzhi::Spirit> earthSpirit;  // outer palaces, laid from the duty palace
    PalaceTable<ganzhi::Spirit> gateSpirit;   // outer palaces, laid from the duty gate's palace

    // Marks.
    PalaceTable<PalaceMarks> marks;         // outer palaces
    FuFanYin fuFanYin = FuFanYin::Neither;
    SpecialHour specialHour = SpecialHour::None;

    // The outer ring, by branch position 0..11 (子 … 亥).
    ganzhi::Branch noble;
    std::array<ganzhi::Branch, 12> monthGeneral{};
    std::array<ganzhi::BuildingStar, 12> buildingStar{};
    std::array<ganzhi::HeavenlyGeneral, 12> heavenlyGeneral{};

    friend constexpr bool operator==(const TypedChart&, const TypedChart&) = default;
};

}  // namespace chart
