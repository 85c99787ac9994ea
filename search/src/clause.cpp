#include "search/clause.h"

#include "overloaded.h"
#include "text.h"

namespace search {

bool isChartFact(const Fact& fact) {
    return std::holds_alternative<BannerShows>(fact) || std::holds_alternative<SpecialHourIs>(fact) ||
           std::holds_alternative<AnySpecialHour>(fact);
}

std::string factWord(const Fact& fact) {
    return std::visit(
        Overloaded{
            [](const GateIs& f) { return std::string(gateName(f.gate)); },
            [](const StarIs& f) { return std::string(starName(f.star)); },
            [](const SpiritIs& f) { return std::string(spiritName(f.spirit)); },
            [](const HeavenStemIs& f) { return concat({"天", stemName(f.stem)}); },
            [](const EarthStemIs& f) { return concat({"地", stemName(f.stem)}); },
            [](const IsVoid&) { return std::string("空"); },
            [](const HasHorse&) { return std::string("马"); },
            [](const GatePressed&) { return std::string("门迫"); },
            [](const StemEntombed&) { return std::string("入墓"); },
            [](const PatternIs& f) { return std::string(patternTagName(f.tag)); },
            [](const LuckyPattern&) { return std::string("吉格"); },
            [](const BannerShows& f) {
                return std::string(f.banner == Banner::FuYin    ? "伏吟"
                                   : f.banner == Banner::FanYin ? "反吟"
                                                                : "伏反吟");
            },
            [](const SpecialHourIs& f) { return std::string(specialHourName(f.title)); },
            [](const AnySpecialHour&) { return std::string("时格"); },
        },
        fact);
}

std::string clauseText(const Clause& clause) {
    std::string text = clause.negated ? "not " : "";
    text += factWord(clause.fact);
    switch (clause.where.kind) {
    case Where::Kind::AnyPalace: break;
    case Where::Kind::Palace: text += concat({"@", palaceName(clause.where.palace)}); break;
    case Where::Kind::DayStem: text += "@日干"; break;
    case Where::Kind::HourStem: text += "@时干"; break;
    }
    return text;
}

}  // namespace search
