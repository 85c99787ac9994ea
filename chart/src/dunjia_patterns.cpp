#include "chart/dunjia_patterns.h"

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace chart {
namespace {

using ganzhi::Gate;
using ganzhi::Palace;
using ganzhi::Spirit;
using ganzhi::Stem;

// A set of values as bits by position; the empty set means the field is not
// tested.
template <typename T>
constexpr std::uint16_t anyOf(std::initializer_list<T> values) {
    std::uint16_t bits = 0;
    for (T v : values) bits = static_cast<std::uint16_t>(bits | 1u << v.index());
    return bits;
}

constexpr bool matches(std::uint16_t set, int position) { return set == 0 || (set >> position & 1u) != 0; }

struct PatternRule {
    std::string_view tag;
    Palace onlyPalace;  // the centre: every outer palace
    std::uint16_t gates;
    std::uint16_t spirits;
    std::uint16_t heavenStems;
    std::uint16_t earthStems;
};

constexpr std::uint16_t Any = 0;
constexpr std::uint16_t LuckyGates = anyOf({Gate::Open, Gate::Rest, Gate::Life});
constexpr std::uint16_t ThreeWonders = anyOf({Stem::Yi, Stem::Bing, Stem::Ding});
constexpr std::uint16_t DingJiGui = anyOf({Stem::Ding, Stem::Ji, Stem::Gui});
constexpr Palace All = Palace::Centre;

// In the order of DunjiaPattern after None.
constexpr std::array<PatternRule, 17> PatternRules = {{
    {"真诈", All, LuckyGates, anyOf({Spirit::GreatYin}), ThreeWonders, Any},
    {"重诈", All, LuckyGates, anyOf({Spirit::NineEarth}), ThreeWonders, Any},
    {"休诈", All, LuckyGates, anyOf({Spirit::SixHarmony}), ThreeWonders, Any},
    {"天假", All, anyOf({Gate::View}), anyOf({Spirit::NineHeaven}), ThreeWonders, Any},
    {"地假", All, anyOf({Gate::Block}), anyOf({Spirit::GreatYin, Spirit::SixHarmony, Spirit::NineEarth}), DingJiGui, Any},
    {"人假", All, anyOf({Gate::Alarm}), anyOf({Spirit::NineHeaven}), anyOf({Stem::Ren}), Any},
    {"神假", All, anyOf({Gate::Harm}), anyOf({Spirit::SixHarmony, Spirit::NineEarth}), DingJiGui, Any},
    {"鬼假", All, anyOf({Gate::Death}), anyOf({Spirit::NineEarth}), DingJiGui, Any},
    {"天遁", All, anyOf({Gate::Life, Gate::Open}), Any, anyOf({Stem::Bing}), anyOf({Stem::Ding})},
    {"地遁", All, anyOf({Gate::Open}), Any, anyOf({Stem::Yi}), anyOf({Stem::Ji})},
    {"人遁", All, anyOf({Gate::Rest}), anyOf({Spirit::GreatYin}), anyOf({Stem::Ding}), Any},
    {"神遁", All, anyOf({Gate::Life}), anyOf({Spirit::NineHeaven}), anyOf({Stem::Bing}), Any},
    {"鬼遁", All, anyOf({Gate::Block}), anyOf({Spirit::NineEarth}), anyOf({Stem::Ding}), Any},
    {"风遁", Palace::Xun, LuckyGates, Any, anyOf({Stem::Yi}), Any},
    {"云遁", All, LuckyGates, Any, anyOf({Stem::Yi}), anyOf({Stem::Xin})},
    {"龙遁", Palace::Kan, LuckyGates, Any, anyOf({Stem::Yi}), Any},
    {"虎遁", Palace::Gen, anyOf({Gate::Rest}), Any, anyOf({Stem::Yi}), Any},
}};

// The rules as sets: for each value of each field, the rules (bit i for
// rule i) that value lets hold. A palace's rules are those all five of its
// values let hold, and the last of them wins.
using RuleSet = std::uint32_t;
static_assert(PatternRules.size() <= 32);

template <std::size_t N, typename Field>
constexpr std::array<RuleSet, N> rulesBy(Field field) {
    std::array<RuleSet, N> sets{};
    for (std::size_t v = 0; v < N; ++v) {
        for (std::size_t i = 0; i < PatternRules.size(); ++i) {
            if (field(PatternRules[i], static_cast<int>(v))) sets[v] |= RuleSet{1} << i;
        }
    }
    return sets;
}

constexpr auto RulesByPalace = rulesBy<9>([](const PatternRule& r, int luoshu) {
    return r.onlyPalace == All || r.onlyPalace.luoshu() == luoshu + 1;
});
constexpr auto RulesByGate = rulesBy<Gate::Count>([](const PatternRule& r, int v) { return matches(r.gates, v); });
constexpr auto RulesBySpirit =
    rulesBy<Spirit::Count>([](const PatternRule& r, int v) { return matches(r.spirits, v); });
constexpr auto RulesByHeaven =
    rulesBy<Stem::Count>([](const PatternRule& r, int v) { return matches(r.heavenStems, v); });
constexpr auto RulesByEarth = rulesBy<Stem::Count>([](const PatternRule& r, int v) { return matches(r.earthStems, v); });

}  // namespace

DunjiaPattern dunjiaPatternOf(Palace palace, Gate gate, Spirit spirit, Stem heaven, Stem earth) {
    const RuleSet holding = RulesByPalace[static_cast<std::size_t>(palace.luoshu() - 1)] &
                            RulesByGate[static_cast<std::size_t>(gate.index())] &
                            RulesBySpirit[static_cast<std::size_t>(spirit.index())] &
                            RulesByHeaven[static_cast<std::size_t>(heaven.index())] &
                            RulesByEarth[static_cast<std::size_t>(earth.index())];
    if (holding == 0) return DunjiaPattern::None;
    // The last rule that holds wins.
    return static_cast<DunjiaPattern>(std::bit_width(holding));
}

std::string_view dunjiaPatternName(DunjiaPattern pattern) {
    if (pattern == DunjiaPattern::None) return {};
    return PatternRules[static_cast<std::size_t>(pattern) - 1].tag;
}

std::vector<std::string_view> dunjiaPatternTags() {
    std::vector<std::string_view> tags;
    for (const PatternRule& rule : PatternRules) tags.push_back(rule.tag);
    return tags;
}

}  // namespace chart
