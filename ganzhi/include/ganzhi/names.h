#pragma once
// Name tables of the sexagenary system and of the chart's palaces, stars,
// gates and spirits. Tables are 1-based in the domain; here they are plain
// zero-based arrays, and the `...At(n)` helpers below take the 1-based index.

#include <array>
#include <cstddef>
#include <string_view>

namespace ganzhi {

using Names9 = std::array<std::string_view, 9>;

inline constexpr std::array<std::string_view, 10> StemNames = {
    "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

inline constexpr std::array<std::string_view, 12> BranchNames = {
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

inline constexpr std::array<std::string_view, 12> LunarMonthNames = {
    "正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"};

inline constexpr std::array<std::string_view, 30> LunarDayNames = {
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

// The twelve heavenly generals of the outer ring, short names.
inline constexpr std::array<std::string_view, 12> GeneralShortNames = {
    "贵", "螣", "朱", "六", "勾", "青", "空", "白", "常", "玄", "阴", "后"};

// The twelve building stars of the outer ring, from 建 to 闭.
inline constexpr std::array<std::string_view, 12> BuildingStarNames = {
    "建", "除", "满", "平", "定", "执", "破", "危", "成", "收", "开", "闭"};

// The five elements in generating order.
inline constexpr std::array<std::string_view, 5> ElementNames = {"木", "火", "土", "金", "水"};

// Indexed by RingIndex of the home palace, 0 = centre (the centre's gate is
// that of 坤, where it lodges).
inline constexpr Names9 StarNames = {"天禽", "天蓬", "天任", "天冲", "天辅", "天英", "天芮", "天柱", "天心"};
inline constexpr Names9 StarShortNames = {"禽", "蓬", "任", "冲", "辅", "英", "芮", "柱", "心"};
inline constexpr Names9 GateShortNames = {"死", "休", "生", "伤", "杜", "景", "死", "惊", "开"};
// Full gate names by RingIndex − 1.
inline constexpr std::array<std::string_view, 8> GateNames = {
    "休门", "生门", "伤门", "杜门", "景门", "死门", "惊门", "开门"};
// LuoshuNumber of each RingIndex 0..8 (0 = centre).
inline constexpr std::array<int, 9> RingLuoshu = {5, 1, 8, 3, 4, 9, 2, 7, 6};

inline constexpr std::array<std::string_view, 8> SpiritNames = {
    "值符", "螣蛇", "太阴", "六合", "白虎", "玄武", "九地", "九天"};
inline constexpr std::array<std::string_view, 8> SpiritShortNames = {
    "符", "蛇", "阴", "六", "白", "玄", "地", "天"};

// Solar terms by term index 1..24 (1 = 立春 … 22 = 冬至, 23 = 小寒, 24 = 大寒).
inline constexpr std::array<std::string_view, 24> TermNameTable = {
    "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑",
    "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};

// Palaces by RingIndex 1..8 (坎 艮 震 巽 离 坤 兑 乾).
inline constexpr std::array<std::string_view, 8> PalaceTrigrams = {
    "坎", "艮", "震", "巽", "离", "坤", "兑", "乾"};

// Palace name by LuoshuNumber 1..9.
inline constexpr Names9 LuoshuTrigrams = {"坎", "坤", "震", "巽", "中", "乾", "兑", "艮", "离"};

// The sixty stem-branch names, built from the stem and branch names: two
// characters of three bytes each, position 0 = 甲子 … 59 = 癸亥.
inline constexpr std::array<std::array<char, 6>, 60> GanZhiNameBytes = [] {
    std::array<std::array<char, 6>, 60> names{};
    for (std::size_t i = 0; i < 60; ++i) {
        const std::string_view stem = StemNames[i % 10];
        const std::string_view branch = BranchNames[i % 12];
        for (std::size_t b = 0; b < 3; ++b) {
            names[i][b] = stem[b];
            names[i][b + 3] = branch[b];
        }
    }
    return names;
}();

// The name at position 0..59 of the cycle (0 甲子); unlike the helpers
// below, zero-based.
constexpr std::string_view ganZhiNameAt(int position) {
    return {GanZhiNameBytes[static_cast<std::size_t>(position)].data(), 6};
}

// Reads a 1-based table; an index outside the table gives the empty text.
template <std::size_t N>
constexpr std::string_view nameAt(const std::array<std::string_view, N>& table, int index) {
    return (index >= 1 && index <= static_cast<int>(N)) ? table[static_cast<std::size_t>(index - 1)]
                                                        : std::string_view{};
}

// 1-based position of a text in a table, or 0 when absent.
template <std::size_t N>
constexpr int indexOf(const std::array<std::string_view, N>& table, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == text) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace ganzhi
