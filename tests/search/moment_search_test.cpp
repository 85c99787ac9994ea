// The search: a moment checked by hand, the search against a plain scan of
// every chart of a month, and the limit, cancel, progress and range rules.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "ganzhi/lookups.h"
#include "ganzhi/utf8.h"
#include "search/clause_parser.h"
#include "search/moment_search.h"

namespace {

using namespace search;
using chart::ChartMethod;

Condition conditionOf(const std::vector<std::string>& texts) {
    Condition condition;
    for (const std::string& t : texts) {
        const ParsedClause p = parseClause(t);
        EXPECT_TRUE(p.clause) << t << ": " << p.error.message;
        if (p.clause) condition.push_back(*p.clause);
    }
    return condition;
}

SearchRequest requestOf(calendar::CivilDate from, calendar::CivilDate to, const std::vector<std::string>& clauses,
                        std::vector<ChartMethod> methods = {ChartMethod::ChaiBu}) {
    SearchRequest r;
    r.from = from;
    r.to = to;
    r.methods = std::move(methods);
    r.condition = conditionOf(clauses);
    r.limit = 0;
    return r;
}

// 2026-12-20 10:00 by 拆补, worked out by hand. Pillars 丙午 庚子 戊辰 丁巳;
// 大雪 and a 戊辰 day (the fifth of the 甲子 block, 上元) give 阴遁4局. The
// earth plate runs backward from 巽: 巽戊 震己 坤庚 坎辛 离壬 艮癸 兑丁 乾丙,
// 乙 in the centre. The hour 丁巳 is in the 甲寅 decade, whose 仪 癸 lies in
// 艮: duty star 天任, duty gate 生门. The hour stem 丁 lies in 兑, so 天任
// moves from 艮 to 兑, five places round, and so does every star: 天心 goes
// from 乾 to 离 and brings 乾's 丙. The gate counts three hours back from 艮
// (8 → 7 → 6 → 5, the centre, read as 坤): 生门 moves four places round, and
// 休门 comes from 坎 to 离. The spirits run backward from 值符 on 兑: 螣蛇
// 坤, 太阴 离, 六合 巽. So 离 holds 休门, 天丙 and 太阴: a 吉门 with a 奇
// under 太阴, 真诈. 巽 gets 开门 (from 乾), 天丁 (天柱 from 兑) and 六合:
// 休诈, in the palace of the hour stem 丁.
TEST(MomentSearch, FindsTheMomentWorkedOutByHand) {
    const SearchOutcome day = findMoments(requestOf({2026, 12, 20}, {2026, 12, 20}, {"真诈@离", "休诈@时干"}));
    ASSERT_FALSE(day.hits.empty());
    const Hit* hit = nullptr;
    for (const Hit& h : day.hits) {
        if (h.moment.hour == 10) hit = &h;
    }
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->moment, (calendar::CivilMoment{2026, 12, 20, 10, 0}));
    EXPECT_EQ(periodName(hit->period), "巳");
    EXPECT_EQ(hit->method, ChartMethod::ChaiBu);
    EXPECT_EQ(juText(hit->ju), "阴遁4局");
    EXPECT_EQ(starName(hit->dutyStar), "天任");
    EXPECT_EQ(gateName(hit->dutyGate), "生门");
    EXPECT_EQ(reasonText(hit->reasons), "离宫：真诈；巽宫（时干）：休诈");

    // The same palace named by its direction, and as any palace.
    const SearchOutcome south = findMoments(requestOf({2026, 12, 20}, {2026, 12, 20}, {"吉格@正南", "太阴@离", "休门@离"}));
    EXPECT_EQ(south.hits.size(), 1u);
    const SearchOutcome anywhere = findMoments(requestOf({2026, 12, 20}, {2026, 12, 20}, {"吉格", "天丙@离", "not 空@离"}));
    ASSERT_GE(anywhere.hits.size(), 1u);
    bool seen = false;
    for (const Hit& h : anywhere.hits) {
        if (h.moment.hour != 10) continue;
        seen = true;
        EXPECT_EQ(reasonText(h.reasons), "巽宫：休诈；离宫：真诈 天盘丙 不空");
    }
    EXPECT_TRUE(seen);
}

// The stem of a pillar as the search reads it: 甲 stands for its decade's 仪.
std::string stemOfPillar(int ganZhi) {
    const std::string name = ganzhi::ganZhiName(ganZhi);
    const std::string_view stem = ganzhi::firstCharacter(name);
    return std::string(stem == "甲" ? ganzhi::lastCharacter(ganzhi::xunHead(name)) : stem);
}

// The palace (RingIndex) where a stem stands on the heaven plate, the stem
// carried with 天禽 included; 0 when none.
int heavenPalaceOf(const chart::Chart& c, const std::string& stem) {
    for (int r = 1; r <= 8; ++r) {
        const chart::PalaceCell& p = c.palace(r);
        if (p.heavenStem == stem || (p.star.ends_with("禽芮") && p.star.starts_with(stem))) return r;
    }
    return 0;
}

struct Scan {
    std::string name;
    std::vector<std::string> clauses;
    std::vector<ChartMethod> methods;
    Step step;
    calendar::CalendarMode mode;
    std::function<bool(const chart::Chart&)> meets;  // read straight from the chart's fields
};

// Every moment of a month the search finds meets the condition, read from
// the chart's own fields, and every moment that does is found.
TEST(MomentSearch, FindsExactlyWhatAPlainScanFinds) {
    const std::vector<Scan> scans = {
        {"issue example", {"开门@坤", "值符@坤", "not 空@坤", "no 伏吟"}, {ChartMethod::ChaiBu}, Step::TwoHours,
         calendar::CalendarMode::Astronomical,
         [](const chart::Chart& c) {
             const chart::PalaceCell& kun = c.palace(6);
             // Stars (gates) stand at home when 天蓬 (休门) is in 坎.
             return kun.gate == "开门" && kun.spirit == "值符" && !kun.isVoid && c.palace(1).star != "天蓬" &&
                    c.palace(1).gate != "休门";
         }},
        {"tag of the day stem's palace", {"吉格@日干", "no 门迫"},
         {ChartMethod::ChaiBu, ChartMethod::YinPan, ChartMethod::TianYi}, Step::TwoHours,
         calendar::CalendarMode::Astronomical,
         [](const chart::Chart& c) {
             const int p = heavenPalaceOf(c, stemOfPillar(c.header.pillars.day));
             if (p == 0 || c.palace(p).dunjiaPattern.empty()) return false;
             for (const chart::PalaceCell& cell : c.palaces) {
                 if (cell.gatePressure) return false;
             }
             return true;
         }},
        {"hourly, formula calendar", {"休门@东北", "not 入墓@时干", "时格", "not 地丁@艮"}, {ChartMethod::YinPan},
         Step::OneHour, calendar::CalendarMode::Formula,
         [](const chart::Chart& c) {
             const int p = heavenPalaceOf(c, stemOfPillar(c.header.pillars.hour));
             return c.palace(2).gate == "休门" && p != 0 && !c.palace(p).stemInTomb &&
                    !c.header.specialHourPattern.empty() && c.palace(2).earthStem != "丁";
         }},
        {"反吟 and the horse", {"反吟", "马@坤", "not 天禽@坎"}, {ChartMethod::TianYi}, Step::TwoHours,
         calendar::CalendarMode::Astronomical,
         [](const chart::Chart& c) {
             return (c.palace(1).star == "天英" || c.palace(1).gate == "景门") && c.palace(6).hasHorse &&
                    !c.palace(1).star.ends_with("禽芮");
         }},
    };
    const calendar::CivilDate from{2026, 12, 13}, to{2027, 1, 12};
    for (const Scan& scan : scans) {
        SearchRequest r = requestOf(from, to, scan.clauses, scan.methods);
        r.step = scan.step;
        r.mode = scan.mode;
        const SearchOutcome outcome = findMoments(r);

        std::vector<std::pair<calendar::CivilMoment, ChartMethod>> expected;
        for (calendar::CivilDate d = from;; d = calendar::nextCivilDay(d, calendar::pillarCalendarKind)) {
            for (int h = 0; h < 24; h += scan.step == Step::TwoHours ? 2 : 1) {
                for (ChartMethod m : scan.methods) {
                    const calendar::CivilMoment moment{d.year, d.month, d.day, h, 0};
                    if (scan.meets(chart::computeChart({moment, m, scan.mode}))) expected.push_back({moment, m});
                }
            }
            if (d == to) break;
        }
        std::vector<std::pair<calendar::CivilMoment, ChartMethod>> found;
        for (const Hit& h : outcome.hits) found.push_back({h.moment, h.method});
        EXPECT_FALSE(expected.empty()) << scan.name << ": the month should hold some";
        EXPECT_EQ(found, expected) << scan.name;
        EXPECT_FALSE(outcome.moreExist);
        EXPECT_EQ(outcome.charts, chartsInRange(r)) << scan.name;
    }
}

TEST(MomentSearch, StopsAtTheLimitAndSaysWhetherMoreExist) {
    SearchRequest r = requestOf({2026, 12, 13}, {2027, 1, 12}, {"吉格"});
    const std::vector<Hit> all = findMoments(r).hits;
    ASSERT_GT(all.size(), 5u);
    r.limit = 5;
    const SearchOutcome limited = findMoments(r);
    EXPECT_EQ(limited.hits, std::vector<Hit>(all.begin(), all.begin() + 5));
    EXPECT_TRUE(limited.moreExist);
    r.limit = static_cast<int>(all.size());
    const SearchOutcome exact = findMoments(r);
    EXPECT_EQ(exact.hits.size(), all.size());
    EXPECT_FALSE(exact.moreExist);
}

// Without keeping the hits, a search hands each one on and holds none, so
// that a large limit costs no memory; the limit counts them all the same.
TEST(MomentSearch, HandsTheHitsOnWithoutKeepingThem) {
    SearchRequest r = requestOf({2026, 12, 13}, {2027, 1, 12}, {"吉格"});
    const std::vector<Hit> all = findMoments(r).hits;
    ASSERT_GT(all.size(), 5u);
    std::vector<Hit> handed;
    SearchControl control;
    control.keepHits = false;
    control.onHit = [&](const Hit& hit) { handed.push_back(hit); };
    r.limit = 5;
    const SearchOutcome limited = findMoments(r, control);
    EXPECT_TRUE(limited.hits.empty());
    EXPECT_EQ(limited.found, 5);
    EXPECT_TRUE(limited.moreExist);
    EXPECT_EQ(handed, std::vector<Hit>(all.begin(), all.begin() + 5));
}

TEST(MomentSearch, ReportsProgressAndHitsAndCanBeCancelled) {
    SearchRequest r = requestOf({2026, 1, 1}, {2026, 12, 31}, {"吉格"});
    std::vector<std::int64_t> done;
    std::int64_t total = 0;
    std::atomic<bool> cancel{false};
    int hits = 0;
    SearchControl control;
    control.cancel = &cancel;
    control.onProgress = [&](std::int64_t d, std::int64_t t) {
        done.push_back(d);
        total = t;
    };
    control.onHit = [&](const Hit&) {
        if (++hits == 3) cancel = true;
    };
    const SearchOutcome stopped = findMoments(r, control);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.hits.size(), 3u);
    EXPECT_LT(stopped.charts, 12 * 31);

    // Uncancelled, over a week: one report a day, ending at the total.
    r.to = {2026, 1, 7};
    done.clear();
    cancel = false;
    hits = -1000;
    findMoments(r, control);
    ASSERT_EQ(done.size(), 7u);
    EXPECT_EQ(done.back(), 7 * 12);
    EXPECT_EQ(total, 7 * 12);
}

TEST(MomentSearch, WalksTheDaysAndHoursOfTheRange) {
    // Julian to Gregorian: 1582-10-04 is followed by 1582-10-15.
    SearchRequest r = requestOf({1582, 10, 3}, {1582, 10, 16}, {}, {ChartMethod::ChaiBu, ChartMethod::TianYi});
    EXPECT_EQ(chartsInRange(r), 4 * 12 * 2);
    const SearchOutcome every = findMoments(r);
    ASSERT_EQ(every.hits.size(), 4u * 12 * 2);
    EXPECT_EQ(every.hits[2].moment, (calendar::CivilMoment{1582, 10, 3, 2, 0}));
    EXPECT_EQ(every.hits[2].method, ChartMethod::ChaiBu);
    EXPECT_EQ(every.hits[3].method, ChartMethod::TianYi);
    EXPECT_EQ(every.hits[48].moment, (calendar::CivilMoment{1582, 10, 15, 0, 0}));
    EXPECT_EQ(periodName(every.hits.back().period), "亥");

    // By the hour: 23:00 belongs to the 子 period.
    r.step = Step::OneHour;
    r.methods = {ChartMethod::YinPan};
    r.to = r.from;
    const SearchOutcome hourly = findMoments(r);
    ASSERT_EQ(hourly.hits.size(), 24u);
    EXPECT_EQ(periodName(hourly.hits[23].period), "子");
    EXPECT_EQ(periodName(hourly.hits[1].period), "丑");
    EXPECT_EQ(periodName(hourly.hits[2].period), "丑");

    // The last day the engine accepts.
    const SearchOutcome last = findMoments(requestOf({9999, 12, 31}, {9999, 12, 31}, {"吉格"}));
    EXPECT_EQ(last.charts, 12);
}

TEST(MomentSearch, RefusesARequestThatCannotBeSearched) {
    const auto problem = [](SearchRequest r) { return requestProblem(r).value_or(""); };
    SearchRequest r = requestOf({2026, 12, 13}, {2026, 12, 12}, {"吉格"});
    EXPECT_NE(problem(r).find("before it begins"), std::string::npos);
    EXPECT_TRUE(findMoments(r).hits.empty());
    r.to = {1582, 10, 10};
    EXPECT_NE(problem(r).find("no such day"), std::string::npos);
    r.from = {99, 12, 31};
    r.to = {100, 1, 1};
    EXPECT_NE(problem(r).find("no such day"), std::string::npos);
    r.from = {2027, 2, 29};
    EXPECT_NE(problem(r).find("no such day"), std::string::npos);
    r = requestOf({2026, 12, 13}, {2026, 12, 13}, {"吉格"}, {});
    EXPECT_NE(problem(r).find("no method"), std::string::npos);
    r.methods = {ChartMethod::ChaiBu};
    r.limit = -1;
    EXPECT_NE(problem(r).find("negative"), std::string::npos);
    r.limit = 1;
    EXPECT_EQ(requestProblem(r), std::nullopt);
}

}  // namespace
