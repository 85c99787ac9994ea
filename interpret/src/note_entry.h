#pragma once
// One entry of a note table: the key text and its note; and a note file's
// table under the file's name.

#include <span>
#include <string_view>

namespace interpret {

struct NoteEntry {
    std::string_view key;
    std::string_view text;
};

struct NoteFile {
    std::string_view name;  // "marks_patterns.txt" …
    std::span<const NoteEntry> entries;
};

// The note stored under `key`, or `fallback` when the table has no such key.
template <typename Table>
constexpr std::string_view findNote(const Table& table, std::string_view key,
                                    std::string_view fallback) {
    for (const NoteEntry& entry : table) {
        if (entry.key == key) return entry.text;
    }
    return fallback;
}

}  // namespace interpret
