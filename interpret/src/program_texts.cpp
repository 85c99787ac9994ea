#include "interpret/program_texts.h"

#include "note_entry.h"
#include "note_tables.h"

namespace interpret {
namespace {

// The build checks that every key is present, so the fallback never shows.
std::string_view programText(std::string_view key) {
    return findNote(note_tables::programTexts, key, {});
}

}  // namespace

std::string_view versionText() { return programText("version"); }
std::string_view aboutText() { return programText("about"); }
std::string_view tianYiIntroTitle() { return programText("tianyi_title"); }
std::string_view tianYiIntroText1() { return programText("tianyi_text1"); }
std::string_view tianYiIntroText2() { return programText("tianyi_text2"); }
std::string_view splashAttribution() { return programText("splash_attribution"); }
std::string_view readingGuideTitle() { return programText("reading_title"); }
std::string_view readingGuideText() { return programText("reading_text"); }
std::string_view readingPalaceMapCaption() { return programText("reading_map_caption"); }
std::string_view readingPalaceMapText() { return programText("reading_map"); }

std::string_view setUpMethodsTitle() { return findNote(note_tables::setUpMethods, "methods_title", {}); }
std::string_view setUpMethodsText() { return findNote(note_tables::setUpMethods, "methods_text", {}); }
std::string_view timeAndPlaceTitle() { return findNote(note_tables::timeAndPlace, "time_place_title", {}); }
std::string_view timeAndPlaceText() { return findNote(note_tables::timeAndPlace, "time_place_text", {}); }

std::string_view taibaiChapterText() {
    return findNote(note_tables::taibai, "taibai", {});
}

}  // namespace interpret
