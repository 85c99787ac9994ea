#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "chart/dunjia_patterns.h"
#include "chart/fu_fan_yin.h"
#include "chart/outer_ring.h"
#include "chart/palace_states.h"
#include "chart/plates.h"
#include "chart/special_hour.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"
#include "interpret/gbk_length.h"
#include "interpret/mark_notes.h"
#include "interpret/notes.h"

using namespace interpret;

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The note of a mark the engine shows; fails the test when there is none.
std::string noteOf(MarkKind kind, const std::string& text) {
    const std::optional<MarkNote> note = markNoteOf(kind, text);
    EXPECT_TRUE(note.has_value()) << "no note for \"" << text << "\"";
    if (!note) return {};
    EXPECT_EQ(note->kind, kind);
    EXPECT_FALSE(note->note.empty()) << text;
    EXPECT_GE(gbkLength(note->note), 60) << text;
    return note->note;
}

// The last paragraph of a note: the one about the text itself.
std::string lastParagraph(const std::string& note) {
    const std::size_t cut = note.rfind('\n');
    return cut == std::string::npos ? note : note.substr(cut + 1);
}

template <typename Texts>
void expectDistinctLastParagraphs(MarkKind kind, const Texts& texts) {
    std::set<std::string> seen;
    for (const auto& text : texts) {
        EXPECT_TRUE(seen.insert(lastParagraph(noteOf(kind, std::string(text)))).second)
            << "\"" << text << "\" repeats another text's note";
    }
}

std::string trigramOf(int ringIndex) {
    return std::string(ganzhi::PalaceTrigrams[static_cast<std::size_t>(ringIndex - 1)]);
}

}  // namespace

// Every text the engine's own tables can put on the board finds its note,
// and the note is about that text.
TEST(MarkNotes, EveryPatternBannerAndTitleHasItsOwnNote) {
    const std::vector<std::string_view> tags = chart::dunjiaPatternTags();
    ASSERT_EQ(tags.size(), 17u);
    for (std::string_view tag : tags) {
        EXPECT_TRUE(noteOf(MarkKind::DunjiaPattern, std::string(tag)).starts_with(std::string(tag) + "，")) << tag;
    }
    expectDistinctLastParagraphs(MarkKind::DunjiaPattern, tags);

    std::vector<std::string> banners;
    for (const chart::FuFanYinBanner& b : chart::fuFanYinBanners()) {
        banners.push_back(std::string(b.line1) + std::string(b.line2));
    }
    ASSERT_EQ(banners.size(), 9u);
    for (const std::string& banner : banners) {
        EXPECT_TRUE(noteOf(MarkKind::FuFanYinBanner, banner).starts_with(banner + "：")) << banner;
    }
    expectDistinctLastParagraphs(MarkKind::FuFanYinBanner, banners);

    const std::vector<std::string_view> titles = chart::specialHourTitles();
    ASSERT_EQ(titles.size(), 4u);
    for (std::string_view title : titles) {
        const std::string note = noteOf(MarkKind::SpecialHour, std::string(title));
        const std::string bare = markNoteOf(MarkKind::SpecialHour, std::string(title))->name.substr(std::string("时格：").size());
        EXPECT_TRUE(contains(title, bare)) << title;
        EXPECT_TRUE(note.starts_with(bare + "：")) << title;
        // The title without its brackets names the same mark.
        EXPECT_EQ(markNoteOf(MarkKind::SpecialHour, bare)->note, note);
    }
    expectDistinctLastParagraphs(MarkKind::SpecialHour, titles);
}

TEST(MarkNotes, EveryPunishmentBoxNamesTheStemsThatStrikeThere) {
    int boxes = 0;
    for (int r = 1; r <= 8; ++r) {
        const std::vector<std::string_view> stems = chart::punishedStemsOf(r);
        if (stems.empty()) {
            EXPECT_FALSE(markNoteOf(MarkKind::Punishment, trigramOf(r)).has_value()) << r;
            continue;
        }
        ++boxes;
        const std::string palaceNote = lastParagraph(noteOf(MarkKind::Punishment, trigramOf(r)));
        EXPECT_TRUE(palaceNote.starts_with(trigramOf(r) + "宫")) << r;
        for (std::string_view stem : stems) EXPECT_TRUE(contains(palaceNote, stem)) << trigramOf(r) << stem;
    }
    EXPECT_EQ(boxes, 5);
}

TEST(MarkNotes, EveryGrowthStageAndSeasonalStateHasItsNotes) {
    std::set<std::string> growthTexts;
    for (std::string_view stem : chart::plateStemOrder) {
        for (int r = 1; r <= 8; ++r) growthTexts.insert(chart::growthStageOf(stem, r));
    }
    ASSERT_EQ(growthTexts.size(), 17u);
    for (const std::string& text : growthTexts) {
        for (MarkKind kind : {MarkKind::HeavenGrowthStage, MarkKind::EarthGrowthStage}) {
            const std::string note = noteOf(kind, text);
            EXPECT_TRUE(note.starts_with("十二长生：")) << text;
            // One paragraph per stage the text names, after the explanation.
            const auto paragraphs = std::count(note.begin(), note.end(), '\n');
            std::string bare = text;
            std::erase(bare, ' ');
            const bool fullName = bare == "长生" || bare == "沐浴" || bare == "临官" || bare == "帝旺";
            EXPECT_EQ(paragraphs, fullName || bare.size() == 3 ? 1 : 2) << text;
        }
    }
    const std::string twoStages = noteOf(MarkKind::EarthGrowthStage, "旺衰");
    EXPECT_TRUE(contains(twoStages, "\n帝旺：")) << twoStages;
    EXPECT_TRUE(contains(twoStages, "\n衰：")) << twoStages;
    EXPECT_TRUE(contains(noteOf(MarkKind::HeavenGrowthStage, " 病"), "\n病："));

    std::set<std::string> states;
    for (std::string_view gate : ganzhi::GateShortNames) {
        for (std::string_view branch : ganzhi::BranchNames) {
            states.insert(chart::seasonalStateOf(ganzhi::gateElement(std::string(gate) + "门"),
                                                 ganzhi::branchPalaceElement(branch)));
        }
    }
    EXPECT_EQ(states, (std::set<std::string>{"旺", "相", "休", "囚", "废"}));
    for (const std::string& state : states) {
        EXPECT_TRUE(lastParagraph(noteOf(MarkKind::SeasonalState, state)).starts_with(state + "：")) << state;
    }
    expectDistinctLastParagraphs(MarkKind::SeasonalState, states);
}

TEST(MarkNotes, EveryRingTextHasItsNote) {
    for (std::string_view branch : ganzhi::BranchNames) {
        const std::string note = noteOf(MarkKind::MonthGeneral, std::string(branch));
        EXPECT_TRUE(note.starts_with("月将：")) << branch;
        EXPECT_TRUE(lastParagraph(note).starts_with(std::string(branch) + "将名")) << branch;
    }
    expectDistinctLastParagraphs(MarkKind::MonthGeneral, ganzhi::BranchNames);

    ASSERT_EQ(chart::buildingStarNames().size(), 12u);
    for (std::string_view star : chart::buildingStarNames()) {
        const std::string note = noteOf(MarkKind::BuildingStar, std::string(star));
        EXPECT_TRUE(note.starts_with("建除十二神：")) << star;
        EXPECT_TRUE(lastParagraph(note).starts_with(std::string(star) + "：")) << star;
    }
    expectDistinctLastParagraphs(MarkKind::BuildingStar, chart::buildingStarNames());

    for (std::string_view general : ganzhi::GeneralShortNames) {
        const std::string note = noteOf(MarkKind::HeavenlyGeneral, std::string(general));
        EXPECT_TRUE(note.starts_with("十二天将：")) << general;
        EXPECT_TRUE(lastParagraph(note).starts_with(std::string(general) + "：")) << general;
    }
    expectDistinctLastParagraphs(MarkKind::HeavenlyGeneral, ganzhi::GeneralShortNames);
}

TEST(MarkNotes, SpiritRowsAndHiddenStemExplainTheRowAndTheSpirit) {
    for (int i = 1; i <= 8; ++i) {
        const std::string shortName(ganzhi::nameAt(ganzhi::SpiritShortNames, i));
        const std::string fullName(ganzhi::nameAt(ganzhi::SpiritNames, i));
        const std::string spiritNote(spiritText(fullName));
        EXPECT_TRUE(noteOf(MarkKind::EarthSpirit, shortName).starts_with("地盘八神："));
        EXPECT_EQ(lastParagraph(noteOf(MarkKind::EarthSpirit, shortName)), spiritNote) << shortName;
        EXPECT_TRUE(noteOf(MarkKind::GateSpirit, fullName).starts_with("值使八神："));
        EXPECT_EQ(lastParagraph(noteOf(MarkKind::GateSpirit, fullName)), spiritNote) << fullName;
    }
    for (std::string_view stem : chart::plateStemOrder) {
        EXPECT_TRUE(noteOf(MarkKind::HiddenStem, std::string(stem)).starts_with("暗干（又称阴干）：")) << stem;
    }
    EXPECT_TRUE(noteOf(MarkKind::Void, "").starts_with("空亡："));
    EXPECT_TRUE(noteOf(MarkKind::Horse, "").starts_with("驿马："));
}

TEST(MarkNotes, TextsTheChartCannotShowHaveNoNote) {
    struct Case {
        MarkKind kind;
        std::string text;
    };
    const Case cases[] = {
        {MarkKind::DunjiaPattern, ""},          {MarkKind::DunjiaPattern, "雷遁"},
        {MarkKind::FuFanYinBanner, "伏吟"},     {MarkKind::SpecialHour, "【 】"},
        {MarkKind::Punishment, "坎"},           {MarkKind::Punishment, "中"},
        {MarkKind::HeavenGrowthStage, ""},      {MarkKind::HeavenGrowthStage, "生长"},
        {MarkKind::EarthGrowthStage, "旺x"},    {MarkKind::SeasonalState, "死"},
        {MarkKind::HiddenStem, "甲"},           {MarkKind::HiddenStem, ""},
        {MarkKind::EarthSpirit, "值符"},        {MarkKind::GateSpirit, "符"},
        {MarkKind::GateSpirit, "勾陈"},         {MarkKind::MonthGeneral, "甲"},
        {MarkKind::BuildingStar, "建除"},       {MarkKind::HeavenlyGeneral, "贵人"},
        {MarkKind::MonthGeneral, ""},            {MarkKind::MonthGeneral, "月将"},
        {MarkKind::HeavenlyGeneral, "天将"},     {MarkKind::SeasonalState, "旺相休囚"},
    };
    for (const Case& c : cases) EXPECT_FALSE(markNoteOf(c.kind, c.text).has_value()) << c.text;
}

TEST(MarkNotes, NamesSayWhatTheMarkIs) {
    EXPECT_EQ(markNoteOf(MarkKind::DunjiaPattern, "真诈")->name, "遁甲格：真诈");
    EXPECT_EQ(markNoteOf(MarkKind::SpecialHour, "【 玉女守门 】")->name, "时格：玉女守门");
    EXPECT_EQ(markNoteOf(MarkKind::HeavenGrowthStage, " 病")->name, "天盘干长生：病");
    EXPECT_EQ(markNoteOf(MarkKind::EarthGrowthStage, "旺衰")->name, "地盘干长生：旺衰");
    EXPECT_EQ(markNoteOf(MarkKind::Punishment, "巽")->name, "六仪击刑");
    EXPECT_EQ(markNoteOf(MarkKind::HeavenlyGeneral, "贵")->name, "天将：贵");
    EXPECT_EQ(markNoteOf(MarkKind::Void, "")->name, "空亡");
}

TEST(PalaceMarkNotes, HandCheckedChart) {
    // 2024-03-05 14:07 拆补 (阳遁1局, hour 己未, month 丁卯): the void is 子丑
    // (坎 艮), the horse 巳 (巽); 巽 holds 死门, 九地 and 己 over 辛 (鬼假).
    const chart::Chart c = chart::computeChart({{2024, 3, 5, 14, 7}, chart::ChartMethod::ChaiBu});
    const chart::PalaceCell& xun = *c.palaceOf("巽");
    ASSERT_EQ(xun.dunjiaPattern, "鬼假");
    ASSERT_TRUE(xun.hasHorse);
    std::vector<std::string> names;
    for (const MarkNote& m : palaceMarkNotes(c, 4)) names.push_back(m.name);
    const std::vector<std::string> expected = {
        "遁甲格：鬼假",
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
    // An empty chart shows no marks and reads neither reading.
    const chart::Chart empty;
    EXPECT_TRUE(palaceMarkNotes(empty, 1).empty());
    for (const PalaceReading& p : palaceReadings(empty, 1)) EXPECT_FALSE(p.holds);
}
