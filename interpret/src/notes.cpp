#include "interpret/notes.h"

#include "note_entry.h"
#include "note_tables.h"

namespace interpret {

std::string_view stemCombinationText(std::string_view key) {
    return findNote(note_tables::stemCombinations, key, StemCombinationDefault);
}

std::string_view spiritText(std::string_view key) {
    return findNote(note_tables::spirits, key, SpiritDefault);
}

std::string_view starText(std::string_view key) {
    return findNote(note_tables::stars, key, StarDefault);
}

std::string_view gateText(std::string_view key) {
    return findNote(note_tables::gates, key, GateDefault);
}

std::string_view palaceText(std::string_view key) {
    return findNote(note_tables::palaces, key, PalaceDefault);
}

std::string_view stemText(std::string_view key) {
    return findNote(note_tables::stems, key, StemDefault);
}

std::string starNotesForLabel(std::string_view label) {
    if (label.ends_with("禽芮")) {
        std::string both(starText("天禽"));
        both += "\n\n";
        both += starText("天芮");
        return both;
    }
    return std::string(starText(label));
}

}  // namespace interpret
