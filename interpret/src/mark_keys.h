#pragma once
// Which note keys each chart mark needs, and every mark text the chart engine
// can show. Shared by the library and by the build step that lists the keys
// the note files must hold, so it reads no note itself.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "interpret/mark_notes.h"

namespace interpret::marks {

// The note files (and tables) that hold mark notes.
enum class NoteTable {
    Patterns,
    Banners,
    SpecialHours,
    Punishments,
    PalaceMarks,
    GrowthStages,
    SeasonalStates,
    MonthGenerals,
    BuildingStars,
    HeavenlyGenerals,
    Spirits,
};

// File name of a table under interpret/notes ("marks_patterns.txt" …).
std::string_view noteFileOf(NoteTable table);

struct NoteRef {
    NoteTable table;
    std::string key;
    friend bool operator==(const NoteRef&, const NoteRef&) = default;
};

inline constexpr std::array<MarkKind, 17> AllMarkKinds = {
    MarkKind::DunjiaPattern,   MarkKind::FuFanYinBanner,    MarkKind::SpecialHour,
    MarkKind::Punishment,      MarkKind::Void,              MarkKind::Horse,
    MarkKind::HeavenGrowthStage, MarkKind::EarthGrowthStage, MarkKind::SeasonalState,
    MarkKind::HiddenStem,      MarkKind::EarthSpirit,       MarkKind::GateSpirit,
    MarkKind::MonthGeneral,    MarkKind::BuildingStar,      MarkKind::HeavenlyGeneral,
    MarkKind::GatePressure,    MarkKind::StemInTomb,
};

// The notes a mark's text is explained by, in the order they are shown. When
// there are two or more, the first explains the whole row or group (what the
// growth stages are, what a month general is, …) and the others the text
// itself. Empty when the text cannot be one of the kind's (a growth stage
// text that is not made of stage names, a stem that is no plate stem, a
// spirit name that is none of the eight, an empty text where one is read).
// A key is not checked against the note files here.
std::vector<NoteRef> noteRefsOf(MarkKind kind, std::string_view text);

// Every text the chart engine can show for a mark of this kind, read from
// the engine's own tables, each once.
std::vector<std::string> engineTextsOf(MarkKind kind);

// The name of a mark for its caption: what the mark is, followed for the
// kinds whose text varies by the text as shown without blanks or brackets
// ("遁甲格：真诈", "天盘干长生：旺衰", "空亡").
std::string markNameOf(MarkKind kind, std::string_view text);

}  // namespace interpret::marks
