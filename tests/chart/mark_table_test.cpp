#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/moment_step.h"
#include "chart/chart.h"
#include "chart/mark_table.h"
#include "chart/methods.h"
#include "ganzhi/branch.h"

using namespace chart;
using ganzhi::Branch;
using ganzhi::Palace;

namespace {

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

bool isValueOf(const MarkRow& row, std::string_view value) {
    const std::vector<std::string_view> values = row.values();
    return std::find(values.begin(), values.end(), value) != values.end();
}

// What the table reads off the typed chart is what the Chart's texts show,
// and every value it reads is one the row lists (the build derives the note
// keys from that list).
::testing::AssertionResult agreesWithTexts(const Chart& c) {
    for (const MarkRow& row : markTable()) {
        const auto check = [&](MarkSite site, const std::string* text, const bool* flag) -> ::testing::AssertionResult {
            const std::optional<MarkReading> r = readMark(c.typed, row.kind, site);
            if (r) {
                for (std::string_view v : r->values) {
                    if (!isValueOf(row, v)) return ::testing::AssertionFailure() << row.caption << ": " << v << " unlisted";
                }
            }
            if (text && (r ? r->label : std::string()) != withoutBlanks(*text)) {
                return ::testing::AssertionFailure() << row.caption << ": read \"" << (r ? r->label : "") << "\", shown \""
                                                     << *text << "\"";
            }
            if (flag && r.has_value() != *flag) return ::testing::AssertionFailure() << row.caption << " flag";
            return ::testing::AssertionSuccess();
        };
        if (row.standsAt(MarkPlace::Palace)) {
            for (Palace p : Palace::ring()) {
                const PalaceCell& cell = c.palace(p.ringIndex());
                auto ok = check(MarkSite::inPalace(p), row.palaceText ? &(cell.*row.palaceText) : nullptr,
                                row.palaceFlag ? &(cell.*row.palaceFlag) : nullptr);
                if (!ok) return ok << " in " << p.name();
            }
        }
        if (row.standsAt(MarkPlace::Ring)) {
            for (int b = 0; b < Branch::Count; ++b) {
                auto ok = check(MarkSite::ringCell(Branch::at(b)), &(c.ring[static_cast<std::size_t>(b)].*row.ringText),
                                nullptr);
                if (!ok) return ok << " at " << Branch::at(b).name();
            }
        }
    }
    const auto centre = readMark(c.typed, MarkKind::HiddenStem, MarkSite::centre());
    if (!centre || centre->label != c.centre.hiddenStem) return ::testing::AssertionFailure() << "centre hidden stem";
    const auto banner = readMark(c.typed, MarkKind::FuFanYinBanner, MarkSite::wholeChart());
    if (!banner || banner->label != c.header.fuFanYinLine1 + c.header.fuFanYinLine2) {
        return ::testing::AssertionFailure() << "banner";
    }
    const auto title = readMark(c.typed, MarkKind::SpecialHour, MarkSite::wholeChart());
    if ((title ? "【 " + title->label + " 】" : std::string()) != c.header.specialHourPattern) {
        return ::testing::AssertionFailure() << "special hour";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Two years in steps of ten hours, which pass every hour branch in turn.
TEST(MarkTable, ReadsWhatTheTextsShowOverTwoYears) {
    for (const MethodRow& method : methodRows()) {
        calendar::CivilMoment m{2024, 1, 1, 0, 0};
        for (int step = 0; step < 2 * 365 * 24 / 10; ++step) {
            const Chart c = computeChart({m, method.id});
            ASSERT_TRUE(agreesWithTexts(c)) << method.name << " " << m.year << "-" << m.month << "-" << m.day << " "
                                            << m.hour;
            m = calendar::stepByHours(m, 10, calendar::CalendarKind::Automatic);
        }
    }
}

TEST(MarkTable, RowsNameTheirNotesAndPlaces) {
    for (const MarkRow& row : markTable()) {
        EXPECT_EQ(&markRow(row.kind), &row);
        EXPECT_FALSE(row.caption.empty());
        // Every mark has a note: on its row, or on each value it shows.
        EXPECT_TRUE(!row.rowNote.file.empty() || !row.valueNotes.empty()) << row.caption;
        EXPECT_EQ(row.values().empty(), row.valueNotes.empty()) << row.caption;
        EXPECT_NE(row.places, 0) << row.caption;
    }
    // A mark is read only where it stands.
    const Chart c = computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu});
    EXPECT_FALSE(readMark(c.typed, MarkKind::MonthGeneral, MarkSite::inPalace(Palace::Kan)));
    EXPECT_FALSE(readMark(c.typed, MarkKind::SeasonalState, MarkSite::centre()));
    EXPECT_FALSE(readMark(c.typed, MarkKind::SeasonalState, MarkSite::inPalace(Palace::Centre)));
    EXPECT_FALSE(readMark(c.typed, MarkKind::DunjiaPattern, MarkSite::wholeChart()));
    EXPECT_TRUE(readMark(c.typed, MarkKind::HiddenStem, MarkSite::centre()));
}

TEST(MarkTable, HandCheckedChart) {
    // 2024-03-05 14:07 拆补 (阳遁1局, hour 己未): 巽 holds 死门, 九地 and 己
    // over 辛 (鬼假) and the horse 巳; 艮 is void and 杜门 presses it.
    const Chart c = computeChart({{2024, 3, 5, 14, 7}, ChartMethod::ChaiBu});
    const auto pattern = readMark(c.typed, MarkKind::DunjiaPattern, MarkSite::inPalace(Palace::Xun));
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->label, "鬼假");
    EXPECT_EQ(pattern->values, std::vector<std::string_view>{"鬼假"});
    EXPECT_TRUE(readMark(c.typed, MarkKind::Horse, MarkSite::inPalace(Palace::Xun)));
    EXPECT_TRUE(readMark(c.typed, MarkKind::Void, MarkSite::inPalace(Palace::Gen)));
    EXPECT_TRUE(readMark(c.typed, MarkKind::GatePressure, MarkSite::inPalace(Palace::Gen)));
    EXPECT_FALSE(readMark(c.typed, MarkKind::Void, MarkSite::inPalace(Palace::Xun)));
    // 辛 in 巽: 辰 墓 and 巳 死 — the pair shows 巳 first.
    const auto growth = readMark(c.typed, MarkKind::EarthGrowthStage, MarkSite::inPalace(Palace::Xun));
    ASSERT_TRUE(growth);
    EXPECT_EQ(growth->label, "死墓");
    EXPECT_EQ(growth->values, (std::vector<std::string_view>{"死", "墓"}));
    // The earth spirit row shows short names, explained by the full ones.
    const auto spirit = readMark(c.typed, MarkKind::EarthSpirit, MarkSite::inPalace(Palace::Xun));
    ASSERT_TRUE(spirit);
    EXPECT_EQ(spirit->values.size(), 1u);
    EXPECT_EQ(spirit->label, std::string(ganzhi::Spirit::fromName(spirit->values[0])->shortName()));
    // 阴盘 lays no earth spirit row.
    const Chart yin = computeChart({{2024, 3, 5, 14, 7}, ChartMethod::YinPan});
    EXPECT_FALSE(readMark(yin.typed, MarkKind::EarthSpirit, MarkSite::inPalace(Palace::Xun)));
}
