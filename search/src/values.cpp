#include "search/values.h"

#include "chart/dunjia_patterns.h"
#include "chart/special_hour.h"

namespace search {
namespace {

// Directions of the outer palaces in ring order, south at the top of the chart.
constexpr std::array<std::string_view, 8> Directions = {"正北", "东北", "正东", "东南",
                                                        "正南", "西南", "正西", "西北"};

}  // namespace

std::string_view palaceName(Palace p) { return p.name(); }
std::string_view directionName(Palace p) {
    return p.isCentre() ? std::string_view() : Directions[static_cast<std::size_t>(p.ringIndex() - 1)];
}
std::string_view gateName(Gate g) { return g.name(); }
std::string_view starName(Star s) { return s.name(); }
std::string_view spiritName(Spirit s) { return s.name(); }
std::string_view stemName(Stem s) { return s.name(); }
std::string_view patternTagName(PatternTag t) { return chart::dunjiaPatternName(t); }

// The chart shows a title framed for the page: "【 五不遇时 】".
std::string_view specialHourName(SpecialHour t) {
    const std::string_view title = chart::specialHourTitle(t);
    const std::size_t open = title.find(' ');
    const std::size_t close = title.rfind(' ');
    return open < close ? title.substr(open + 1, close - open - 1) : title;
}

std::optional<Palace> palaceOfTrigram(std::string_view t) {
    const std::optional<Palace> p = Palace::fromName(t);
    return p && !p->isCentre() ? p : std::nullopt;
}
std::optional<Palace> palaceOfDirection(std::string_view d) {
    for (std::size_t i = 0; i < Directions.size(); ++i) {
        if (Directions[i] == d) return Palace::ofRing(static_cast<long long>(i) + 1);
    }
    return std::nullopt;
}
std::optional<Gate> gateOfName(std::string_view n) { return Gate::fromName(n); }
std::optional<Star> starOfName(std::string_view n) { return Star::fromName(n); }
std::optional<Spirit> spiritOfName(std::string_view n) { return Spirit::fromName(n); }
std::optional<Stem> stemOfName(std::string_view n) { return Stem::fromName(n); }
std::optional<PatternTag> patternTagOfName(std::string_view n) {
    for (int i = 1; i <= PatternTagCount; ++i) {
        if (!n.empty() && patternTagName(patternTagAt(i)) == n) return patternTagAt(i);
    }
    return std::nullopt;
}
std::optional<SpecialHour> specialHourOfName(std::string_view n) {
    for (int i = 1; i <= SpecialHourCount; ++i) {
        if (!n.empty() && specialHourName(specialHourAt(i)) == n) return specialHourAt(i);
    }
    return std::nullopt;
}

bool isLuckyPattern(PatternTag tag) { return tag != PatternTag::None; }

}  // namespace search
