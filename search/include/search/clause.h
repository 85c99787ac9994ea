#pragma once
// One clause of a search condition, as typed values: what must (or must not)
// hold, and where. A condition is a list of clauses that must all hold.
//
// A palace fact (gate, star, spirit, stem, void, horse, pattern tag, 门迫,
// 入墓) holds in a named palace, in the palace where the day's or the hour's
// stem stands on the heaven plate, or, without a place, in any palace. A
// negated clause holds when the named palace does not show the fact, or,
// without a place, when no palace shows it. Chart facts (the 伏吟 / 反吟
// banner, the special-hour title) belong to the whole chart and take no place.

#include <string>
#include <variant>
#include <vector>

#include "search/values.h"

namespace search {

struct GateIs {
    Gate gate;
    friend bool operator==(const GateIs&, const GateIs&) = default;
};
struct StarIs {
    Star star;
    friend bool operator==(const StarIs&, const StarIs&) = default;
};
struct SpiritIs {
    Spirit spirit;
    friend bool operator==(const SpiritIs&, const SpiritIs&) = default;
};
struct HeavenStemIs {  // on the heaven plate, the stem carried with 天禽 included
    Stem stem;
    friend bool operator==(const HeavenStemIs&, const HeavenStemIs&) = default;
};
struct EarthStemIs {
    Stem stem;
    friend bool operator==(const EarthStemIs&, const EarthStemIs&) = default;
};
struct IsVoid {  // 空亡
    friend bool operator==(const IsVoid&, const IsVoid&) = default;
};
struct HasHorse {  // 马星
    friend bool operator==(const HasHorse&, const HasHorse&) = default;
};
struct GatePressed {  // 门迫: the gate overcomes its palace
    friend bool operator==(const GatePressed&, const GatePressed&) = default;
};
struct StemEntombed {  // 入墓: the heaven stem stands in its tomb palace
    friend bool operator==(const StemEntombed&, const StemEntombed&) = default;
};
struct PatternIs {
    PatternTag tag;
    friend bool operator==(const PatternIs&, const PatternIs&) = default;
};
struct LuckyPattern {  // any tag tradition counts as 吉
    friend bool operator==(const LuckyPattern&, const LuckyPattern&) = default;
};

// The banner: 伏吟 (of the stars or the gates), 反吟, or either of them.
enum class Banner : std::uint8_t { FuYin, FanYin, Either };
struct BannerShows {
    Banner banner;
    friend bool operator==(const BannerShows&, const BannerShows&) = default;
};
struct SpecialHourIs {
    SpecialHour title;
    friend bool operator==(const SpecialHourIs&, const SpecialHourIs&) = default;
};
struct AnySpecialHour {
    friend bool operator==(const AnySpecialHour&, const AnySpecialHour&) = default;
};

using Fact = std::variant<GateIs, StarIs, SpiritIs, HeavenStemIs, EarthStemIs, IsVoid, HasHorse, GatePressed,
                          StemEntombed, PatternIs, LuckyPattern, BannerShows, SpecialHourIs, AnySpecialHour>;

// Whether a fact belongs to the whole chart rather than to a palace.
bool isChartFact(const Fact& fact);

// Where a palace fact is looked for.
struct Where {
    enum class Kind : std::uint8_t { AnyPalace, Palace, DayStem, HourStem };
    Kind kind = Kind::AnyPalace;
    Palace palace = Palace::Kan;  // read for Kind::Palace only
    friend bool operator==(const Where&, const Where&) = default;
};

struct Clause {
    Fact fact;
    Where where;
    bool negated = false;
    friend bool operator==(const Clause&, const Clause&) = default;
};

using Condition = std::vector<Clause>;

// The clause in the syntax parseClause reads ("not 空@坤"); parsing it gives
// the clause back.
std::string clauseText(const Clause& clause);

// The fact's word as the syntax spells it ("开门", "天丙", "空", "吉格" …).
std::string factWord(const Fact& fact);

}  // namespace search
