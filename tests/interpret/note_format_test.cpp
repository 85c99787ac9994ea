// Checks what the note compiler makes of awkward note files (written by
// tests/interpret/CMakeLists.txt into the build tree).
#include <gtest/gtest.h>

#include <string_view>

#include "note_entry.h"
#include "note_tables.h"

using namespace interpret;

TEST(NoteCompiler, JoinsLinesAndKeepsSpecialCharacters) {
    EXPECT_EQ(findNote(note_tables::spirits, "值符", "?"),
              "第一行 \"引号\"反斜杠\\与问号?\?(分号;与[方括号]\n# 条目里的井号行是正文末行");
}

TEST(NoteCompiler, ReadsEveryEntryAndDropsTheLineEnds) {
    EXPECT_EQ(findNote(note_tables::spirits, "螣蛇", "?"), "螣蛇的说明");
    EXPECT_EQ(findNote(note_tables::spirits, "九地", "?"), "九地的说明");  // last line, no line end
    EXPECT_EQ(findNote(note_tables::spirits, "九天", "?"), "九天的说明");  // first entry, after the BOM
}

TEST(NoteCompiler, TablesFollowTheirOwnOrderNotTheFiles) {
    ASSERT_EQ(note_tables::spirits.size(), 8u);
    EXPECT_EQ(note_tables::spirits.front().key, "值符");
    EXPECT_EQ(note_tables::spirits.back().key, "九天");
    ASSERT_EQ(note_tables::stemCombinations.size(), 81u);
    EXPECT_EQ(note_tables::stemCombinations[0].key, "乙加乙");
    EXPECT_EQ(note_tables::stemCombinations[40].key, "己加己");
    EXPECT_EQ(note_tables::stemCombinations[80].key, "癸加癸");
}

TEST(NoteCompiler, MissingKeyFallsBack) {
    EXPECT_EQ(findNote(note_tables::gates, "门", "默认"), "默认");
    EXPECT_EQ(findNote(note_tables::taibai, "taibai", "默认"), "taibai的说明");
}
