#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "calendar/civil.h"
#include "chart/chart.h"
#include "chart/colours.h"
#include "ganzhi/names.h"

using namespace chart;

namespace {

template <std::size_t N>
bool inTable(const std::string& text, const std::array<ColourEntry, N>& table) {
    return colourOf(text, table).has_value();
}

// One chart is whole: ju in ±1..±9, every palace's stems, star, gate and
// spirit from their tables, each gate and spirit exactly once.
::testing::AssertionResult isWhole(const Chart& c) {
    const int ju = c.header.ju;
    if (ju == 0 || ju < -9 || ju > 9) return ::testing::AssertionFailure() << "ju " << ju;
    std::array<int, 8> gates{};
    std::array<int, 8> spirits{};
    for (const PalaceCell& p : c.palaces) {
        const bool starOk = inTable(p.star, StarColours) || p.star == c.centre.earthStem + "禽芮";
        if (!starOk || !inTable(p.gate, GateColours) || !inTable(p.spirit, SpiritColours) ||
            !inTable(p.heavenStem, StemColours) || !inTable(p.earthStem, StemColours)) {
            return ::testing::AssertionFailure() << p.trigram << ": " << p.star << p.gate << p.spirit << p.heavenStem
                                                 << p.earthStem;
        }
        for (std::size_t i = 0; i < 8; ++i) {
            if (GateColours[i].key == p.gate) ++gates[i];
            if (SpiritColours[i].key == p.spirit) ++spirits[i];
        }
    }
    const auto once = [](int n) { return n == 1; };
    if (!std::all_of(gates.begin(), gates.end(), once) || !std::all_of(spirits.begin(), spirits.end(), once)) {
        return ::testing::AssertionFailure() << "a gate or spirit twice";
    }
    if (!inTable(c.centre.earthStem, StemColours)) return ::testing::AssertionFailure() << "centre";
    return ::testing::AssertionSuccess();
}

void sweep(ChartMethod method, calendar::CalendarMode mode) {
    long charts = 0;
    for (int year = 1901; year <= 2050; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int days = static_cast<int>(calendar::dayOfYear(year, month + 1, 1, calendar::CalendarKind::Automatic) -
                                              calendar::dayOfYear(year, month, 1, calendar::CalendarKind::Automatic));
            for (int day = 1; day <= days; ++day) {
                for (int hour = 0; hour < 24; hour += 2) {
                    const Chart c = computeChart({{year, month, day, hour, 0}, method, mode});
                    ASSERT_TRUE(isWhole(c)) << year << "-" << month << "-" << day << " " << hour << ":00";
                    ++charts;
                }
            }
        }
    }
    EXPECT_EQ(charts, 54787L * 12);
}

}  // namespace

constexpr calendar::CalendarMode Formula = calendar::CalendarMode::Formula;
constexpr calendar::CalendarMode Astronomical = calendar::CalendarMode::Astronomical;

TEST(Sweep, EveryEvenHourChaiBu) { sweep(ChartMethod::ChaiBu, Formula); }
TEST(Sweep, EveryEvenHourYinPan) { sweep(ChartMethod::YinPan, Formula); }
TEST(Sweep, EveryEvenHourTianYi) { sweep(ChartMethod::TianYi, Formula); }
TEST(Sweep, EveryEvenHourYinPanAstronomical) { sweep(ChartMethod::YinPan, Astronomical); }

// Years 100..9999, including the Julian years, 1582 and the far future
// where the term formula drifts; both ends of each year.
void sweepAcceptedYears(calendar::CalendarMode mode) {
    using calendar::CivilMoment;
    for (int year = 100; year <= 9999; year += (year < 1700 ? 13 : 97)) {
        for (const CivilMoment m : {CivilMoment{year, 1, 1, 0, 0}, CivilMoment{year, 2, 29, 23, 59},
                                    CivilMoment{year, 6, 21, 12, 30}, CivilMoment{year, 12, 31, 23, 0}}) {
            for (ChartMethod method : {ChartMethod::ChaiBu, ChartMethod::YinPan, ChartMethod::TianYi}) {
                ASSERT_TRUE(isWhole(computeChart({m, method, mode}))) << year << " " << static_cast<int>(method);
            }
        }
    }
    for (int year : {1582, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; day += 2) {
                ASSERT_TRUE(isWhole(computeChart({{year, month, day, 23, 30}, ChartMethod::TianYi, mode})))
                    << year << month << day;
                ASSERT_TRUE(isWhole(computeChart({{year, month, day, 11, 0}, ChartMethod::YinPan, mode})))
                    << year << month << day;
            }
        }
    }
}

TEST(Sweep, EveryAcceptedYearGivesAWholeChart) {
    sweepAcceptedYears(Formula);
    sweepAcceptedYears(Astronomical);
}
