#include "interpret/mark_notes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "mark_keys.h"
#include "note_entry.h"
#include "note_tables.h"

namespace interpret {
namespace {

using marks::NoteRef;
using marks::NoteTable;

// The note of a key, or the empty text when its table has none.
std::string_view noteOf(const NoteRef& ref) {
    const std::string_view key = ref.key;
    switch (ref.table) {
        case NoteTable::Patterns: return findNote(note_tables::patterns, key, {});
        case NoteTable::Banners: return findNote(note_tables::banners, key, {});
        case NoteTable::SpecialHours: return findNote(note_tables::specialHours, key, {});
        case NoteTable::Punishments: return findNote(note_tables::punishments, key, {});
        case NoteTable::PalaceMarks: return findNote(note_tables::palaceMarks, key, {});
        case NoteTable::GrowthStages: return findNote(note_tables::growthStages, key, {});
        case NoteTable::SeasonalStates: return findNote(note_tables::seasonalStates, key, {});
        case NoteTable::MonthGenerals: return findNote(note_tables::monthGenerals, key, {});
        case NoteTable::BuildingStars: return findNote(note_tables::buildingStars, key, {});
        case NoteTable::HeavenlyGenerals: return findNote(note_tables::heavenlyGenerals, key, {});
        case NoteTable::Spirits: return findNote(note_tables::spirits, key, {});
    }
    return {};
}

// The joined notes of a mark. nullopt when the text gives no key or a key
// has no note. A leading explanation already in `shown` is left out, and
// the explanations given are added to it.
std::optional<MarkNote> composeNote(MarkKind kind, std::string_view text, std::vector<NoteRef>* shown) {
    std::vector<NoteRef> refs = marks::noteRefsOf(kind, text);
    if (refs.empty()) return std::nullopt;
    std::vector<std::string_view> parts;
    for (const NoteRef& ref : refs) {
        const std::string_view note = noteOf(ref);
        if (note.empty()) return std::nullopt;
        parts.push_back(note);
    }
    if (shown && refs.size() > 1) {
        if (std::find(shown->begin(), shown->end(), refs.front()) != shown->end()) {
            parts.erase(parts.begin());
        } else {
            shown->push_back(refs.front());
        }
    }
    MarkNote mark{kind, marks::markNameOf(kind, text), {}};
    for (std::string_view part : parts) {
        if (!mark.note.empty()) mark.note += '\n';
        mark.note += part;
    }
    return mark;
}

// Branches of the ring cells beside each outer palace, by RingIndex.
constexpr std::array<std::array<int, 2>, 8> PalaceBranches = {{
    {0, -1}, {1, 2}, {3, -1}, {4, 5}, {6, -1}, {7, 8}, {9, -1}, {10, 11},
}};

}  // namespace

std::optional<MarkNote> markNoteOf(MarkKind kind, std::string_view text) {
    return composeNote(kind, text, nullptr);
}

std::vector<MarkNote> palaceMarkNotes(const chart::Chart& chart, int ringIndex) {
    std::vector<MarkNote> notes;
    if (ringIndex < 1 || ringIndex > 8) return notes;
    const chart::PalaceCell& cell = chart.palace(ringIndex);
    std::vector<NoteRef> shown;
    auto add = [&](MarkKind kind, std::string_view text) {
        if (std::optional<MarkNote> note = composeNote(kind, text, &shown)) notes.push_back(std::move(*note));
    };

    add(MarkKind::DunjiaPattern, cell.dunjiaPattern);
    if (cell.hasPunishment) add(MarkKind::Punishment, cell.trigram);
    if (cell.isVoid) add(MarkKind::Void, {});
    if (cell.hasHorse) add(MarkKind::Horse, {});
    add(MarkKind::HeavenGrowthStage, cell.heavenGrowthStage);
    add(MarkKind::EarthGrowthStage, cell.earthGrowthStage);
    add(MarkKind::SeasonalState, cell.seasonalState);
    add(MarkKind::HiddenStem, cell.hiddenStem);
    add(MarkKind::EarthSpirit, cell.earthSpirit);
    add(MarkKind::GateSpirit, cell.gateSpirit);
    for (int b : PalaceBranches[static_cast<std::size_t>(ringIndex - 1)]) {
        if (b < 0) continue;
        const chart::RingCell& ring = chart.ring[static_cast<std::size_t>(b)];
        add(MarkKind::MonthGeneral, ring.monthGeneral);
        add(MarkKind::BuildingStar, ring.buildingStar);
        add(MarkKind::HeavenlyGeneral, ring.heavenlyGeneral);
    }
    return notes;
}

std::vector<PalaceReading> palaceReadings(const chart::Chart& chart, int ringIndex) {
    std::vector<PalaceReading> readings;
    if (ringIndex < 1 || ringIndex > 8) return readings;
    const chart::PalaceCell& cell = chart.palace(ringIndex);
    for (const auto& [kind, holds] : {std::pair{MarkKind::GatePressure, cell.gatePressure},
                                      std::pair{MarkKind::StemInTomb, cell.stemInTomb}}) {
        const std::optional<MarkNote> note = markNoteOf(kind, {});
        readings.push_back({kind, marks::markNameOf(kind, {}), holds, note ? note->note : std::string()});
    }
    return readings;
}

}  // namespace interpret
