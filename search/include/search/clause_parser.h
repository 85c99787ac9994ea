#pragma once
// Reading one clause from its text:
//
//     [not|no|非|无] WORD[@PLACE]
//
// WORD is a gate (开门), a star (天心), a spirit (值符), a stem with its
// plate (天丙 on the heaven plate, 地丁 on the earth plate; 天盘丙, 地盘丁
// too), 空 (空亡), 马 (马星), 门迫, 入墓, a pattern tag (天遁 …) or 吉格,
// or a chart fact: 伏吟, 反吟, 伏反吟, a special-hour title (五不遇时 …) or
// 时格 (any of them). PLACE is a trigram (坤, 坤宫), a direction (西南), 日干
// or 时干; a chart fact takes none. Blanks around the parts are allowed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "search/clause.h"

namespace search {

// What is wrong with a clause text, and where: the byte offset and length of
// the word at fault (length 0 where a word is missing).
struct ClauseError {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string message;
    friend bool operator==(const ClauseError&, const ClauseError&) = default;
};

struct ParsedClause {
    std::optional<Clause> clause;
    ClauseError error;  // when `clause` is empty
};

ParsedClause parseClause(std::string_view text);

}  // namespace search
