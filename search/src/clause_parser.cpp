#include "search/clause_parser.h"

#include <vector>

#include "text.h"

namespace search {
namespace {

struct WordEntry {
    std::string word;
    Fact fact;
};

// Every word a clause may name, spelt as factWord spells it, and a few
// other spellings users write.
std::vector<WordEntry> buildWords() {
    std::vector<WordEntry> words;
    const auto add = [&](const Fact& fact) { words.push_back({factWord(fact), fact}); };
    const auto alias = [&](std::string word, const Fact& fact) { words.push_back({std::move(word), fact}); };
    for (int g = 0; g < Gate::Count; ++g) add(GateIs{Gate::at(g)});
    for (int s = 0; s <= 8; ++s) add(StarIs{Star::ofHome(Palace::ofRing(s))});  // 天禽, then the ring
    for (int s = 0; s < Spirit::Count; ++s) add(SpiritIs{Spirit::at(s)});
    alias("腾蛇", SpiritIs{Spirit::Snake});
    for (int s = 1; s < Stem::Count; ++s) {  // 甲 never shows on a plate
        const Stem stem = Stem::at(s);
        add(HeavenStemIs{stem});
        add(EarthStemIs{stem});
        alias(concat({"天盘", stemName(stem)}), HeavenStemIs{stem});
        alias(concat({"地盘", stemName(stem)}), EarthStemIs{stem});
    }
    add(IsVoid{});
    alias("空亡", IsVoid{});
    add(HasHorse{});
    alias("马星", HasHorse{});
    add(GatePressed{});
    add(StemEntombed{});
    for (int t = 1; t <= PatternTagCount; ++t) add(PatternIs{patternTagAt(t)});
    add(LuckyPattern{});
    for (Banner b : {Banner::FuYin, Banner::FanYin, Banner::Either}) add(BannerShows{b});
    for (int t = 1; t <= SpecialHourCount; ++t) add(SpecialHourIs{specialHourAt(t)});
    add(AnySpecialHour{});
    return words;
}

const std::vector<WordEntry>& words() {
    static const std::vector<WordEntry> table = buildWords();
    return table;
}

std::optional<Fact> factOfWord(std::string_view word) {
    for (const WordEntry& e : words()) {
        if (e.word == word) return e.fact;
    }
    return std::nullopt;
}

constexpr std::string_view IdeographicSpace = "\u3000";
constexpr std::string_view FullWidthAt = "\uff20";

// The length of the blank at `pos` (a space, a tab or U+3000), or 0.
std::size_t blankAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    if (text[pos] == ' ' || text[pos] == '\t') return 1;
    return text.substr(pos).starts_with(IdeographicSpace) ? IdeographicSpace.size() : 0;
}

std::size_t skipBlanks(std::string_view text, std::size_t pos, std::size_t end) {
    while (pos < end) {
        const std::size_t n = blankAt(text, pos);
        if (n == 0) break;
        pos += n;
    }
    return pos;
}

// The end of the text without its trailing blanks, from `begin`.
std::size_t trimmedEnd(std::string_view text, std::size_t begin, std::size_t end) {
    for (;;) {
        if (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
            --end;
        } else if (end >= begin + IdeographicSpace.size() &&
                   text.substr(end - IdeographicSpace.size(), IdeographicSpace.size()) == IdeographicSpace) {
            end -= IdeographicSpace.size();
        } else {
            return end;
        }
    }
}

// The first blank in [pos, end), or `end`.
std::size_t findBlank(std::string_view text, std::size_t pos, std::size_t end) {
    while (pos < end && blankAt(text, pos) == 0) ++pos;
    return pos;
}

// The first @ or ＠ in [pos, end) and its length, or {end, 0}.
std::pair<std::size_t, std::size_t> findAt(std::string_view text, std::size_t pos, std::size_t end) {
    for (; pos < end; ++pos) {
        if (text[pos] == '@') return {pos, 1};
        if (text.substr(pos, end - pos).starts_with(FullWidthAt)) return {pos, FullWidthAt.size()};
    }
    return {end, 0};
}

bool startsWithWord(std::string_view text, std::size_t pos, std::size_t end, std::string_view word) {
    if (end - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = text[pos + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
    }
    return pos + word.size() == end || blankAt(text, pos + word.size()) > 0;
}

std::string quoted(std::string_view word) { return concat({"\"", word, "\""}); }

// Why a word is none of the clause words, with a hint where one is likely.
std::string unknownWordMessage(std::string_view word) {
    std::string_view stem = word;
    for (std::string_view plate : {"天盘", "地盘", "天", "地"}) {
        if (stem.starts_with(plate) && stemOfName(stem.substr(plate.size()))) {
            stem = stem.substr(plate.size());
            break;
        }
    }
    if (stem == "甲") {
        return "甲 never shows on a plate: it hides under the 仪 of its decade (戊 己 庚 辛 壬 癸)";
    }
    if (stemOfName(word)) {
        return "say which plate " + quoted(word) + " is on: 天" + std::string(word) + " (heaven plate) or 地" +
               std::string(word) + " (earth plate)";
    }
    if (gateOfName(std::string(word) + "门")) return "unknown word " + quoted(word) + "; did you mean " + std::string(word) + "门?";
    if (starOfName("天" + std::string(word))) return "unknown word " + quoted(word) + "; did you mean 天" + std::string(word) + "?";
    const std::string_view bare = word.ends_with("宫") ? word.substr(0, word.size() - 3) : word;
    if (palaceOfTrigram(bare) || palaceOfDirection(word)) {
        return quoted(word) + " is a place: write it after @, as in 开门@" + std::string(word);
    }
    return "unknown word " + quoted(word) +
           " (expected a gate, star, spirit, 天/地 + stem, 空, 马, 门迫, 入墓, a pattern tag, 吉格, 伏吟, 反吟, "
           "伏反吟, a special-hour title or 时格)";
}

// A place after @, or the message saying why it is none.
std::optional<Where> whereOfWord(std::string_view word, std::string* message) {
    if (word == "日干" || word == "日干宫") return Where{Where::Kind::DayStem, Palace::Kan};
    if (word == "时干" || word == "时干宫") return Where{Where::Kind::HourStem, Palace::Kan};
    const std::string_view bare = word.ends_with("宫") ? word.substr(0, word.size() - 3) : word;
    if (const auto p = palaceOfTrigram(bare)) return Where{Where::Kind::Palace, *p};
    if (const auto p = palaceOfDirection(word)) return Where{Where::Kind::Palace, *p};
    if (bare == "中" || bare == "中五") {
        *message = "the centre has no gate, spirit or tag of its own: name one of the eight outer palaces";
    } else {
        *message = "unknown palace " + quoted(word) +
                   " (expected a trigram 坎 艮 震 巽 离 坤 兑 乾, a direction 正北 东北 正东 东南 正南 西南 正西 "
                   "西北, 日干 or 时干)";
    }
    return std::nullopt;
}

}  // namespace

ParsedClause parseClause(std::string_view text) {
    const auto fail = [](std::size_t offset, std::size_t length, std::string message) {
        return ParsedClause{std::nullopt, ClauseError{offset, length, std::move(message)}};
    };
    std::size_t pos = skipBlanks(text, 0, text.size());
    const std::size_t end = trimmedEnd(text, pos, text.size());
    if (pos >= end) return fail(0, text.size(), "the clause is empty");

    bool negated = false;
    std::string_view negation;
    for (std::string_view word : {"not", "no"}) {
        if (startsWithWord(text, pos, end, word)) {
            negation = text.substr(pos, word.size());
            pos = skipBlanks(text, pos + word.size(), end);
            negated = true;
            break;
        }
    }
    for (std::string_view word : {"非", "无"}) {
        if (!negated && text.substr(pos, end - pos).starts_with(word)) {
            negation = word;
            pos = skipBlanks(text, pos + word.size(), end);
            negated = true;
        }
    }
    if (pos >= end) return fail(end, 0, "a word must follow " + quoted(negation));

    const auto [at, atLength] = findAt(text, pos, end);
    const std::size_t wordEnd = trimmedEnd(text, pos, at);
    if (wordEnd == pos) return fail(at, atLength, "a word must come before @");
    const std::size_t blank = findBlank(text, pos, wordEnd);
    if (blank < wordEnd) {
        const std::size_t next = skipBlanks(text, blank, wordEnd);
        const std::size_t nextEnd = findBlank(text, next, wordEnd);
        return fail(next, nextEnd - next,
                    "unexpected word " + quoted(text.substr(next, nextEnd - next)) +
                        ": a clause names one thing; give each its own clause");
    }
    const std::string_view word = text.substr(pos, wordEnd - pos);
    const std::optional<Fact> fact = factOfWord(word);
    if (!fact) return fail(pos, word.size(), unknownWordMessage(word));

    Where where;
    if (atLength > 0) {
        if (isChartFact(*fact)) {
            return fail(at, end - at, quoted(word) + " belongs to the whole chart and takes no palace");
        }
        const std::size_t placeStart = skipBlanks(text, at + atLength, end);
        if (placeStart >= end) return fail(at, atLength, "a palace must follow @");
        const auto [second, secondLength] = findAt(text, placeStart, end);
        if (secondLength > 0) return fail(second, secondLength, "a clause takes one @ and one palace");
        const std::string_view place = text.substr(placeStart, end - placeStart);
        std::string message;
        const std::optional<Where> w = whereOfWord(place, &message);
        if (!w) return fail(placeStart, place.size(), message);
        where = *w;
    }
    return ParsedClause{Clause{*fact, where, negated}, {}};
}

}  // namespace search
