#pragma once
// The interpretation notes of a palace: one note for each heaven stem over an
// earth stem, and one for each spirit, star, gate, palace and stem. The notes
// are fixed data compiled into the program from the files in interpret/notes.
//
// Every lookup compares its key as a whole text. A key that is not in the
// table gives the table's default text below; no lookup fails. 甲 never sits
// on a plate and has no entry, nor has the centre palace.

#include <string>
#include <string_view>

namespace interpret {

inline constexpr std::string_view StemCombinationDefault = "等待中...";
inline constexpr std::string_view SpiritDefault = "八神错误...";
inline constexpr std::string_view StarDefault = "九星错误...";
inline constexpr std::string_view GateDefault = "八门错误...";
inline constexpr std::string_view PalaceDefault = "九宫错误...";
inline constexpr std::string_view StemDefault = "天干错误...";

// Heaven stem + "加" + earth stem, each one of 乙 丙 丁 戊 己 庚 辛 壬 癸
// (for example 乙加戊). Each note begins with its key and "，".
std::string_view stemCombinationText(std::string_view key);

// 值符 螣蛇 太阴 六合 白虎 玄武 九地 九天.
std::string_view spiritText(std::string_view key);

// 天禽 天蓬 天芮 天任 天冲 天辅 天英 天柱 天心, as the star row shows them.
std::string_view starText(std::string_view key);

// 休门 生门 伤门 杜门 景门 死门 惊门 开门.
std::string_view gateText(std::string_view key);

// Trigram + "宫": 乾宫 坎宫 艮宫 巽宫 震宫 离宫 坤宫 兑宫. Each note begins
// with its key and "：".
std::string_view palaceText(std::string_view key);

// One of the nine plate stems 乙 … 癸.
std::string_view stemText(std::string_view key);

// The note for a star label as the chart shows it. 天禽 of the centre travels
// with 天芮, and the palace holding the pair shows the centre's earth stem
// followed by 禽芮 (for example 戊禽芮); no single key matches that label.
// For any label ending in 禽芮 this gives the 天禽 note, a blank line, and the
// 天芮 note, so the reader sees both stars of the palace. Any other label is
// looked up as starText(label).
std::string starNotesForLabel(std::string_view label);

}  // namespace interpret
