#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/moment_step.h"
#include "chart/chart.h"
#include "chart/mark_table.h"
#include "chart/methods.h"
#include "chart/palace_states.h"
#include "chart/pipeline.h"
#include "chart/dunjia_patterns.h"
#include "ganzhi/branch.h"
#include "ganzhi/gate.h"
#include "ganzhi/spirit.h"
#include "ganzhi/stem.h"
#include "ganzhi/names.h"
#include "interpret/gbk_length.h"
#include "interpret/mark_notes.h"
#include "interpret/notes.h"

using namespace interpret;
using chart::MarkRow;
using chart::MarkSite;
using ganzhi::Palace;

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string lastParagraph(const std::string& note) {
    const std::size_t cut = note.rfind('\n');
    return cut == std::string::npos ? note : note.substr(cut + 1);
}

std::string trigramOf(int ringIndex) {
    return std::string(ganzhi::PalaceTrigrams[static_cast<std::size_t>(ringIndex - 1)]);
}

// How the note on each value of a row opens: the value, then these words.
std::string valueOpening(chart::MarkKind kind, std::string_view value) {
    switch (kind) {
        case MarkKind::DunjiaPattern: return std::string(value) + "，";
        case MarkKind::Punishment: return std::string(value) + "宫";
        case MarkKind::MonthGeneral: return std::string(value) + "将名";
        case MarkKind::EarthSpirit:
        case MarkKind::GateSpirit: return std::string(value);
        default: return std::string(value) + "：";
    }
}

}  // namespace

// Every value the engine can show for a mark has a note of its own, about
// that value; every row note says what the row is.
TEST(MarkNotes, EveryValueTheEngineCanShowHasItsOwnNote) {
    const std::map<MarkKind, std::string> rowOpenings = {
        {MarkKind::Punishment, "六仪击刑："},     {MarkKind::Void, "空亡："},
        {MarkKind::Horse, "驿马："},              {MarkKind::HeavenGrowthStage, "十二长生："},
        {MarkKind::EarthGrowthStage, "十二长生："}, {MarkKind::SeasonalState, "旺相休囚："},
        {MarkKind::HiddenStem, "暗干"},           {MarkKind::EarthSpirit, "地盘八神："},
        {MarkKind::GateSpirit, "值使八神："},     {MarkKind::MonthGeneral, "月将："},
        {MarkKind::BuildingStar, "建除十二神："}, {MarkKind::HeavenlyGeneral, "十二天将："},
        {MarkKind::GatePressure, "门迫："},       {MarkKind::StemInTomb, "入墓："},
    };
    for (const MarkRow& row : chart::markTable()) {
        SCOPED_TRACE(std::string(row.caption));
        if (!row.rowNote.file.empty()) {
            const std::string_view note = storedNote(row.rowNote);
            ASSERT_TRUE(rowOpenings.contains(row.kind));
            EXPECT_TRUE(note.starts_with(rowOpenings.at(row.kind))) << note;
            EXPECT_GE(gbkLength(note), 60);
        }
        std::set<std::string_view> notes;
        for (std::string_view value : row.values()) {
            const std::string_view note = storedNote({row.valueNotes, value});
            EXPECT_TRUE(note.starts_with(valueOpening(row.kind, value))) << value << ": " << note;
            EXPECT_GE(gbkLength(note), 40) << value;
            EXPECT_TRUE(notes.insert(note).second) << value << " repeats another value's note";
        }
    }
    // The row of 九宫 punishment boxes names the stems that strike there.
    for (Palace p : Palace::ring()) {
        for (ganzhi::Stem s : chart::punishedStems(p)) {
            EXPECT_TRUE(contains(storedNote({"marks_punishment.txt", p.name()}), s.name())) << p.name() << s.name();
        }
    }
    // The spirit rows are explained by the spirits' own notes.
    EXPECT_EQ(storedNote({chart::markRow(MarkKind::GateSpirit).valueNotes, "九地"}), spiritText("九地"));
    EXPECT_TRUE(storedNote({"marks_patterns.txt", "雷遁"}).empty());
    EXPECT_TRUE(storedNote({"no_such_file.txt", "真诈"}).empty());
}

// On the charts of a year, every mark each method shows, wherever it
// stands, finds its note, named by what it is and what it shows.
TEST(MarkNotes, EveryMarkOfAYearOfChartsHasItsNote) {
    std::set<std::string> names;
    int throughCentre = 0;
    for (const chart::MethodRow& method : chart::methodRows()) {
        calendar::CivilMoment m{2025, 1, 1, 0, 0};
        for (int step = 0; step < 365 * 12; ++step, m = calendar::stepByHours(m, 2, calendar::CalendarKind::Automatic)) {
            const chart::TypedChart t = chart::computeTypedChart({m, method.id});
            std::vector<MarkSite> sites = {MarkSite::wholeChart(), MarkSite::centre()};
            for (Palace p : Palace::ring()) sites.push_back(MarkSite::inPalace(p));
            for (int b = 0; b < 12; ++b) sites.push_back(MarkSite::ringCell(ganzhi::Branch::at(b)));
            for (const MarkRow& row : chart::markTable()) {
                for (const MarkSite& site : sites) {
                    const std::optional<chart::MarkReading> reading = chart::readMark(t, row.kind, site);
                    const std::optional<MarkNote> note = markNoteAt(t, row.kind, site);
                    ASSERT_EQ(reading.has_value(), note.has_value()) << row.caption << " " << m.month << "-" << m.day;
                    if (!note) continue;
                    EXPECT_EQ(note->kind, row.kind);
                    EXPECT_TRUE(note->name.starts_with(row.caption)) << note->name;
                    // The note ends with the last value's note, or with the
                    // note on the centre's stem when the mark holds through it.
                    if (!reading->centreStem.empty()) {
                        EXPECT_EQ(lastParagraph(note->note), storedNote(chart::CentreStemNote));
                        EXPECT_TRUE(note->name.ends_with("（中五之" + std::string(reading->centreStem) + "）"));
                        ++throughCentre;
                    } else if (!reading->values.empty() && !row.valueNotes.empty()) {
                        EXPECT_TRUE(lastParagraph(note->note) == storedNote({row.valueNotes, reading->values.back()}))
                            << note->name;
                    }
                    names.insert(note->name);
                }
            }
        }
    }
    // Each pattern tag, title and banner name, a growth pair and a single
    // stage all came up.
    for (const char* name : {"遁甲格：天遁", "时格：五不遇时", "伏吟反吟：运筹帷幄", "天盘干长生：旺衰",
                             "地盘干长生：病", "六仪击刑", "空亡", "驿马", "门迫", "入墓", "暗干：乙", "天将：贵"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    EXPECT_GT(throughCentre, 0);
}

// A note that says what the board marks names only what the board can mark
// there: every pattern tag a stem-pair note says is shown ("盘上通常标为地遁",
// "在巽宫标风遁") is the tag some palace, gate and spirit give that very pair.
TEST(MarkNotes, StemPairNotesNameOnlyTagsTheBoardShowsForThePair) {
    const std::vector<std::string_view> tags = chart::dunjiaPatternTags();
    int named = 0;
    for (int h = 1; h < ganzhi::Stem::Count; ++h) {
        for (int e = 1; e < ganzhi::Stem::Count; ++e) {
            const ganzhi::Stem heaven = ganzhi::Stem::at(h);
            const ganzhi::Stem earth = ganzhi::Stem::at(e);
            const std::string key = std::string(heaven.name()) + "加" + std::string(earth.name());
            const std::string_view note = stemCombinationText(key);
            for (std::string_view tag : tags) {
                for (std::string_view said : {std::string("标为") + std::string(tag), std::string("标") + std::string(tag)}) {
                    if (note.find(said) == std::string_view::npos) continue;
                    ++named;
                    bool shown = false;
                    for (Palace p : Palace::ring()) {
                        for (int g = 0; g < ganzhi::Gate::Count; ++g) {
                            for (int s = 0; s < ganzhi::Spirit::Count; ++s) {
                                const chart::DunjiaPattern got =
                                    chart::dunjiaPatternOf(p, ganzhi::Gate::at(g), ganzhi::Spirit::at(s), heaven, earth);
                                shown = shown || chart::dunjiaPatternName(got) == tag;
                            }
                        }
                    }
                    EXPECT_TRUE(shown) << key << " says " << said;
                }
            }
        }
    }
    // 乙加己, 乙加辛, 丙加丁 and 丁加乙 say what the board shows.
    EXPECT_GE(named, 4);
}

TEST(MarkNotes, NotesOfAHandCheckedChart) {
    // 2024-03-18 04:00 拆补: 坤 holds the 地假 tag, the punishment box, the
    // void and horse marks; the hour is titled 三奇得使, the banner reads
    // 伏吟九星; 坤's two stems both stand at 沐冠.
    const chart::Chart c = chart::computeChart({{2024, 3, 18, 4, 0}, chart::ChartMethod::ChaiBu});
    const chart::TypedChart& t = c.typed;
    const MarkSite kun = MarkSite::inPalace(Palace::Kun);
    struct Case {
        MarkKind kind;
        MarkSite site;
        const char* name;
        std::vector<const char*> opens;  // how the note's paragraphs open
    };
    const Case cases[] = {
        {MarkKind::DunjiaPattern, kun, "遁甲格：地假", {"地假，"}},
        {MarkKind::Punishment, kun, "六仪击刑", {"六仪击刑：", "坤宫击刑："}},
        {MarkKind::Void, kun, "空亡", {"空亡："}},
        {MarkKind::Horse, kun, "驿马", {"驿马："}},
        {MarkKind::HeavenGrowthStage, kun, "天盘干长生：沐冠", {"十二长生：", "沐浴：", "冠带："}},
        {MarkKind::SeasonalState, kun, "旺相休囚：旺", {"旺相休囚：", "旺："}},
        {MarkKind::HiddenStem, kun, "暗干：壬", {"暗干"}},
        {MarkKind::EarthSpirit, kun, "地盘八神：六", {"地盘八神：", "六合"}},
        {MarkKind::GateSpirit, kun, "值使八神：螣蛇", {"值使八神：", "螣蛇"}},
        {MarkKind::FuFanYinBanner, MarkSite::wholeChart(), "伏吟反吟：伏吟九星", {"伏吟九星："}},
        {MarkKind::SpecialHour, MarkSite::wholeChart(), "时格：三奇得使", {"三奇得使："}},
        {MarkKind::HiddenStem, MarkSite::centre(), "暗干：丙", {"暗干"}},
        {MarkKind::MonthGeneral, MarkSite::ringCell(ganzhi::Branch::Zi), "月将：酉", {"月将：", "酉将名"}},
        {MarkKind::BuildingStar, MarkSite::ringCell(ganzhi::Branch::Wu), "建除：平", {"建除十二神：", "平："}},
        {MarkKind::HeavenlyGeneral, MarkSite::ringCell(ganzhi::Branch::Shen), "天将：玄", {"十二天将：", "玄："}},
    };
    for (const Case& k : cases) {
        const std::optional<MarkNote> note = markNoteAt(t, k.kind, k.site);
        ASSERT_TRUE(note.has_value()) << k.name;
        EXPECT_EQ(note->name, k.name);
        std::vector<std::string> paragraphs;
        std::string rest = note->note;
        for (std::size_t cut; (cut = rest.find('\n')) != std::string::npos; rest = rest.substr(cut + 1)) {
            paragraphs.push_back(rest.substr(0, cut));
        }
        paragraphs.push_back(rest);
        ASSERT_EQ(paragraphs.size(), k.opens.size()) << k.name;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            EXPECT_TRUE(paragraphs[i].starts_with(k.opens[i])) << k.name << ": " << paragraphs[i];
        }
    }
    // Marks the chart does not show there have no note.
    EXPECT_FALSE(markNoteAt(t, MarkKind::Void, MarkSite::inPalace(Palace::Kan)));
    EXPECT_FALSE(markNoteAt(t, MarkKind::MonthGeneral, kun));
    EXPECT_FALSE(markNoteAt(t, MarkKind::SpecialHour, kun));
    const chart::Chart yin = chart::computeChart({{2024, 3, 18, 4, 0}, chart::ChartMethod::YinPan});
    EXPECT_FALSE(markNoteAt(yin.typed, MarkKind::EarthSpirit, kun));
}

TEST(PalaceMarkNotes, HandCheckedChart) {
    // 2024-03-05 14:07 拆补 (阳遁1局, hour 己未, month 丁卯): the void is 子丑
    // (坎 艮), the horse 巳 (巽); 巽 holds 死门, 九地 and 己 over 辛 (鬼假),
    // and 天禽 brings the centre's 壬, which strikes in 巽 and has its tomb there.
    const chart::Chart c = chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::ChaiBu});
    const chart::PalaceCell& xun = *c.palaceOf("巽");
    ASSERT_EQ(xun.dunjiaPattern, "鬼假");
    ASSERT_TRUE(xun.hasHorse);
    std::vector<std::string> names;
    for (const MarkNote& m : palaceMarkNotes(c, 4)) names.push_back(m.name);
    const std::vector<std::string> expected = {
        "遁甲格：鬼假",
        "六仪击刑（中五之壬）",
        "驿马",
        "天盘干长生：" + xun.heavenGrowthStage,
        "地盘干长生：" + xun.earthGrowthStage,
        "旺相休囚：" + xun.seasonalState,
        "暗干：" + xun.hiddenStem,
        "地盘八神：" + xun.earthSpirit,
        "值使八神：" + xun.gateSpirit,
        "月将：" + c.ringOf("辰")->monthGeneral,
        "建除：" + c.ringOf("辰")->buildingStar,
        "天将：" + c.ringOf("辰")->heavenlyGeneral,
        "月将：" + c.ringOf("巳")->monthGeneral,
        "建除：" + c.ringOf("巳")->buildingStar,
        "天将：" + c.ringOf("巳")->heavenlyGeneral,
    };
    EXPECT_EQ(names, expected);

    // 震 holds the month branch 卯: 建. 艮 is void and has no pattern.
    std::vector<std::string> zhen;
    for (const MarkNote& m : palaceMarkNotes(c, 3)) zhen.push_back(m.name);
    EXPECT_NE(std::find(zhen.begin(), zhen.end(), "建除：建"), zhen.end());
    EXPECT_EQ(palaceMarkNotes(c, 2).front().name, "空亡");

    const std::vector<PalaceReading> gen = palaceReadings(c, 2);
    ASSERT_EQ(gen.size(), 2u);
    EXPECT_EQ(gen[0].name, "门迫");
    EXPECT_TRUE(gen[0].holds);  // 杜门 over 艮
    EXPECT_EQ(gen[1].name, "入墓");
    EXPECT_FALSE(gen[1].holds);
    EXPECT_TRUE(gen[0].note.starts_with("门迫："));
    EXPECT_TRUE(gen[1].note.starts_with("入墓："));
    EXPECT_TRUE(palaceReadings(c, 6)[1].holds);  // 癸 in 坤
    EXPECT_TRUE(palaceReadings(c, 8)[1].holds);  // 丙 in 乾
    const std::vector<PalaceReading> xunReadings = palaceReadings(c, 4);
    EXPECT_TRUE(xunReadings[1].holds);  // the carried 壬 in 巽
    EXPECT_EQ(xunReadings[1].name, "入墓（中五之壬）");
    EXPECT_TRUE(xunReadings[1].note.ends_with(std::string(storedNote(chart::CentreStemNote))));
    EXPECT_EQ(palaceReadings(c, 8)[1].name, "入墓");
}

TEST(PalaceMarkNotes, SharedExplanationsAreGivenOnce) {
    const chart::Chart c = chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::TianYi});
    for (int r = 1; r <= 8; ++r) {
        std::string page;
        for (const MarkNote& m : palaceMarkNotes(c, r)) page += m.note + "\n";
        for (const char* opening : {"十二长生：", "月将：", "建除十二神：", "十二天将：", "旺相休囚："}) {
            std::size_t count = 0;
            for (std::size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1)) {
                if (at == 0 || page[at - 1] == '\n') ++count;
            }
            EXPECT_EQ(count, 1u) << trigramOf(r) << " " << opening;
        }
    }
}

TEST(PalaceMarkNotes, OnlyOuterPalaces) {
    const chart::Chart c = chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::YinPan});
    for (int r : {0, 9, -1}) {
        EXPECT_TRUE(palaceMarkNotes(c, r).empty()) << r;
        EXPECT_TRUE(palaceReadings(c, r).empty()) << r;
    }
    // 阴盘 has no earth-spirit row, so no palace lists one.
    for (int r = 1; r <= 8; ++r) {
        for (const MarkNote& m : palaceMarkNotes(c, r)) EXPECT_FALSE(m.name.starts_with("地盘八神")) << r;
    }
}
