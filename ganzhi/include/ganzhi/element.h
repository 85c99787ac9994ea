#pragma once
// The five elements (五行) in generating order: 木 生 火 生 土 生 金 生 水 生 木.
// Each generates the next and overcomes the one after that.

#include <optional>
#include <string_view>

#include "ganzhi/cyclic.h"
#include "ganzhi/names.h"

namespace ganzhi {

class Element : public Cyclic<Element, 5> {
public:
    static const Element Wood, Fire, Earth, Metal, Water;

    constexpr std::string_view name() const { return ElementNames[static_cast<std::size_t>(index())]; }
    static constexpr std::optional<Element> fromName(std::string_view text) {
        const int i = indexOf(ElementNames, text);
        return i == 0 ? std::nullopt : std::optional<Element>(at(i - 1));
    }

    constexpr Element generates() const { return next(1); }
    constexpr Element overcomes() const { return next(2); }
};

inline constexpr Element Element::Wood = Element::at(0);
inline constexpr Element Element::Fire = Element::at(1);
inline constexpr Element Element::Earth = Element::at(2);
inline constexpr Element Element::Metal = Element::at(3);
inline constexpr Element Element::Water = Element::at(4);

}  // namespace ganzhi
