#pragma once
// Text colours of the chart page, keyed by the text a label shows.

#include <array>

#include "chart/chart.h"

namespace chart {

inline constexpr std::array<ColourEntry, 8> SpiritColours = {{
    {"值符", {176, 58, 52}}, {"螣蛇", {204, 136, 191}}, {"太阴", {176, 58, 52}}, {"六合", {176, 58, 52}},
    {"白虎", {67, 66, 134}}, {"玄武", {4, 5, 8}},       {"九地", {4, 5, 8}},     {"九天", {67, 66, 134}},
}};

inline constexpr std::array<ColourEntry, 8> GateColours = {{
    {"休门", {174, 53, 48}}, {"生门", {174, 53, 48}}, {"伤门", {75, 197, 58}}, {"杜门", {75, 197, 58}},
    {"景门", {176, 58, 52}}, {"死门", {4, 5, 8}},     {"惊门", {204, 136, 191}}, {"开门", {174, 53, 48}},
}};

// Entries 6 and 7 are keyed to no text.
inline constexpr std::array<ColourEntry, 9> StarColours = {{
    {"天蓬", {4, 5, 8}},      {"天任", {197, 97, 46}}, {"天冲", {75, 197, 58}},
    {"天辅", {75, 197, 58}},  {"天英", {223, 119, 70}}, {"", {4, 5, 8}},
    {"", {223, 119, 70}},     {"天柱", {204, 136, 191}}, {"天心", {204, 136, 191}},
}};

inline constexpr std::array<ColourEntry, 9> StemColours = {{
    {"乙", {99, 186, 99}},  {"丙", {204, 136, 191}}, {"丁", {191, 38, 30}},
    {"戊", {223, 119, 70}}, {"己", {223, 119, 70}},  {"庚", {191, 38, 30}},
    {"辛", {191, 38, 30}},  {"壬", {40, 33, 110}},   {"癸", {40, 33, 110}},
}};

}  // namespace chart
