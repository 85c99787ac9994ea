#pragma once
// The ten heavenly stems (天干) 甲 … 癸, position 0..9. The stem number of
// older interfaces is the position + 1.

#include <optional>
#include <string_view>

#include "ganzhi/cyclic.h"
#include "ganzhi/element.h"
#include "ganzhi/names.h"

namespace ganzhi {

class Stem : public Cyclic<Stem, 10> {
public:
    static const Stem Jia, Yi, Bing, Ding, Wu, Ji, Geng, Xin, Ren, Gui;

    constexpr std::string_view name() const { return StemNames[static_cast<std::size_t>(index())]; }
    static constexpr std::optional<Stem> fromName(std::string_view text) {
        const int i = indexOf(StemNames, text);
        return i == 0 ? std::nullopt : std::optional<Stem>(at(i - 1));
    }

    // 甲 丙 戊 庚 壬 are yang.
    constexpr bool isYang() const { return index() % 2 == 0; }
    // 甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水.
    constexpr Element element() const { return Element::at(index() / 2); }
};

inline constexpr Stem Stem::Jia = Stem::at(0);
inline constexpr Stem Stem::Yi = Stem::at(1);
inline constexpr Stem Stem::Bing = Stem::at(2);
inline constexpr Stem Stem::Ding = Stem::at(3);
inline constexpr Stem Stem::Wu = Stem::at(4);
inline constexpr Stem Stem::Ji = Stem::at(5);
inline constexpr Stem Stem::Geng = Stem::at(6);
inline constexpr Stem Stem::Xin = Stem::at(7);
inline constexpr Stem Stem::Ren = Stem::at(8);
inline constexpr Stem Stem::Gui = Stem::at(9);

}  // namespace ganzhi
