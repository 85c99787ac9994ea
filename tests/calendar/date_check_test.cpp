#include <gtest/gtest.h>

#include <optional>

#include "calendar/date_check.h"

using calendar::CivilMoment;
using calendar::DateFault;

TEST(DateCheck, NamesThePartAtFault) {
    struct Case {
        CivilMoment m;
        std::optional<DateFault> fault;
    };
    const Case cases[] = {
        {{2024, 3, 5, 14, 7}, std::nullopt},
        {{100, 1, 1, 0, 0}, std::nullopt},
        {{9999, 12, 31, 23, 59}, std::nullopt},
        {{99, 12, 31, 0, 0}, DateFault::Year},
        {{10000, 1, 1, 0, 0}, DateFault::Year},
        {{2024, 0, 1, 0, 0}, DateFault::Month},
        {{2024, 13, 1, 0, 0}, DateFault::Month},
        {{2024, 1, 0, 0, 0}, DateFault::Day},
        {{2023, 2, 29, 0, 0}, DateFault::Day},
        {{1900, 2, 29, 0, 0}, DateFault::Day},       // Gregorian century year
        {{1500, 2, 29, 0, 0}, std::nullopt},         // Julian: every fourth year
        {{1582, 10, 4, 23, 59}, std::nullopt},
        {{1582, 10, 5, 0, 0}, DateFault::SwitchGap},
        {{1582, 10, 14, 0, 0}, DateFault::SwitchGap},
        {{1582, 10, 15, 0, 0}, std::nullopt},
        {{2024, 3, 5, 24, 0}, DateFault::Hour},
        {{2024, 3, 5, -1, 0}, DateFault::Hour},
        {{2024, 3, 5, 23, 60}, DateFault::Minute},
        // The first fault in the order year, month, day, hour, minute.
        {{99, 13, 40, 25, 61}, DateFault::Year},
        {{2023, 2, 29, 25, 0}, DateFault::Day},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calendar::checkMoment(c.m), c.fault)
            << c.m.year << "-" << c.m.month << "-" << c.m.day << " " << c.m.hour << ":" << c.m.minute;
    }
}
