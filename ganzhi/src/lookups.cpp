#include "ganzhi/lookups.h"

#include <array>
#include <optional>

#include "ganzhi/element.h"
#include "ganzhi/gate.h"
#include "ganzhi/ganzhi.h"
#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

namespace ganzhi {

std::string ganZhiName(long long n) { return std::string(GanZhi::ofCycleIndex(n).name()); }

int stemNumberOf(long long ganZhiIndex) { return GanZhi::ofCycleIndex(ganZhiIndex).stem().index() + 1; }

int branchNumberOf(long long ganZhiIndex) { return GanZhi::ofCycleIndex(ganZhiIndex).branch().index() + 1; }

std::string chineseNumeral(int digit) {
    if (digit < 0 || digit > 9) return {};
    return yearNumerals(std::string(1, static_cast<char>('0' + digit)));
}

std::string yearNumerals(std::string_view text) {
    static constexpr std::array<std::string_view, 10> numerals = {
        "零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = characterLength(text, pos);
        const char c = text[pos];
        out += numerals[length == 1 && c >= '0' && c <= '9' ? static_cast<std::size_t>(c - '0') : 0];
        pos += length;
    }
    return out;
}

std::string xunOf(std::string_view ganZhi) {
    const std::optional<GanZhi> g = GanZhi::fromName(ganZhi);
    if (!g) return {};
    return std::string(headOf(g->decade()).name()) + "旬";
}

std::string xunHead(std::string_view ganZhi) {
    const std::optional<GanZhi> g = GanZhi::fromName(ganZhi);
    if (!g) return {};
    return std::string(headOf(g->decade()).name()) + std::string(g->decade().hidingStem().name());
}

std::string voidBranches(std::string_view xunHeadText) {
    for (int i = 0; i < Decade::Count; ++i) {
        const Decade d = Decade::at(i);
        if (std::string(headOf(d).name()) + std::string(d.hidingStem().name()) != xunHeadText) continue;
        return std::string(d.voids()[0].name()) + std::string(d.voids()[1].name());
    }
    return {};
}

std::string monthGeneralOf(std::string_view termName) {
    const int k = indexOf(TermNameTable, termName);
    if (k == 0) return "未知节气";
    return std::string(monthGeneralOfTerm(k).name());
}

std::string horseOf(std::string_view ganZhi) {
    const std::optional<Branch> b = Branch::fromName(lastCharacter(ganZhi));
    return b ? std::string(b->horse().name()) : "时干错误";
}

std::string nobleOf(int yangDunFlag, std::string_view dayStem) {
    const std::optional<Stem> stem = Stem::fromName(dayStem);
    return stem ? std::string(nobleOf(*stem, yangDunFlag == 1).name()) : "日干支错误";
}

std::string branchPalaceElement(std::string_view branch) {
    const std::optional<Branch> b = Branch::fromName(branch);
    return b ? std::string(b->palace().element().name()) : "八门错误";
}

std::string gateElement(std::string_view gateName) {
    const std::optional<Gate> g = Gate::fromName(gateName);
    return g ? std::string(g->element().name()) : "八门错误";
}

std::string stemElement(std::string_view stem) {
    const std::optional<Stem> s = Stem::fromName(stem);
    return s ? std::string(s->element().name()) : "干错误";
}

}  // namespace ganzhi
