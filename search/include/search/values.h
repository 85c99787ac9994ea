#pragma once
// The typed values a search clause names: palaces, gates, stars, spirits,
// stems, the dunjia pattern tags and the special-hour titles. Each is a
// small number; its text comes from the engine's own name tables, so that a
// clause and a chart always spell a value the same way.

#include <cstdint>
#include <optional>
#include <string_view>

namespace search {

// The eight outer palaces by RingIndex.
enum class Palace : std::uint8_t { Kan = 1, Gen, Zhen, Xun, Li, Kun, Dui, Qian };
inline constexpr int PalaceCount = 8;

enum class Gate : std::uint8_t {};         // home RingIndex: 1 休门 2 生门 … 8 开门
enum class Star : std::uint8_t {};         // 0 天禽, else home RingIndex: 1 天蓬 … 6 天芮 … 8 天心
enum class Spirit : std::uint8_t {};       // 1 值符 2 螣蛇 … 8 九天
enum class Stem : std::uint8_t {};         // 1 甲 … 10 癸
enum class PatternTag : std::uint8_t {};   // 1..17 in the engine's rule order (真诈 … 虎遁)
enum class SpecialHour : std::uint8_t {};  // 1..4 in the engine's order (五不遇时 … 三奇得使)

inline constexpr int GateCount = 8;
inline constexpr int StarCount = 9;
inline constexpr int SpiritCount = 8;
inline constexpr int StemCount = 10;

constexpr int number(auto value) { return static_cast<int>(value); }

// The texts: "坎", "正北", "开门", "天蓬", "值符", "甲", "天遁", "五不遇时".
// A value outside its range gives the empty text.
std::string_view palaceName(Palace palace);
std::string_view directionName(Palace palace);
std::string_view gateName(Gate gate);
std::string_view starName(Star star);
std::string_view spiritName(Spirit spirit);
std::string_view stemName(Stem stem);
std::string_view patternTagName(PatternTag tag);
std::string_view specialHourName(SpecialHour title);
int patternTagCount();
int specialHourCount();

// The value a text names, or nullopt. Stars also take the short name of the
// engine's header ("蓬"), gates theirs ("休").
std::optional<Palace> palaceOfTrigram(std::string_view trigram);
std::optional<Palace> palaceOfDirection(std::string_view direction);
std::optional<Gate> gateOfName(std::string_view name);
std::optional<Gate> gateOfShortName(std::string_view name);
std::optional<Star> starOfName(std::string_view name);
std::optional<Star> starOfShortName(std::string_view name);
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

// A set of stars or stems: the palace of 天芮 also holds 天禽 and the
// centre stem it carries.
template <class Value>
struct ValueSet {
    std::uint32_t bits = 0;
    constexpr void add(Value v) { bits |= 1u << number(v); }
    constexpr bool contains(Value v) const { return (bits >> number(v)) & 1u; }
    constexpr bool empty() const { return bits == 0; }
};
using StarSet = ValueSet<Star>;
using StemSet = ValueSet<Stem>;

}  // namespace search
