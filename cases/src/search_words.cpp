#include "search_words.h"

#include <set>

#include "case_values.h"
#include "cases/case_types.h"
#include "errors.h"

namespace cases::detail {

namespace {

constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";

std::size_t characterCount(std::string_view word) {
    std::size_t n = 0;
    for (char c : word) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto finish = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            finish();
            ++i;
        } else if (text.substr(i, IdeographicSpace.size()) == IdeographicSpace) {
            finish();
            i += IdeographicSpace.size();
        } else {
            if (c >= 0x20 && c != 0x7f) word += text[i];
            ++i;
        }
    }
    finish();
    return words;
}

void lowerAscii(std::string& word) {
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace

SearchWords searchWords(std::string_view text) {
    requireUtf8("search", text);
    std::vector<std::string> words;
    std::set<std::string> seen;
    for (std::string& word : splitWords(text)) {
        std::string key = word;
        lowerAscii(key);
        if (seen.insert(std::move(key)).second) words.push_back(std::move(word));
    }
    if (words.size() > MaxSearchWords) {
        Error e = makeError(ErrorKind::BadInput, Fault::TooManyWords,
                            "the search has " + std::to_string(words.size()) + " different words; at most " +
                                std::to_string(MaxSearchWords) + " are taken");
        e.field = "search";
        e.limit = static_cast<std::int64_t>(MaxSearchWords);
        fail(std::move(e));
    }
    SearchWords result;
    for (std::string& word : words) {
        if (characterCount(word) >= 3) {
            std::string phrase = "\"";
            for (char c : word) phrase += c == '"' ? std::string("\"\"") : std::string(1, c);
            phrase += '"';
            result.match += (result.match.empty() ? "" : " ") + phrase;
        } else {
            // ASCII only, as SQLite's lower() on the other side folds, and
            // whatever the locale: the bytes of a UTF-8 character stay.
            lowerAscii(word);
            result.shortWords.push_back(std::move(word));
        }
    }
    return result;
}

}  // namespace cases::detail
