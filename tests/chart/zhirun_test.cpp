// 置闰 and 茅山: their ju and its basis, and what they share with 拆补.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calendar/civil_date.h"
#include "calendar/civil_second.h"
#include "calendar/moment_facts.h"
#include "calendar/terms.h"
#include "chart/chart.h"
#include "chart/ju.h"
#include "chart/pipeline.h"
#include "chart/zhirun.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"

using calendar::CalendarMode;
using calendar::CivilMoment;
using namespace chart;

namespace {

constexpr CalendarMode Astronomical = CalendarMode::Astronomical;
constexpr CalendarMode Formula = CalendarMode::Formula;

JuFacts juAt(ChartMethod method, const CivilMoment& m, CalendarMode mode = Astronomical) {
    return juOf(method, calendar::momentFactsOf(m, mode));
}

std::string termName(int index) { return std::string(ganzhi::nameAt(ganzhi::TermNameTable, index)); }

std::string dateText(const calendar::CivilDate& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

ZhiRunBasis zhiRunBasisAt(const CivilMoment& m, CalendarMode mode = Astronomical) {
    const JuFacts ju = juAt(ChartMethod::ZhiRun, m, mode);
    const auto* basis = std::get_if<ZhiRunBasis>(&ju.basis);
    return basis ? *basis : ZhiRunBasis{};
}

}  // namespace

TEST(ZhiRun, WorkedExamples) {
    struct Case {
        CivilMoment moment;
        int ju;
        const char* juLine;
        const char* futou;
        int offset;
        BlockStanding standing;
        bool leap;
        int chaiBu;
    };
    const Case cases[] = {
        // 夏至 2024-06-21 04:50: the block of 06-14 already carries it, seven days early.
        {{2024, 6, 14, 12, 0}, -9, "阴遁9局 夏至上元  ", "2024-6-14", 7, BlockStanding::ChaoShen, false, 6},
        // 大雪 2024-12-06 23:16 fell ten days after its 符头 (11-26): the block of
        // 12-11 is its 闰, and the chart stays 阴遁 two days after 冬至.
        {{2024, 12, 23, 12, 0}, -1, "阴遁1局 大雪下元  ", "2024-12-11", -5, BlockStanding::JieQi, true, 4},
        // 小寒 begins at 10:32 that day, but the next 符头 is 01-10: 冬至 runs on.
        {{2025, 1, 5, 12, 0}, 4, "阳遁4局 冬至下元  ", "2024-12-26", -5, BlockStanding::JieQi, false, 5},
        // 芒种 2024-06-05 12:09, six days after the 符头 of 05-30.
        {{2024, 5, 30, 12, 0}, 6, "阳遁6局 芒种上元  ", "2024-5-30", 6, BlockStanding::ChaoShen, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.juLine);
        const Chart chart = computeChart({c.moment, ChartMethod::ZhiRun, Astronomical});
        EXPECT_EQ(chart.header.ju, c.ju);
        EXPECT_EQ(chart.header.juLine, c.juLine);
        const auto* basis = std::get_if<ZhiRunBasis>(&chart.typed.juBasis);
        ASSERT_NE(basis, nullptr);
        EXPECT_EQ(dateText(basis->futou), c.futou);
        EXPECT_EQ(basis->offsetDays, c.offset);
        EXPECT_EQ(basis->standing(), c.standing);
        EXPECT_EQ(basis->leap, c.leap);
        EXPECT_EQ(juAt(ChartMethod::ChaiBu, c.moment).ju, c.chaiBu);
    }
}

TEST(ZhiRun, TheLeapTurnsOnTheTermsDateAlone) {
    // 大雪 1975-12-08 01:46 is nine days after its 符头 (11-29): a 闰. 大雪
    // 1995-12-07 22:22 is eight days after its 符头 (11-29): none. Neither
    // turns on the hour of the term.
    struct Case {
        int year;
        const char* moment;
        int offset;
        bool leap;
    };
    for (const Case& c : {Case{1975, "1975-12-8 1:46", 9, true}, Case{1995, "1995-12-7 22:22", 8, false}}) {
        SCOPED_TRACE(c.year);
        const auto blocks = zhiRunBlocksOfYear(c.year, Astronomical);
        ASSERT_GE(blocks.size(), 24u);
        std::size_t first = 0;
        while (first < blocks.size() && blocks[first].label != 21) ++first;
        ASSERT_LT(first, blocks.size());
        const ZhiRunBlock& daXue = blocks[first];
        const calendar::ExactMoment& m = daXue.termMoment;
        EXPECT_EQ(std::to_string(m.year) + "-" + std::to_string(m.month) + "-" + std::to_string(m.day) + " " +
                      std::to_string(m.hour) + ":" + std::to_string(m.minute),
                  c.moment);
        EXPECT_EQ(daXue.offsetDays, c.offset);
        EXPECT_EQ(c.offset >= ZhiRunLeapThreshold, c.leap);
        const bool leapFollows = first + 1 < blocks.size() && blocks[first + 1].label == 21;
        EXPECT_EQ(leapFollows, c.leap);
        if (leapFollows) {
            EXPECT_TRUE(blocks[first + 1].leap);
        }
    }
}

TEST(ZhiRun, ADayIsTheDayOfTheDayPillar) {
    // 2024-06-14 is the 符头 (甲子) of the 夏至 block; from 23:00 on 06-13 the
    // day pillar is already 06-14's, and so is the block. The label never
    // depends on the hour within the day.
    EXPECT_EQ(juAt(ChartMethod::ZhiRun, {2024, 6, 13, 22, 59}).ju, 9);  // 芒种下元
    EXPECT_EQ(termName(juAt(ChartMethod::ZhiRun, {2024, 6, 13, 22, 59}).labelTerm), "芒种");
    EXPECT_EQ(juAt(ChartMethod::ZhiRun, {2024, 6, 13, 23, 0}).ju, -9);  // 夏至上元
    EXPECT_EQ(juAt(ChartMethod::ZhiRun, {2024, 6, 14, 0, 0}).ju, -9);
    EXPECT_EQ(termName(juAt(ChartMethod::ZhiRun, {2024, 6, 13, 23, 30}).labelTerm), "夏至");
    // The term's hour does not move the block: 夏至 at 04:50 on 06-21, the
    // same label all day before and after it.
    EXPECT_EQ(zhiRunBasisAt({2024, 6, 21, 4, 0}), zhiRunBasisAt({2024, 6, 21, 5, 0}));
}

TEST(ZhiRun, BothCalendarsAndTheEndsOfTheYears) {
    // Every accepted moment gets a block that holds its day, in either calendar.
    for (CalendarMode mode : {Astronomical, Formula}) {
        for (const CivilMoment& m : {CivilMoment{100, 1, 1, 0, 0}, CivilMoment{1582, 10, 4, 23, 30},
                                     CivilMoment{1582, 10, 15, 0, 0}, CivilMoment{9999, 12, 31, 23, 59}}) {
            const JuFacts ju = juAt(ChartMethod::ZhiRun, m, mode);
            const auto* basis = std::get_if<ZhiRunBasis>(&ju.basis);
            ASSERT_NE(basis, nullptr);
            const calendar::CivilDate day = calendar::civilDateOfDayCount(
                zhiRunDayOf(m, calendar::momentFactsOf(m, mode).pillars.day), calendar::lunarCalendarKind);
            const double futou = calendar::dayCount(basis->futou.year, basis->futou.month, basis->futou.day,
                                                    calendar::CalendarKind::Automatic);
            const double of = calendar::dayCount(day.year, day.month, day.day, calendar::CalendarKind::Automatic);
            EXPECT_GE(of - futou, 0) << m.year;
            EXPECT_LT(of - futou, 15) << m.year;
            EXPECT_GE(basis->offsetDays, -9) << m.year;
            EXPECT_LE(basis->offsetDays, 14) << m.year;
        }
    }
}

TEST(MaoShan, YuanChangesFiveAndTenDaysAfterTheTermToTheMinute) {
    // For terms of both calendars: the minute before each mark is still the
    // yuan before, the minute after it the next one; the term's own moment
    // opens 上元.
    for (CalendarMode mode : {Astronomical, Formula}) {
        for (int year : {1850, 2024, 2025}) {
            for (int term : {1, 10, 22}) {
                const std::int64_t begins = calendar::termSecondOf(year, term, mode);
                const auto at = [&](std::int64_t second) {
                    return juAt(ChartMethod::MaoShan, calendar::exactMomentOfCivilSecond(second).minuteOf(), mode);
                };
                SCOPED_TRACE(std::to_string(year) + " " + termName(term));
                EXPECT_EQ(at(begins - 60).labelTerm, term == 1 ? 24 : term - 1);
                EXPECT_EQ(at(begins - 60).yuan, 3);
                for (int mark = 0; mark < 3; ++mark) {
                    const std::int64_t s = begins + std::int64_t{mark} * MaoShanYuanHours * 3600;
                    if (mark > 0) {
                        EXPECT_EQ(at(s - 60).yuan, mark) << "before mark " << mark;
                    }
                    const JuFacts after = at(s + 60);
                    EXPECT_EQ(after.yuan, mark + 1) << "after mark " << mark;
                    EXPECT_EQ(after.labelTerm, term);
                    const CivilMoment moment = calendar::exactMomentOfCivilSecond(s + 60).minuteOf();
                    EXPECT_EQ(after.ju > 0, juAt(ChartMethod::ChaiBu, moment, mode).ju > 0);
                    const auto* basis = std::get_if<MaoShanBasis>(&after.basis);
                    ASSERT_NE(basis, nullptr);
                    EXPECT_EQ(basis->term, term);
                    EXPECT_EQ(calendar::civilSecondOf(basis->termMoment), begins);
                    // The moment of the minute after the mark, less the term's.
                    const std::int64_t since = s + 60 - (s + 60) % 60 - begins;
                    EXPECT_EQ(basis->secondsSince, since);
                }
            }
        }
    }
}

TEST(MaoShan, TheJuIsTheTermsForItsYuan) {
    // 芒种 2024-06-05 12:09:55: on 06-14 12:00 (216 hours on) it is 芒种中元,
    // 阳遁3局, where 拆补 has 芒种上元 (甲子, 阳遁6局).
    const Chart c = computeChart({{2024, 6, 14, 12, 0}, ChartMethod::MaoShan, Astronomical});
    EXPECT_EQ(c.header.juLine, "阳遁3局 芒种中元  ");
    EXPECT_EQ(c.header.yuan, "中");
    EXPECT_EQ(juAt(ChartMethod::ChaiBu, {2024, 6, 14, 12, 0}).ju, 6);
}

TEST(NewMethods, LayTheChartAsChaiBuDoesForTheSameJu) {
    // Where 置闰 or 茅山 reach the ju 拆补 has at the same moment, every palace,
    // the centre and the ring are the same; only the method's own texts differ.
    int compared = 0;
    for (int day = 1; day <= 28; ++day) {
        for (int hour = 0; hour < 24; hour += 3) {
            const CivilMoment m{2024, 6, day, hour, 10};
            const Chart chaiBu = computeChart({m, ChartMethod::ChaiBu, Astronomical});
            for (ChartMethod method : {ChartMethod::ZhiRun, ChartMethod::MaoShan}) {
                const Chart other = computeChart({m, method, Astronomical});
                if (other.header.ju != chaiBu.header.ju) continue;
                ++compared;
                EXPECT_EQ(other.palaces, chaiBu.palaces) << day << " " << hour;
                EXPECT_EQ(other.centre, chaiBu.centre);
                EXPECT_EQ(other.ring, chaiBu.ring);
                EXPECT_EQ(other.header.monthGeneralLine, chaiBu.header.monthGeneralLine);
                EXPECT_EQ(other.header.centreTitle, std::string(methodRow(method).centreTitle));
            }
        }
    }
    EXPECT_GT(compared, 40);
}

TEST(NewMethods, TheMonthGeneralFollowsTheTermInForce) {
    // 2024-12-23 is 冬至 in the sky while 置闰 still labels it 大雪 (its 闰):
    // the general is 冬至's, as in 拆补, not the label's.
    const CivilMoment m{2024, 12, 23, 12, 0};
    const Chart zhiRun = computeChart({m, ChartMethod::ZhiRun, Astronomical});
    const Chart chaiBu = computeChart({m, ChartMethod::ChaiBu, Astronomical});
    ASSERT_EQ(zhiRun.header.solarTermName, "大雪");
    ASSERT_EQ(zhiRun.header.term.name, "冬至");
    EXPECT_EQ(zhiRun.header.monthGeneralLine, chaiBu.header.monthGeneralLine);
    EXPECT_EQ(zhiRun.header.monthGeneralLine, "月将：" + std::string(ganzhi::monthGeneralOfTerm(22).name()));
    EXPECT_NE(ganzhi::monthGeneralOfTerm(22), ganzhi::monthGeneralOfTerm(21));
    for (std::size_t b = 0; b < 12; ++b) EXPECT_EQ(zhiRun.ring[b].monthGeneral, chaiBu.ring[b].monthGeneral);
    // 天乙 keeps the general of its own label.
    const Chart tianYi = computeChart({{2024, 12, 20, 12, 0}, ChartMethod::TianYi, Astronomical});
    EXPECT_EQ(tianYi.header.monthGeneralLine,
              "月将：" + std::string(ganzhi::monthGeneralOfTerm(tianYi.typed.labelTerm).name()));
}

TEST(NewMethods, OnlyTheyCarryABasis) {
    for (const MethodRow& row : methodRows()) {
        const TypedChart t = computeTypedChart({{2024, 6, 14, 12, 0}, row.id, Astronomical});
        const bool hasBasis = !std::holds_alternative<std::monostate>(t.juBasis);
        EXPECT_EQ(hasBasis, row.id == ChartMethod::ZhiRun || row.id == ChartMethod::MaoShan) << row.name;
    }
}
