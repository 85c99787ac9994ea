#pragma once
// Notes for the marks of the chart page: the pattern tags, the fu-yin /
// fan-yin banner, the special-hour title, the punishment boxes, the void and
// horse marks, the growth stages, the seasonal states, the hidden stem, the
// two extra spirit rows, the outer ring, and the two palace readings 门迫 and
// 入墓. What a mark is and which notes explain it come from the engine's
// mark table (chart/mark_table.h); the notes are fixed data compiled from
// interpret/notes, and the build checks that every value the engine can
// show for a mark has its note.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "chart/mark_table.h"

namespace interpret {

using MarkKind = chart::MarkKind;

struct MarkNote {
    MarkKind kind;
    std::string name;  // what the mark is and the text it shows, e.g. "遁甲格：真诈"
    std::string note;  // one or more paragraphs separated by '\n'
};

// The note of the mark of `kind` at `site` of a chart, for hovering: the
// note on its row or group (what the growth stages are, …) followed by the
// note on each value shown, then, for a mark that holds only through the
// centre's stem, the note on that stem. nullopt when the chart shows no
// such mark there.
std::optional<MarkNote> markNoteAt(const chart::TypedChart& chart, MarkKind kind, chart::MarkSite site);

// Every mark one outer palace (RingIndex 1..8) shows, with its note, in the
// order a reader takes them (the mark table's order): pattern tag,
// punishment, void, horse, growth stage of the heaven stem and of the earth
// stem, seasonal state of the gate, hidden stem, the two extra spirit rows,
// and the ring cells of the palace's branches (坎 子; 艮 丑 寅; 震 卯; 巽 辰 巳;
// 离 午; 坤 未 申; 兑 酉; 乾 戌 亥). A mark that is not shown is left out. An
// explanation shared by two marks of the list (what the growth stages are,
// what the month generals are, …) is given with the first of them only.
// Empty for any other index.
std::vector<MarkNote> palaceMarkNotes(const chart::Chart& chart, int ringIndex);

// One of the marks the engine reads for a palace without drawing it.
struct PalaceReading {
    MarkKind kind;     // GatePressure or StemInTomb
    std::string name;  // "门迫" or "入墓", "入墓（中五之壬）" when it holds only through the centre's stem
    bool holds;        // whether it holds in the palace
    std::string note;  // what the reading is and how it is read (and the note on the centre's stem)
};

// 门迫 then 入墓 for an outer palace (RingIndex 1..8); empty for any other index.
std::vector<PalaceReading> palaceReadings(const chart::Chart& chart, int ringIndex);

// The compiled note stored under a key of a note file; empty when there is
// none. The mark notes are looked up through this.
std::string_view storedNote(const chart::NoteKey& key);

}  // namespace interpret
