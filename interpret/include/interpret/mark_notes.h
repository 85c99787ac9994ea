#pragma once
// Notes for the marks of the chart page: the pattern tags, the fu-yin /
// fan-yin banner, the special-hour title, the punishment boxes, the void and
// horse marks, the growth stages, the seasonal states, the hidden stem, the
// two extra spirit rows, the outer ring, and the two palace readings 门迫 and
// 入墓. The notes are fixed data compiled from interpret/notes; the build
// checks that every text the chart engine can show for a mark has its note.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"

namespace interpret {

// What a mark is. The text of a mark is what the chart shows for it:
enum class MarkKind {
    DunjiaPattern,      // PalaceCell::dunjiaPattern ("真诈" …)
    FuFanYinBanner,     // fuFanYinLine1 + fuFanYinLine2 as one text ("伏吟星门" …)
    SpecialHour,        // specialHourPattern, with or without its brackets ("【 五不遇时 】")
    Punishment,         // the trigram of the palace whose box shows ("震" …)
    Void,               // 空亡 (the text is not read)
    Horse,              // 驿马 (the text is not read)
    HeavenGrowthStage,  // heavenGrowthStage (" 病", "旺衰" …)
    EarthGrowthStage,   // earthGrowthStage
    SeasonalState,      // seasonalState ("旺" …)
    HiddenStem,         // hiddenStem, of a palace or of the centre ("乙" …)
    EarthSpirit,        // earthSpirit, the short spirit names ("符" …)
    GateSpirit,         // gateSpirit, the full spirit names ("值符" …)
    MonthGeneral,       // RingCell::monthGeneral, a branch ("亥" …)
    BuildingStar,       // RingCell::buildingStar ("建" …)
    HeavenlyGeneral,    // RingCell::heavenlyGeneral, a short name ("贵" …)
    GatePressure,       // 门迫 (the text is not read)
    StemInTomb,         // 入墓 (the text is not read)
};

struct MarkNote {
    MarkKind kind;
    std::string name;  // what the mark is and the text it shows, e.g. "遁甲格：真诈"
    std::string note;  // one or more paragraphs separated by '\n'
};

// The note of one mark, for hovering. nullopt when the text is none that the
// chart can show for that kind (an empty pattern tag or growth stage, a stem
// that is no plate stem, a trigram without a punishment box, …).
std::optional<MarkNote> markNoteOf(MarkKind kind, std::string_view text);

// Every mark one outer palace (RingIndex 1..8) shows, with its note, in the
// order a reader takes them: pattern tag, punishment, void, horse, growth
// stage of the heaven stem and of the earth stem, seasonal state of the gate,
// hidden stem, the two extra spirit rows, and the ring cells of the palace's
// branches (坎 子; 艮 丑 寅; 震 卯; 巽 辰 巳; 离 午; 坤 未 申; 兑 酉; 乾 戌 亥).
// A mark that is not shown is left out. An explanation shared by two marks
// of the list (what the growth stages are, what the month generals are, …)
// is given with the first of them only. Empty for any other index.
std::vector<MarkNote> palaceMarkNotes(const chart::Chart& chart, int ringIndex);

// One of the two readings the engine computes for a palace.
struct PalaceReading {
    MarkKind kind;     // GatePressure or StemInTomb
    std::string name;  // "门迫" or "入墓"
    bool holds;        // the palace's gatePressure or stemInTomb
    std::string note;  // what the reading is and how it is read
};

// 门迫 then 入墓 for an outer palace (RingIndex 1..8); empty for any other index.
std::vector<PalaceReading> palaceReadings(const chart::Chart& chart, int ringIndex);

}  // namespace interpret
