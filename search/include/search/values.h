#pragma once
// The values a search clause names are the engine's own: palaces, gates,
// stars, spirits and stems from ganzhi/, the dunjia pattern tags and the
// special-hour titles from the typed chart. This header adds what only the
// search needs: the directions users name palaces by, the words of the
// pattern tags and titles, the reading of a tag as good, and small sets.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "chart/typed_chart.h"
#include "ganzhi/gate.h"
#include "ganzhi/palace.h"
#include "ganzhi/spirit.h"
#include "ganzhi/star.h"
#include "ganzhi/stem.h"

namespace search {

using ganzhi::Gate;
using ganzhi::Palace;
using ganzhi::Spirit;
using ganzhi::Star;
using ganzhi::Stem;
using PatternTag = chart::DunjiaPattern;  // None names no tag
using SpecialHour = chart::SpecialHour;   // None names no title

// The eight outer palaces in ring order (坎 艮 震 巽 离 坤 兑 乾): the palaces
// a clause is looked for in.
inline constexpr std::array<Palace, 8> OuterPalaces = Palace::ring();

// The seventeen tags in the engine's rule order, and the four titles.
inline constexpr int PatternTagCount = static_cast<int>(chart::DunjiaPattern::HuDun);     // the last tag
inline constexpr int SpecialHourCount = static_cast<int>(chart::SpecialHour::SanQiDeShi);  // the last title
constexpr PatternTag patternTagAt(int i) { return static_cast<PatternTag>(i); }    // 1..17
constexpr SpecialHour specialHourAt(int i) { return static_cast<SpecialHour>(i); }  // 1..4

// The texts: "坎", "正北", "开门", "天蓬", "值符", "甲", "天遁", "五不遇时"
// (a title without the frame the chart shows it in). None gives "".
std::string_view palaceName(Palace palace);
std::string_view directionName(Palace palace);
std::string_view gateName(Gate gate);
std::string_view starName(Star star);
std::string_view spiritName(Spirit spirit);
std::string_view stemName(Stem stem);
std::string_view patternTagName(PatternTag tag);
std::string_view specialHourName(SpecialHour title);

// The value a text names, or nullopt. Only the eight outer palaces have a
// trigram or a direction here; 中 names none.
std::optional<Palace> palaceOfTrigram(std::string_view trigram);
std::optional<Palace> palaceOfDirection(std::string_view direction);
std::optional<Gate> gateOfName(std::string_view name);
std::optional<Star> starOfName(std::string_view name);
std::optional<Spirit> spiritOfName(std::string_view name);
std::optional<Stem> stemOfName(std::string_view name);
std::optional<PatternTag> patternTagOfName(std::string_view name);
std::optional<SpecialHour> specialHourOfName(std::string_view name);

// Whether tradition counts the tag among the 吉格. All seventeen are: the
// three 诈 and five 假 by name, and the nine 遁 as the classical lists of
// good patterns give them. Four of them are good only for narrow matters
// (人假 神假 鬼假 for pursuit, burial and rites, 鬼遁 for secret work); the
// pattern notes say which.
bool isLuckyPattern(PatternTag tag);

// At most two values: the palace of 天芮 also holds 天禽 and the centre's
// stem that 天禽 carries.
template <class Value>
struct ValuePair {
    std::array<Value, 2> values{};
    std::uint8_t count = 0;
    constexpr void add(Value v) {
        if (count < 2) values[count++] = v;
    }
    constexpr bool contains(Value v) const { return (count > 0 && values[0] == v) || (count > 1 && values[1] == v); }
    constexpr bool empty() const { return count == 0; }
};
using StarSet = ValuePair<Star>;
using StemSet = ValuePair<Stem>;

}  // namespace search
