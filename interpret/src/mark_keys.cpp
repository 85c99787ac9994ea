#include "mark_keys.h"

#include <algorithm>
#include <utility>

#include "chart/dunjia_patterns.h"
#include "chart/fu_fan_yin.h"
#include "chart/outer_ring.h"
#include "chart/palace_states.h"
#include "chart/plates.h"
#include "chart/special_hour.h"
#include "ganzhi/lookups.h"
#include "ganzhi/names.h"

namespace interpret::marks {
namespace {

constexpr std::array<std::pair<NoteTable, std::string_view>, 11> NoteFiles = {{
    {NoteTable::Patterns, "marks_patterns.txt"},
    {NoteTable::Banners, "marks_banner.txt"},
    {NoteTable::SpecialHours, "marks_special_hours.txt"},
    {NoteTable::Punishments, "marks_punishment.txt"},
    {NoteTable::PalaceMarks, "marks_palace.txt"},
    {NoteTable::GrowthStages, "marks_growth.txt"},
    {NoteTable::SeasonalStates, "marks_seasonal.txt"},
    {NoteTable::MonthGenerals, "ring_month_generals.txt"},
    {NoteTable::BuildingStars, "ring_building_stars.txt"},
    {NoteTable::HeavenlyGenerals, "ring_heavenly_generals.txt"},
    {NoteTable::Spirits, "spirits.txt"},
}};

// Caption of each kind, and whether the caption is followed by the text.
struct KindCaption {
    MarkKind kind;
    std::string_view caption;
    bool showsText;
};
constexpr std::array<KindCaption, 17> KindCaptions = {{
    {MarkKind::DunjiaPattern, "遁甲格", true},
    {MarkKind::FuFanYinBanner, "伏吟反吟", true},
    {MarkKind::SpecialHour, "时格", true},
    {MarkKind::Punishment, "六仪击刑", false},
    {MarkKind::Void, "空亡", false},
    {MarkKind::Horse, "驿马", false},
    {MarkKind::HeavenGrowthStage, "天盘干长生", true},
    {MarkKind::EarthGrowthStage, "地盘干长生", true},
    {MarkKind::SeasonalState, "旺相休囚", true},
    {MarkKind::HiddenStem, "暗干", true},
    {MarkKind::EarthSpirit, "地盘八神", true},
    {MarkKind::GateSpirit, "值使八神", true},
    {MarkKind::MonthGeneral, "月将", true},
    {MarkKind::BuildingStar, "建除", true},
    {MarkKind::HeavenlyGeneral, "天将", true},
    {MarkKind::GatePressure, "门迫", false},
    {MarkKind::StemInTomb, "入墓", false},
}};

// The twelve growth stages with the one-character forms a corner palace
// shows in pairs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> GrowthStages = {{
    {"长生", "长"}, {"沐浴", "沐"}, {"冠带", "冠"}, {"临官", "临"}, {"帝旺", "旺"}, {"衰", "衰"},
    {"病", "病"}, {"死", "死"}, {"墓", "墓"}, {"绝", "绝"}, {"胎", "胎"}, {"养", "养"},
}};

// Keys of the notes that explain a whole row or group.
constexpr std::string_view PunishmentKey = "六仪击刑";
constexpr std::string_view GrowthKey = "十二长生";
constexpr std::string_view SeasonalKey = "旺相休囚";
constexpr std::string_view MonthGeneralKey = "月将";
constexpr std::string_view BuildingStarKey = "建除";
constexpr std::string_view HeavenlyGeneralKey = "天将";
constexpr std::string_view EarthSpiritRowKey = "地盘八神";
constexpr std::string_view GateSpiritRowKey = "值使八神";

// The text without blanks and without the brackets of a special title.
std::string bare(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bool bracket = false;
        for (std::string_view b : {std::string_view("【"), std::string_view("】")}) {
            if (text.substr(i).starts_with(b)) {
                i += b.size();
                bracket = true;
                break;
            }
        }
        if (!bracket) out += text[i++];
    }
    return out;
}

// The stages a growth text names: one full name, or a run of one-character
// forms. Empty when the text is neither.
std::vector<std::string_view> growthStagesOf(std::string_view text) {
    const std::string t = bare(text);
    for (const auto& [full, shortForm] : GrowthStages) {
        if (t == full) return {full};
    }
    std::vector<std::string_view> stages;
    std::string_view rest = t;
    while (!rest.empty()) {
        bool found = false;
        for (const auto& [full, shortForm] : GrowthStages) {
            if (rest.starts_with(shortForm)) {
                stages.push_back(full);
                rest.remove_prefix(shortForm.size());
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    return stages;
}

// The explanation of a row followed by the note on one text of it; empty
// when there is no text, or the text is the explanation's own key.
std::vector<NoteRef> rowAndText(NoteTable table, std::string_view rowKey, const std::string& text) {
    if (text.empty() || text == rowKey) return {};
    return {{table, std::string(rowKey)}, {table, text}};
}

template <typename Table>
bool isOneOf(const Table& table, std::string_view text) {
    return ganzhi::indexOf(table, text) != 0;
}

void addOnce(std::vector<std::string>& texts, std::string text) {
    if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
}

}  // namespace

std::string_view noteFileOf(NoteTable table) {
    for (const auto& [t, file] : NoteFiles) {
        if (t == table) return file;
    }
    return {};
}

std::vector<NoteRef> noteRefsOf(MarkKind kind, std::string_view text) {
    const std::string t = bare(text);
    switch (kind) {
        case MarkKind::DunjiaPattern:
            if (t.empty()) return {};
            return {{NoteTable::Patterns, t}};
        case MarkKind::FuFanYinBanner:
            if (t.empty()) return {};
            return {{NoteTable::Banners, t}};
        case MarkKind::SpecialHour:
            if (t.empty()) return {};
            return {{NoteTable::SpecialHours, t}};
        case MarkKind::Punishment:
            if (!isOneOf(ganzhi::PalaceTrigrams, t)) return {};
            return rowAndText(NoteTable::Punishments, PunishmentKey, t + "宫");
        case MarkKind::Void:
            return {{NoteTable::PalaceMarks, "空亡"}};
        case MarkKind::Horse:
            return {{NoteTable::PalaceMarks, "驿马"}};
        case MarkKind::GatePressure:
            return {{NoteTable::PalaceMarks, "门迫"}};
        case MarkKind::StemInTomb:
            return {{NoteTable::PalaceMarks, "入墓"}};
        case MarkKind::HeavenGrowthStage:
        case MarkKind::EarthGrowthStage: {
            const std::vector<std::string_view> stages = growthStagesOf(t);
            if (stages.empty()) return {};
            std::vector<NoteRef> refs = {{NoteTable::GrowthStages, std::string(GrowthKey)}};
            for (std::string_view s : stages) refs.push_back({NoteTable::GrowthStages, std::string(s)});
            return refs;
        }
        case MarkKind::SeasonalState:
            return rowAndText(NoteTable::SeasonalStates, SeasonalKey, t);
        case MarkKind::HiddenStem:
            if (chart::plateStemPosition(t) == 0) return {};
            return {{NoteTable::PalaceMarks, "暗干"}};
        case MarkKind::EarthSpirit: {
            const int i = ganzhi::indexOf(ganzhi::SpiritShortNames, t);
            if (i == 0) return {};
            return {{NoteTable::PalaceMarks, std::string(EarthSpiritRowKey)},
                    {NoteTable::Spirits, std::string(ganzhi::nameAt(ganzhi::SpiritNames, i))}};
        }
        case MarkKind::GateSpirit:
            if (!isOneOf(ganzhi::SpiritNames, t)) return {};
            return {{NoteTable::PalaceMarks, std::string(GateSpiritRowKey)}, {NoteTable::Spirits, t}};
        case MarkKind::MonthGeneral:
            return rowAndText(NoteTable::MonthGenerals, MonthGeneralKey, t);
        case MarkKind::BuildingStar:
            return rowAndText(NoteTable::BuildingStars, BuildingStarKey, t);
        case MarkKind::HeavenlyGeneral:
            return rowAndText(NoteTable::HeavenlyGenerals, HeavenlyGeneralKey, t);
    }
    return {};
}

std::vector<std::string> engineTextsOf(MarkKind kind) {
    std::vector<std::string> texts;
    switch (kind) {
        case MarkKind::DunjiaPattern:
            for (std::string_view tag : chart::dunjiaPatternTags()) addOnce(texts, std::string(tag));
            break;
        case MarkKind::FuFanYinBanner:
            for (const chart::FuFanYinBanner& b : chart::fuFanYinBanners()) {
                addOnce(texts, std::string(b.line1) + std::string(b.line2));
            }
            break;
        case MarkKind::SpecialHour:
            for (std::string_view title : chart::specialHourTitles()) addOnce(texts, std::string(title));
            break;
        case MarkKind::Punishment:
            for (int r = 1; r <= 8; ++r) {
                if (!chart::punishedStemsOf(r).empty()) {
                    addOnce(texts, std::string(ganzhi::PalaceTrigrams[static_cast<std::size_t>(r - 1)]));
                }
            }
            break;
        case MarkKind::Void:
            addOnce(texts, "空亡");
            break;
        case MarkKind::Horse:
            addOnce(texts, "驿马");
            break;
        case MarkKind::GatePressure:
            addOnce(texts, "门迫");
            break;
        case MarkKind::StemInTomb:
            addOnce(texts, "入墓");
            break;
        case MarkKind::HeavenGrowthStage:
        case MarkKind::EarthGrowthStage:
            for (std::string_view stem : chart::plateStemOrder) {
                for (int r = 1; r <= 8; ++r) addOnce(texts, chart::growthStageOf(stem, r));
            }
            break;
        case MarkKind::SeasonalState:
            for (std::string_view gate : ganzhi::GateShortNames) {
                for (std::string_view branch : ganzhi::BranchNames) {
                    addOnce(texts, chart::seasonalStateOf(ganzhi::gateElement(std::string(gate) + "门"),
                                                          ganzhi::branchPalaceElement(branch)));
                }
            }
            break;
        case MarkKind::HiddenStem:
            for (std::string_view stem : chart::plateStemOrder) addOnce(texts, std::string(stem));
            break;
        case MarkKind::EarthSpirit:
            for (std::string_view name : ganzhi::SpiritShortNames) addOnce(texts, std::string(name));
            break;
        case MarkKind::GateSpirit:
            for (std::string_view name : ganzhi::SpiritNames) addOnce(texts, std::string(name));
            break;
        case MarkKind::MonthGeneral:
            for (std::string_view branch : ganzhi::BranchNames) addOnce(texts, std::string(branch));
            break;
        case MarkKind::BuildingStar:
            for (std::string_view name : chart::buildingStarNames()) addOnce(texts, std::string(name));
            break;
        case MarkKind::HeavenlyGeneral:
            for (std::string_view name : ganzhi::GeneralShortNames) addOnce(texts, std::string(name));
            break;
    }
    return texts;
}

std::string markNameOf(MarkKind kind, std::string_view text) {
    for (const KindCaption& c : KindCaptions) {
        if (c.kind != kind) continue;
        std::string name(c.caption);
        if (c.showsText) name += "：" + bare(text);
        return name;
    }
    return bare(text);
}

}  // namespace interpret::marks
