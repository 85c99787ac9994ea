#pragma once
// The eight spirits (八神) in the order they are laid: 值符 螣蛇 太阴 六合
// 白虎 玄武 九地 九天.

#include <optional>
#include <string_view>

#include "ganzhi/cyclic.h"
#include "ganzhi/names.h"

namespace ganzhi {

class Spirit : public Cyclic<Spirit, 8> {
public:
    static const Spirit Chief, Snake, GreatYin, SixHarmony, WhiteTiger, BlackTortoise, NineEarth, NineHeaven;

    // "值符" …; short form "符" ….
    constexpr std::string_view name() const { return SpiritNames[static_cast<std::size_t>(index())]; }
    constexpr std::string_view shortName() const { return SpiritShortNames[static_cast<std::size_t>(index())]; }
    static constexpr std::optional<Spirit> fromName(std::string_view text) {
        const int i = indexOf(SpiritNames, text);
        return i == 0 ? std::nullopt : std::optional<Spirit>(at(i - 1));
    }
};

inline constexpr Spirit Spirit::Chief = Spirit::at(0);
inline constexpr Spirit Spirit::Snake = Spirit::at(1);
inline constexpr Spirit Spirit::GreatYin = Spirit::at(2);
inline constexpr Spirit Spirit::SixHarmony = Spirit::at(3);
inline constexpr Spirit Spirit::WhiteTiger = Spirit::at(4);
inline constexpr Spirit Spirit::BlackTortoise = Spirit::at(5);
inline constexpr Spirit Spirit::NineEarth = Spirit::at(6);
inline constexpr Spirit Spirit::NineHeaven = Spirit::at(7);

}  // namespace ganzhi
