#pragma once
// The marks of the board, one row each: what the mark is called, the notes
// that explain it, where the board shows it, how it is read off a
// TypedChart, and where the Chart keeps its text. Whatever shows, explains
// or prints a mark reads this table: the hover notes and the detail
// window's 格局 page (interpret/), qmchart's JSON (printing/), and the build
// step that lists the note keys the marks need, so that a mark the engine
// can show without a note stops the build.
//
// Adding a mark: a MarkKind, its row in mark_table.cpp, its note file (or
// keys in an existing one) under interpret/notes, and the widget that shows
// it on the board.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "chart/typed_chart.h"
#include "ganzhi/branch.h"
#include "ganzhi/palace.h"

namespace chart {

// What a mark is; the table's rows come in this order, the order in which a
// reader takes a palace's marks.
enum class MarkKind : std::uint8_t {
    DunjiaPattern,      // 遁甲格: the pattern tag of a palace
    FuFanYinBanner,     // the fu-yin / fan-yin banner
    SpecialHour,        // the special-hour title
    Punishment,         // the 六仪击刑 box of a palace
    Void,               // 空亡
    Horse,              // 驿马
    HeavenGrowthStage,  // the growth stages of the heaven stem
    EarthGrowthStage,   // the growth stages of the earth stem
    SeasonalState,      // 旺相休囚 of the gate
    HiddenStem,         // 暗干, in a palace or in the centre
    EarthSpirit,        // the spirit row laid from the duty palace (short names)
    GateSpirit,         // the spirit row laid from the duty gate's palace
    MonthGeneral,       // 月将, a ring cell
    BuildingStar,       // 建除, a ring cell
    HeavenlyGeneral,    // 天将, a ring cell
    GatePressure,       // 门迫, read for a palace
    StemInTomb,         // 入墓, read for a palace
};
inline constexpr std::size_t MarkKindCount = 17;

// Where a mark stands.
enum class MarkPlace : std::uint8_t {
    Palace,  // in an outer palace
    Centre,  // in the centre palace
    Ring,    // in a cell of the outer ring
    Chart,   // for the whole chart, beside the board
};

// One place a mark is read at.
struct MarkSite {
    MarkPlace place = MarkPlace::Chart;
    ganzhi::Palace palace;  // MarkPlace::Palace: the outer palace
    ganzhi::Branch branch;  // MarkPlace::Ring: the cell's branch

    static constexpr MarkSite inPalace(ganzhi::Palace p) { return {MarkPlace::Palace, p, {}}; }
    static constexpr MarkSite centre() { return {MarkPlace::Centre, ganzhi::Palace::Centre, {}}; }
    static constexpr MarkSite ringCell(ganzhi::Branch b) { return {MarkPlace::Ring, {}, b}; }
    static constexpr MarkSite wholeChart() { return {}; }
    friend constexpr bool operator==(const MarkSite&, const MarkSite&) = default;
};

// A note: a file under interpret/notes and a key in it.
struct NoteKey {
    std::string_view file;
    std::string_view key;
    friend constexpr bool operator==(const NoteKey&, const NoteKey&) = default;
};

// What a mark shows at one site.
struct MarkReading {
    // The text shown, without blanks or brackets ("旺衰", "玉女守门"); empty
    // for a mark drawn as a box or a picture.
    std::string label;
    // The names of the values shown, in the order shown (a growth-stage pair
    // names two stages): the keys of their notes.
    std::vector<std::string_view> values;
    // The centre's stem ("壬" …) when the mark holds only through it; empty
    // otherwise (PalaceMarks).
    std::string_view centreStem;
};

// The note on the centre's stem, added to a mark that holds through it.
inline constexpr NoteKey CentreStemNote{"marks_palace.txt", "中五之干"};

struct MarkRow {
    MarkKind kind;
    std::string_view caption;  // what the mark is: "遁甲格", "六仪击刑" …
    std::uint8_t places;       // where it stands: bits 1 << MarkPlace
    bool drawn;                // false: read for a palace, not drawn (门迫, 入墓)
    NoteKey rowNote;           // the note on the whole row or group; empty file: none
    std::string_view valueNotes;  // the file holding a note per value shown; empty: none

    // qmchart's JSON: the key of the mark in a palace or ring object, and the
    // Chart field written under it (one of the three; none for the marks of
    // the whole chart and of the centre, which the header and centre objects
    // write as lines).
    std::string_view jsonKey;
    std::string PalaceCell::*palaceText;
    bool PalaceCell::*palaceFlag;
    std::string RingCell::*ringText;
    // Whether the mark holds only through the centre's stem; null for the
    // marks no stem gives. The JSON lists such marks per palace.
    bool PalaceMarks::*byCentreStem;

    // What the mark shows at a site of its place; nullopt when it shows nothing.
    std::optional<MarkReading> (*read)(const TypedChart& chart, MarkSite site);
    // The name of every value the engine can show for it, each once.
    std::vector<std::string_view> (*values)();

    constexpr bool standsAt(MarkPlace place) const { return (places >> static_cast<int>(place) & 1u) != 0; }
};

// Every row, in MarkKind order.
const std::array<MarkRow, MarkKindCount>& markTable();
const MarkRow& markRow(MarkKind kind);

// What a mark shows at a site; nullopt when the kind does not stand at that
// kind of place, or shows nothing there.
std::optional<MarkReading> readMark(const TypedChart& chart, MarkKind kind, MarkSite site);

}  // namespace chart
