// Reading the five date boxes: what is a moment, and what is said otherwise.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "chart/chart.h"
#include "qmpan/date_entry.h"

namespace {

using calendar::CivilMoment;
using qmpan::DateField;

struct Accepted {
    const char* what;
    std::array<const char16_t*, 5> texts;
    CivilMoment moment;
};
void PrintTo(const Accepted& c, std::ostream* out) { *out << c.what; }

std::array<QString, 5> qstrings(const std::array<const char16_t*, 5>& texts) {
    std::array<QString, 5> result;
    for (std::size_t i = 0; i < texts.size(); ++i) result[i] = QString::fromUtf16(texts[i]);
    return result;
}

class AcceptedEntry : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedEntry, GivesTheMomentTyped) {
    const qmpan::DateEntry entry = qmpan::readDateEntry(qstrings(GetParam().texts));
    ASSERT_TRUE(entry.moment.has_value()) << entry.problem.toStdString();
    EXPECT_EQ(*entry.moment, GetParam().moment);
    EXPECT_TRUE(entry.problem.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AcceptedEntry,
    ::testing::Values(
        Accepted{"plain", {u"2024", u"3", u"5", u"14", u"7"}, {2024, 3, 5, 14, 7}},
        Accepted{"full-width digits", {u"２０２４", u"３", u"５", u"１４", u"０７"}, {2024, 3, 5, 14, 7}},
        Accepted{"blanks around, full-width blank too", {u" 2024 ", u"\t3", u"　5　", u"14 ", u"0"}, {2024, 3, 5, 14, 0}},
        Accepted{"leading zeros", {u"0000002024", u"03", u"05", u"00", u"00"}, {2024, 3, 5, 0, 0}},
        Accepted{"Gregorian leap day", {u"2000", u"2", u"29", u"12", u"0"}, {2000, 2, 29, 12, 0}},
        Accepted{"Julian leap day of a century year", {u"1500", u"2", u"29", u"12", u"0"}, {1500, 2, 29, 12, 0}},
        Accepted{"last Julian day", {u"1582", u"10", u"4", u"23", u"59"}, {1582, 10, 4, 23, 59}},
        Accepted{"first Gregorian day", {u"1582", u"10", u"15", u"0", u"0"}, {1582, 10, 15, 0, 0}},
        Accepted{"first year", {u"100", u"1", u"1", u"0", u"0"}, {100, 1, 1, 0, 0}},
        Accepted{"last moment", {u"9999", u"12", u"31", u"23", u"59"}, {9999, 12, 31, 23, 59}}));

struct Refused {
    const char* what;
    std::array<const char16_t*, 5> texts;
    DateField field;
    const char16_t* problem;
};
void PrintTo(const Refused& c, std::ostream* out) { *out << c.what; }

class RefusedEntry : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedEntry, NamesTheBoxAndWhatIsWrong) {
    const qmpan::DateEntry entry = qmpan::readDateEntry(qstrings(GetParam().texts));
    EXPECT_FALSE(entry.moment.has_value());
    EXPECT_EQ(entry.field, GetParam().field);
    EXPECT_EQ(entry.problem, QString::fromUtf16(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedEntry,
    ::testing::Values(
        Refused{"no 29 February in a common year", {u"2023", u"2", u"29", u"10", u"0"}, DateField::Day,
                u"2023年没有2月29日。"},
        Refused{"no 29 February in a Gregorian century year", {u"1900", u"2", u"29", u"10", u"0"}, DateField::Day,
                u"1900年没有2月29日。"},
        Refused{"no 31 April", {u"2024", u"4", u"31", u"10", u"0"}, DateField::Day, u"2024年没有4月31日。"},
        Refused{"no day 0", {u"2024", u"4", u"0", u"10", u"0"}, DateField::Day, u"2024年没有4月0日。"},
        Refused{"the days dropped in 1582", {u"1582", u"10", u"5", u"10", u"0"}, DateField::Day,
                u"1582年没有10月5日：儒略历改行格里历时，10月4日的次日即是10月15日。"},
        Refused{"the last day dropped in 1582", {u"1582", u"10", u"14", u"10", u"0"}, DateField::Day,
                u"1582年没有10月14日：儒略历改行格里历时，10月4日的次日即是10月15日。"},
        Refused{"year before the range", {u"99", u"1", u"1", u"0", u"0"}, DateField::Year,
                u"只能排100年至9999年的盘，没有99年。"},
        Refused{"year after the range", {u"10000", u"1", u"1", u"0", u"0"}, DateField::Year,
                u"只能排100年至9999年的盘，没有10000年。"},
        Refused{"a huge number is not read as 9999", {u"99999999999999", u"12", u"31", u"23", u"59"}, DateField::Year,
                u"只能排100年至9999年的盘，没有99999999999999年。"},
        Refused{"month 13", {u"2024", u"13", u"1", u"0", u"0"}, DateField::Month, u"没有13月：月份是1至12。"},
        Refused{"hour 24", {u"2024", u"3", u"5", u"24", u"0"}, DateField::Hour, u"没有24时：小时是0至23。"},
        Refused{"minute 60", {u"2024", u"3", u"5", u"23", u"60"}, DateField::Minute, u"没有60分：分钟是0至59。"},
        Refused{"an empty box", {u"2024", u"3", u"5", u"10", u"  "}, DateField::Minute, u"请填写分钟。"},
        Refused{"a fraction is not cut off", {u"1999.7", u"1", u"1", u"0", u"0"}, DateField::Year,
                u"年份只能填数字，“1999.7”不是数字。"},
        Refused{"a sign", {u"2024", u"+3", u"1", u"0", u"0"}, DateField::Month, u"月份只能填数字，“+3”不是数字。"},
        Refused{"a negative hour", {u"2024", u"3", u"1", u"-4", u"0"}, DateField::Hour,
                u"小时只能填数字，“-4”不是数字。"},
        Refused{"a unit typed along", {u"2024", u"3", u"5日", u"0", u"0"}, DateField::Day,
                u"日只能填数字，“5日”不是数字。"},
        Refused{"other scripts' digits", {u"٢٠٢٤", u"3", u"5", u"0", u"0"}, DateField::Year,
                u"年份只能填数字，“٢٠٢٤”不是数字。"},
        Refused{"blanks inside a number", {u"20 24", u"3", u"5", u"0", u"0"}, DateField::Year,
                u"年份只能填数字，“20 24”不是数字。"},
        Refused{"the first box at fault is named", {u"2024", u"2", u"30", u"25", u"61"}, DateField::Day,
                u"2024年没有2月30日。"}));

// The engine reads every date the boxes accept as that same date, so the
// chart drawn is always the one typed. Checked on the years where the
// calendars part: Julian century years, the 1582 change, Gregorian centuries.
TEST(DateEntryAndEngine, EveryAcceptedDateIsTheOneTheEngineReads) {
    for (const int year : {100, 200, 1300, 1500, 1581, 1582, 1583, 1600, 1700, 1900, 2000, 2024, 2100, 9999}) {
        int accepted = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const qmpan::DateEntry entry = qmpan::readDateEntry(
                    {QString::number(year), QString::number(month), QString::number(day), "23", "59"});
                if (!entry.moment) continue;
                ++accepted;
                EXPECT_EQ(chart::clampMoment(*entry.moment), *entry.moment) << year << "-" << month << "-" << day;
            }
        }
        // Julian years have a leap day every fourth year; 1582 lost ten days.
        const bool leap = year % 4 == 0 && (year < 1582 || year % 100 != 0 || year % 400 == 0);
        EXPECT_EQ(accepted, year == 1582 ? 355 : leap ? 366 : 365) << year;
    }
}

}  // namespace
