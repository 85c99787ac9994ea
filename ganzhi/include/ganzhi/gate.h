#pragma once
// The eight gates (八门) in ring order of their home palaces: 休 坎, 生 艮,
// 伤 震, 杜 巽, 景 离, 死 坤, 惊 兑, 开 乾. The centre has no gate of its own:
// it lodges in 坤, whose gate is 死.

#include <optional>
#include <string_view>

#include "ganzhi/cyclic.h"
#include "ganzhi/element.h"
#include "ganzhi/names.h"
#include "ganzhi/palace.h"

namespace ganzhi {

class Gate : public Cyclic<Gate, 8> {
public:
    // 休 Rest, 生 Life, 伤 Harm, 杜 Block, 景 View, 死 Death, 惊 Alarm, 开 Open.
    static const Gate Rest, Life, Harm, Block, View, Death, Alarm, Open;

    // The gate whose home is the palace (the centre read as 坤).
    static constexpr Gate ofHome(Palace home) { return at(home.lodged().ringIndex() - 1); }
    constexpr Palace home() const { return Palace::ofRing(index() + 1); }

    // "休门" …; short form "休" ….
    constexpr std::string_view name() const { return GateNames[static_cast<std::size_t>(index())]; }
    constexpr std::string_view shortName() const { return GateShortNames[static_cast<std::size_t>(index() + 1)]; }
    static constexpr std::optional<Gate> fromName(std::string_view text) {
        const int i = indexOf(GateNames, text);
        return i == 0 ? std::nullopt : std::optional<Gate>(at(i - 1));
    }

    // 休 水, 生 死 土, 伤 杜 木, 景 火, 惊 开 金: the element of the home palace.
    constexpr Element element() const { return home().element(); }
};

inline constexpr Gate Gate::Rest = Gate::at(0);
inline constexpr Gate Gate::Life = Gate::at(1);
inline constexpr Gate Gate::Harm = Gate::at(2);
inline constexpr Gate Gate::Block = Gate::at(3);
inline constexpr Gate Gate::View = Gate::at(4);
inline constexpr Gate Gate::Death = Gate::at(5);
inline constexpr Gate Gate::Alarm = Gate::at(6);
inline constexpr Gate Gate::Open = Gate::at(7);

}  // namespace ganzhi
