#include "interpret/mark_notes.h"

#include <algorithm>

#include "ganzhi/branch.h"
#include "note_entry.h"
#include "note_tables.h"

namespace interpret {
namespace {

using chart::MarkRow;
using chart::MarkSite;
using chart::NoteKey;
using ganzhi::Palace;

// What the mark is, followed by the text it shows and, for a mark that
// holds only through the centre's stem, that stem: "遁甲格：真诈",
// "天盘干长生：旺衰", "空亡", "六仪击刑（中五之壬）".
std::string markName(const MarkRow& row, const chart::MarkReading& reading) {
    std::string name(row.caption);
    if (!reading.label.empty()) name += "：" + reading.label;
    if (!reading.centreStem.empty()) name += "（中五之" + std::string(reading.centreStem) + "）";
    return name;
}

// The joined notes of a mark as read. nullopt when a note is missing. When
// the mark has notes of its own, a row note already in `shown` is left out,
// and the row note given is added to it.
std::optional<MarkNote> composeNote(const MarkRow& row, const chart::MarkReading& reading,
                                    std::vector<NoteKey>* shown) {
    std::vector<std::string_view> parts;
    const bool ownNotes = !row.valueNotes.empty() && !reading.values.empty();
    if (!row.rowNote.file.empty()) {
        const bool sharedBefore = shown && ownNotes &&
                                  std::find(shown->begin(), shown->end(), row.rowNote) != shown->end();
        if (!sharedBefore) {
            parts.push_back(storedNote(row.rowNote));
            if (shown && ownNotes) shown->push_back(row.rowNote);
        }
    }
    if (!row.valueNotes.empty()) {
        for (std::string_view value : reading.values) parts.push_back(storedNote({row.valueNotes, value}));
    }
    if (!reading.centreStem.empty()) parts.push_back(storedNote(chart::CentreStemNote));
    if (parts.empty() || std::find(parts.begin(), parts.end(), std::string_view()) != parts.end()) return std::nullopt;
    MarkNote mark{row.kind, markName(row, reading), {}};
    for (std::string_view part : parts) {
        if (!mark.note.empty()) mark.note += '\n';
        mark.note += part;
    }
    return mark;
}

std::optional<MarkNote> noteAt(const chart::TypedChart& chart, const MarkRow& row, MarkSite site,
                               std::vector<NoteKey>* shown) {
    const std::optional<chart::MarkReading> reading = chart::readMark(chart, row.kind, site);
    if (!reading) return std::nullopt;
    return composeNote(row, *reading, shown);
}

}  // namespace

std::string_view storedNote(const NoteKey& key) {
    for (const NoteFile& file : note_tables::noteFiles) {
        if (file.name == key.file) return findNote(file.entries, key.key, {});
    }
    return {};
}

std::optional<MarkNote> markNoteAt(const chart::TypedChart& chart, MarkKind kind, MarkSite site) {
    return noteAt(chart, chart::markRow(kind), site, nullptr);
}

std::vector<MarkNote> palaceMarkNotes(const chart::Chart& chart, int ringIndex) {
    std::vector<MarkNote> notes;
    if (ringIndex < 1 || ringIndex > 8) return notes;
    const Palace palace = Palace::ofRing(ringIndex);
    std::vector<NoteKey> shown;
    const auto add = [&](const MarkRow& row, MarkSite site) {
        if (std::optional<MarkNote> note = noteAt(chart.typed, row, site, &shown)) notes.push_back(std::move(*note));
    };
    for (const MarkRow& row : chart::markTable()) {
        if (row.drawn && row.standsAt(chart::MarkPlace::Palace)) add(row, MarkSite::inPalace(palace));
    }
    // The ring cells beside the palace, branch by branch.
    for (int b = 0; b < ganzhi::Branch::Count; ++b) {
        const ganzhi::Branch branch = ganzhi::Branch::at(b);
        if (branch.palace() != palace) continue;
        for (const MarkRow& row : chart::markTable()) {
            if (row.standsAt(chart::MarkPlace::Ring)) add(row, MarkSite::ringCell(branch));
        }
    }
    return notes;
}

std::vector<PalaceReading> palaceReadings(const chart::Chart& chart, int ringIndex) {
    std::vector<PalaceReading> readings;
    if (ringIndex < 1 || ringIndex > 8) return readings;
    const MarkSite site = MarkSite::inPalace(Palace::ofRing(ringIndex));
    for (const MarkRow& row : chart::markTable()) {
        if (row.drawn) continue;
        const std::optional<chart::MarkReading> reading = chart::readMark(chart.typed, row.kind, site);
        PalaceReading r{row.kind, markName(row, reading.value_or(chart::MarkReading{})), reading.has_value(),
                        std::string(storedNote(row.rowNote))};
        if (reading && !reading->centreStem.empty()) r.note += "\n" + std::string(storedNote(chart::CentreStemNote));
        readings.push_back(std::move(r));
    }
    return readings;
}

}  // namespace interpret
