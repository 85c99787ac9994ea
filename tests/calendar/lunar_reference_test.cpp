// Every civil day against the traditional calendar as listed in
// tests/data/lunar_months_1901_2200.txt (tools/gen-lunar-reference.js): the
// formula calendar over 1901..2100, the years of its leap table, and the
// astronomical calendar over 1901..2200.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/civil_date.h"
#include "calendar/lunar.h"

using namespace calendar;

namespace {

struct ReferenceMonth {
    std::int64_t firstDay;  // dayCount of its first civil day
    int lunarYear;
    int month;
    bool isLeap;
};

std::vector<ReferenceMonth> readReferenceMonths() {
    std::ifstream in(std::string(QMPAN_TEST_DATA_DIR "/lunar_months_1901_2200.txt"));
    std::vector<ReferenceMonth> months;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int y = 0, m = 0, d = 0;
        char dash1 = 0, dash2 = 0;
        ReferenceMonth month{};
        std::string leapMark;
        fields >> y >> dash1 >> m >> dash2 >> d >> month.lunarYear >> month.month >> leapMark;
        if (!fields.eof() && fields.fail()) ADD_FAILURE() << "unreadable line: " << line;
        month.firstDay = static_cast<std::int64_t>(dayCount(y, m, d, CalendarKind::Gregorian));
        month.isLeap = leapMark == "L";
        months.push_back(month);
    }
    return months;
}

std::string text(const CivilDate& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

std::string text(const LunarDate& l) {
    return std::to_string(l.year) + "/" + (l.isLeapMonth ? "L" : "") + std::to_string(l.month) + "/" +
           std::to_string(l.day);
}

void expectEveryDayAgrees(CalendarMode mode, int lastYear) {
    const std::vector<ReferenceMonth> months = readReferenceMonths();
    ASSERT_GT(months.size(), 3700u) << "reference data missing";

    const CalendarKind kind = CalendarKind::Gregorian;
    const auto first = static_cast<std::int64_t>(dayCount(1901, 1, 1, kind));
    const auto last = static_cast<std::int64_t>(dayCount(lastYear, 12, 31, kind));
    ASSERT_LE(months.front().firstDay, first);
    ASSERT_GE(months.back().firstDay + 29, last + 1);  // the list runs to the month holding 2201-01-01

    auto expectedOn = [&, i = std::size_t{0}](std::int64_t count) mutable {
        while (i + 1 < months.size() && months[i + 1].firstDay <= count) ++i;
        const ReferenceMonth& m = months[i];
        return LunarDate{m.lunarYear, m.month, static_cast<int>(count - m.firstDay) + 1, m.isLeap};
    };

    int differences = 0;
    LunarDate expected = expectedOn(first);
    for (std::int64_t count = first; count <= last; ++count) {
        const CivilDate date = civilDateOfDayCount(count, kind);
        const LunarDate expectedTomorrow = expectedOn(count + 1);
        const LunarDate atNoon = lunarDateOf({date.year, date.month, date.day, 12, 0}, mode);
        const LunarDate lateEvening = lunarDateOf({date.year, date.month, date.day, 23, 30}, mode);
        if (atNoon != expected || lateEvening != expectedTomorrow) {
            if (++differences <= 20) {
                ADD_FAILURE() << text(date) << ": noon " << text(atNoon) << " (want " << text(expected) << "), 23:30 "
                              << text(lateEvening) << " (want " << text(expectedTomorrow) << ")";
            }
        }
        expected = expectedTomorrow;
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace

TEST(LunarReference, EveryDayOf1901To2100InFormulaMode) { expectEveryDayAgrees(CalendarMode::Formula, 2100); }

TEST(LunarReference, EveryDayOf1901To2200InAstronomicalMode) {
    expectEveryDayAgrees(CalendarMode::Astronomical, 2200);
}
