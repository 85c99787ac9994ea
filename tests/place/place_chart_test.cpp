// What the place and clock rules do to a chart: the year and month pillars
// and the term follow the instant, the day and hour pillars the local
// reading and the day-change rule, and the lunar date and the yuan the day.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/pipeline.h"
#include "ganzhi/ganzhi.h"

namespace {

using calendar::CivilMoment;
using calendar::DayChange;
using chart::ChartMethod;
using chart::ChartRequest;
using place::TimeBasis;

place::TimeRules rulesOf(TimeBasis basis, const std::string& name, double longitude, const std::string& zone,
                         DayChange dayChange = DayChange::At23, bool dst = true) {
    place::TimeRules r;
    r.basis = basis;
    r.place = {name, longitude, 0.0, zone};
    r.dayChange = dayChange;
    r.daylightSaving = dst;
    return r;
}

ChartRequest requestOf(CivilMoment m, place::TimeRules rules = {}, ChartMethod method = ChartMethod::ChaiBu) {
    ChartRequest r{.moment = m, .method = method, .rules = {}};
    r.rules = std::move(rules);
    return r;
}

std::string pillarName(const ganzhi::GanZhi& g) { return std::string(g.name()); }

const place::TimeRules urumqi(TimeBasis b) { return rulesOf(b, "乌鲁木齐", 87.6, "Asia/Shanghai"); }

TEST(PlaceChart, UrumqiAtElevenByEachBasis) {
    // The clock reads Beijing time; local mean time is 2 h 10 min behind it,
    // true solar time a further 11 min on 5 March. 惊蛰 began at 10:23
    // Beijing time that day: the month and the term are those after it
    // whatever the local reading, and only the hour pillar moves.
    struct Case {
        TimeBasis basis;
        const char* hour;
        CivilMoment local;
    };
    const Case cases[] = {
        {TimeBasis::Beijing, "戊午", {2024, 3, 5, 11, 0}},
        {TimeBasis::Clock, "戊午", {2024, 3, 5, 11, 0}},
        {TimeBasis::Mean, "丙辰", {2024, 3, 5, 8, 50}},
        {TimeBasis::True, "丙辰", {2024, 3, 5, 8, 38}},
    };
    for (const Case& c : cases) {
        const chart::TypedChart t = chart::computeTypedChart(requestOf({2024, 3, 5, 11, 0}, urumqi(c.basis)));
        const char* basis = place::timeBasisName(c.basis).data();
        EXPECT_EQ(pillarName(t.pillars.hour), c.hour) << basis;
        EXPECT_EQ(pillarName(t.pillars.day), "戊辰") << basis;
        EXPECT_EQ(pillarName(t.pillars.month), "丁卯") << basis;
        EXPECT_EQ(t.term.current, 3) << basis;  // 惊蛰
        EXPECT_EQ(t.ju, 1) << basis;            // 惊蛰上元: 阳遁一局
        EXPECT_EQ(t.local.minuteOf(), c.local) << basis;
        EXPECT_EQ(t.moment, (CivilMoment{2024, 3, 5, 11, 0}));  // the moment stays as typed
    }
    // Away from a term, every value laid is that of a Beijing-time chart at
    // the local reading.
    for (const Case& c : cases) {
        const chart::TypedChart t = chart::computeTypedChart(requestOf({2024, 3, 12, 11, 0}, urumqi(c.basis)));
        chart::TypedChart same = chart::computeTypedChart(requestOf({2024, 3, 12, c.local.hour, c.local.minute}));
        same.moment = t.moment;
        same.instant = t.instant;
        same.local = t.local;
        EXPECT_EQ(t, same) << place::timeBasisName(c.basis);
    }
}

TEST(PlaceChart, HeaderSaysWhatWasDone) {
    const chart::Chart c = chart::computeChart(requestOf({2024, 3, 5, 11, 0}, urumqi(TimeBasis::True)));
    EXPECT_EQ(c.header.timeLine, "真太阳时 乌鲁木齐 东经87°36′ 08:38（北京时间 11:00）");
    const chart::Chart ny = chart::computeChart(
        requestOf({2024, 7, 4, 23, 30}, rulesOf(TimeBasis::Clock, "纽约", -74.0, "America/New_York", DayChange::AtMidnight)));
    EXPECT_EQ(ny.header.timeLine, "当地钟表时间 纽约 22:30（北京时间 7月5日 11:30），零点换日");
    EXPECT_EQ(chart::computeChart(requestOf({2024, 3, 5, 11, 0})).header.timeLine, "");
}

// The one-line account of the rules a saved case shows names the same place
// as the header, without the readings of a moment.
TEST(PlaceChart, RulesOnOneLine) {
    const struct {
        place::TimeRules rules;
        const char* text;
    } cases[] = {
        {{}, ""},
        {rulesOf(TimeBasis::Beijing, "乌鲁木齐", 87.6, "Asia/Shanghai"), ""},
        {rulesOf(TimeBasis::Beijing, "", 120, "", DayChange::AtMidnight), "北京时间 · 0点换日"},
        {rulesOf(TimeBasis::True, "乌鲁木齐", 87.6, "Asia/Shanghai", DayChange::AtMidnight),
         "真太阳时 · 乌鲁木齐 东经87°36′ · 0点换日"},
        {rulesOf(TimeBasis::Mean, "", -74.0, ""), "平太阳时 · 西经74°00′"},
        {rulesOf(TimeBasis::Clock, "纽约", -74.0, "America/New_York", DayChange::At23, false),
         "当地钟表时间 · 纽约 · 不计夏令时"},
        {rulesOf(TimeBasis::Clock, "", 100.25, ""), "当地钟表时间 · 东经100°15′"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(place::rulesText(c.rules), c.text) << c.text;
        // Rules that chart alike are one once normalised.
        EXPECT_EQ(place::rulesText(place::normalisedRules(c.rules)), c.text) << c.text;
    }
    EXPECT_EQ(place::normalisedRules(rulesOf(TimeBasis::Beijing, "乌鲁木齐", 87.6, "Asia/Shanghai", DayChange::At23, false)),
              place::TimeRules{});
}

TEST(PlaceChart, DaylightSavingOfChina1988) {
    // 09:30 on the clock was 08:30 standard time: the hour of 辰, not of 巳.
    struct Case {
        CivilMoment typed;
        bool dst;
        const char* hour;
    };
    const Case cases[] = {
        {{1988, 7, 1, 10, 0}, true, "巳"},  {{1988, 7, 1, 10, 0}, false, "巳"},
        {{1988, 7, 1, 9, 30}, true, "辰"},  {{1988, 7, 1, 9, 30}, false, "巳"},
        {{1988, 7, 1, 1, 30}, true, "子"},  {{1988, 7, 1, 1, 30}, false, "丑"},
    };
    for (const Case& c : cases) {
        const auto rules = rulesOf(TimeBasis::Clock, "北京", 116.4, "Asia/Shanghai", DayChange::At23, c.dst);
        const chart::TypedChart t = chart::computeTypedChart(requestOf(c.typed, rules));
        EXPECT_EQ(std::string(t.pillars.hour.branch().name()), c.hour) << c.typed.hour << ":" << c.typed.minute << " " << c.dst;
    }
    // 00:30 with daylight saving is 23:30 of the day before, already the next day's 子 hour.
    const auto dst = rulesOf(TimeBasis::Clock, "北京", 116.4, "Asia/Shanghai");
    const chart::TypedChart t = chart::computeTypedChart(requestOf({1988, 7, 1, 0, 30}, dst));
    const chart::TypedChart plain = chart::computeTypedChart(requestOf({1988, 7, 1, 0, 30}));
    EXPECT_EQ(t.pillars.day, plain.pillars.day);
    EXPECT_EQ(t.local, (calendar::ExactMoment{1988, 6, 30, 23, 30, 0}));
}

TEST(PlaceChart, SydneyLateEveningUnderEachDayChange) {
    // 2024-07-10 23:30 in Sydney (UTC+10, no daylight saving in July).
    const CivilMoment typed{2024, 7, 10, 23, 30};
    const chart::TypedChart at23 = chart::computeTypedChart(
        requestOf(typed, rulesOf(TimeBasis::Clock, "悉尼", 151.2, "Australia/Sydney", DayChange::At23)));
    const chart::TypedChart at0 = chart::computeTypedChart(
        requestOf(typed, rulesOf(TimeBasis::Clock, "悉尼", 151.2, "Australia/Sydney", DayChange::AtMidnight)));
    const chart::TypedChart july10 = chart::computeTypedChart(requestOf({2024, 7, 10, 12, 0}));
    const chart::TypedChart july11 = chart::computeTypedChart(requestOf({2024, 7, 11, 12, 0}));
    EXPECT_EQ(at23.pillars.day, july11.pillars.day);
    EXPECT_EQ(at0.pillars.day, july10.pillars.day);
    EXPECT_EQ(at23.pillars.hour, at0.pillars.hour);  // the next day's 子 hour either way
    EXPECT_EQ(at23.pillars.hour.branch(), ganzhi::Branch::at(0));
    EXPECT_EQ(at23.lunarDate, july11.lunarDate);     // the lunar date follows the day pillar
    EXPECT_EQ(at0.lunarDate, july10.lunarDate);
    EXPECT_EQ(at23.yuan, july11.yuan);
    EXPECT_EQ(at0.yuan, july10.yuan);
    // Beijing time under the midnight rule: 23:30 keeps its day, its hour is 甲子.
    ChartRequest beijing = requestOf({2024, 3, 5, 23, 30});
    beijing.rules.dayChange = DayChange::AtMidnight;
    const chart::TypedChart b = chart::computeTypedChart(beijing);
    EXPECT_EQ(pillarName(b.pillars.day), "戊辰");
    EXPECT_EQ(pillarName(b.pillars.hour), "甲子");
    EXPECT_EQ(pillarName(chart::computeTypedChart(requestOf({2024, 3, 5, 23, 30})).pillars.day), "己巳");
    // 置闰 reads its block from the day of the day pillar.
    for (ChartMethod m : {ChartMethod::ZhiRun, ChartMethod::YinPan}) {
        ChartRequest late = requestOf({2024, 3, 5, 23, 30}, {}, m);
        late.rules.dayChange = DayChange::AtMidnight;
        const chart::TypedChart l = chart::computeTypedChart(late);
        const chart::TypedChart noon = chart::computeTypedChart(requestOf({2024, 3, 5, 12, 0}, {}, m));
        EXPECT_EQ(l.yuan, noon.yuan);
        EXPECT_EQ(l.lunarDate, noon.lunarDate);
    }
}

TEST(PlaceChart, YearMonthAndTermFollowTheInstant) {
    // 立春 2024 came at 16:27 Beijing time on 4 February, 03:27 in New York.
    // At 03:30 there the year is 甲辰 and the month 丙寅 although the local
    // day is the one whose Beijing noon is still before 立春's hour.
    const auto ny = rulesOf(TimeBasis::Clock, "纽约", -74.0, "America/New_York");
    const chart::TypedChart after = chart::computeTypedChart(requestOf({2024, 2, 4, 3, 30}, ny));
    EXPECT_EQ(pillarName(after.pillars.year), "甲辰");
    EXPECT_EQ(pillarName(after.pillars.month), "丙寅");
    EXPECT_EQ(after.term.current, 1);
    const chart::TypedChart before = chart::computeTypedChart(requestOf({2024, 2, 4, 3, 20}, ny));
    EXPECT_EQ(pillarName(before.pillars.year), "癸卯");
    EXPECT_EQ(before.term.current, 24);
    // The day pillar is New York's own day, 4 February.
    EXPECT_EQ(after.pillars.day, chart::computeTypedChart(requestOf({2024, 2, 4, 12, 0})).pillars.day);
    // 茅山 counts its hours from the term's instant.
    const chart::TypedChart maoShan = chart::computeTypedChart(requestOf({2024, 2, 4, 3, 30}, ny, ChartMethod::MaoShan));
    EXPECT_EQ(maoShan.yuan, 1);
}

TEST(PlaceChart, MomentsAtTheEndsOfTheYearsChartWithoutFault) {
    for (const char* zone : {"America/New_York", "Asia/Tokyo", ""}) {
        for (TimeBasis b : {TimeBasis::Clock, TimeBasis::Mean, TimeBasis::True}) {
            for (DayChange d : {DayChange::At23, DayChange::AtMidnight}) {
                for (const chart::MethodRow& row : chart::methodRows()) {
                    const ChartMethod m = row.id;
                    const auto rules = rulesOf(b, "", zone[0] == 'A' && zone[1] == 'm' ? -74.0 : 139.7, zone, d);
                    (void)chart::computeChart(requestOf({100, 1, 1, 0, 0}, rules, m));
                    (void)chart::computeChart(requestOf({9999, 12, 31, 23, 59}, rules, m));
                }
            }
        }
    }
}

}  // namespace
