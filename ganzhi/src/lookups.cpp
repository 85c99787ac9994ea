#include "ganzhi/lookups.h"

#include <array>
#include <utility>

#include "ganzhi/names.h"
#include "ganzhi/utf8.h"

namespace ganzhi {
namespace {

constexpr long long positiveMod(long long a, long long b) { return ((a % b) + b) % b; }

// The six decades in cycle order: head, hiding stem, void branches.
struct Decade {
    std::string_view head;
    std::string_view hidingStem;
    std::string_view voids;
};
constexpr std::array<Decade, 6> Decades = {{
    {"甲子", "戊", "戌亥"},
    {"甲戌", "己", "申酉"},
    {"甲申", "庚", "午未"},
    {"甲午", "辛", "辰巳"},
    {"甲辰", "壬", "寅卯"},
    {"甲寅", "癸", "子丑"},
}};

// Sixty-cycle index 1..60 of a stem-branch text, or 0 when the text is no
// pair (stem and branch must be both yang or both yin).
int ganZhiIndexOf(std::string_view ganZhi) {
    const std::string_view stemText = firstCharacter(ganZhi);
    if (stemText.size() == ganZhi.size()) return 0;
    const int stem = indexOf(StemNames, stemText);                       // 1..10
    const int branch = indexOf(BranchNames, ganZhi.substr(stemText.size()));  // 1..12
    if (stem == 0 || branch == 0 || (stem - branch) % 2 != 0) return 0;
    // g ≡ stem (mod 10) and g ≡ branch (mod 12), g in 1..60.
    for (int g = stem; g <= 60; g += 10) {
        if ((g - 1) % 12 + 1 == branch) return g;
    }
    return 0;
}

// 1-based decade number of a stem-branch text, or 0 when the text is no pair.
int decadeNumberOf(std::string_view ganZhi) {
    const int g = ganZhiIndexOf(ganZhi);
    return g == 0 ? 0 : (g - 1) / 10 + 1;
}

template <std::size_t N>
std::string lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                   std::string_view key, std::string_view fallback) {
    for (const auto& [k, v] : table) {
        if (k == key) return std::string(v);
    }
    return std::string(fallback);
}

}  // namespace

std::string ganZhiName(long long n) {
    static constexpr std::array<std::string_view, 10> stems = {
        "癸", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};
    static constexpr std::array<std::string_view, 12> branches = {
        "亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌"};
    std::string out(stems[static_cast<std::size_t>(positiveMod(n, 10))]);
    out += branches[static_cast<std::size_t>(positiveMod(n, 12))];
    return out;
}

int stemNumberOf(long long ganZhiIndex) { return static_cast<int>(positiveMod(ganZhiIndex - 1, 10)) + 1; }

int branchNumberOf(long long ganZhiIndex) { return static_cast<int>(positiveMod(ganZhiIndex - 1, 12)) + 1; }

std::string chineseNumeral(int digit) {
    static constexpr std::array<std::string_view, 10> numerals = {
        "零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (digit < 0 || digit > 9) return {};
    return std::string(numerals[static_cast<std::size_t>(digit)]);
}

std::string yearNumerals(std::string_view text) {
    std::string out;
    for (std::string_view ch : utf8Characters(text)) {
        int value = (ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9') ? ch[0] - '0' : 0;
        out += chineseNumeral(value);
    }
    return out;
}

std::string xunOf(std::string_view ganZhi) {
    int decade = decadeNumberOf(ganZhi);
    if (decade == 0) return {};
    return std::string(Decades[static_cast<std::size_t>(decade - 1)].head) + "旬";
}

std::string xunHead(std::string_view ganZhi) {
    int decade = decadeNumberOf(ganZhi);
    if (decade == 0) return {};
    const Decade& d = Decades[static_cast<std::size_t>(decade - 1)];
    return std::string(d.head) + std::string(d.hidingStem);
}

std::string voidBranches(std::string_view xunHeadText) {
    for (const Decade& d : Decades) {
        if (std::string(d.head) + std::string(d.hidingStem) == xunHeadText) return std::string(d.voids);
    }
    return {};
}

std::string monthGeneralOf(std::string_view termName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> table = {{
        {"雨水", "亥"}, {"惊蛰", "亥"}, {"春分", "戌"}, {"清明", "戌"},
        {"谷雨", "酉"}, {"立夏", "酉"}, {"小满", "申"}, {"芒种", "申"},
        {"夏至", "未"}, {"小暑", "未"}, {"大暑", "午"}, {"立秋", "午"},
        {"处暑", "巳"}, {"白露", "巳"}, {"秋分", "辰"}, {"寒露", "辰"},
        {"霜降", "卯"}, {"立冬", "卯"}, {"小雪", "寅"}, {"大雪", "寅"},
        {"冬至", "丑"}, {"小寒", "丑"}, {"大寒", "子"}, {"立春", "子"},
    }};
    return lookup(table, termName, "未知节气");
}

std::string horseOf(std::string_view ganZhi) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> table = {{
        {"申", "寅"}, {"子", "寅"}, {"辰", "寅"},
        {"寅", "申"}, {"午", "申"}, {"戌", "申"},
        {"亥", "巳"}, {"卯", "巳"}, {"未", "巳"},
        {"巳", "亥"}, {"酉", "亥"}, {"丑", "亥"},
    }};
    return lookup(table, lastCharacter(ganZhi), "时干错误");
}

std::string nobleOf(int yangDunFlag, std::string_view dayStem) {
    struct Noble {
        std::string_view stem, yang, yin;
    };
    static constexpr std::array<Noble, 10> table = {{
        {"甲", "未", "丑"}, {"乙", "申", "子"}, {"丙", "酉", "亥"}, {"丁", "亥", "酉"},
        {"戊", "丑", "未"}, {"己", "子", "申"}, {"庚", "丑", "未"}, {"辛", "寅", "午"},
        {"壬", "卯", "巳"}, {"癸", "巳", "卯"},
    }};
    for (const Noble& n : table) {
        if (n.stem == dayStem) return std::string(yangDunFlag == 1 ? n.yang : n.yin);
    }
    return "日干支错误";
}

std::string branchPalaceElement(std::string_view branch) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> table = {{
        {"子", "水"}, {"丑", "土"}, {"寅", "土"}, {"卯", "木"}, {"辰", "木"}, {"巳", "木"},
        {"午", "火"}, {"未", "土"}, {"申", "土"}, {"酉", "金"}, {"戌", "金"}, {"亥", "金"},
    }};
    return lookup(table, branch, "八门错误");
}

std::string gateElement(std::string_view gateName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> table = {{
        {"休门", "水"}, {"生门", "土"}, {"伤门", "木"}, {"杜门", "木"},
        {"景门", "火"}, {"死门", "土"}, {"惊门", "金"}, {"开门", "金"},
    }};
    return lookup(table, gateName, "八门错误");
}

std::string stemElement(std::string_view stem) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> table = {{
        {"甲", "木"}, {"乙", "木"}, {"丙", "火"}, {"丁", "火"}, {"戊", "土"},
        {"己", "土"}, {"庚", "金"}, {"辛", "金"}, {"壬", "水"}, {"癸", "水"},
    }};
    return lookup(table, stem, "干错误");
}

}  // namespace ganzhi
