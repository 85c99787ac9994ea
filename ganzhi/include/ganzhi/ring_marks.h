#pragma once
// The two twelve-fold marks of the outer ring: the twelve heavenly generals
// (天将, 贵 螣 朱 六 勾 青 空 白 常 玄 阴 后) and the twelve building stars
// (建除十二神, 建 除 满 平 定 执 破 危 成 收 开 闭).

#include <string_view>

#include "ganzhi/cyclic.h"
#include "ganzhi/names.h"

namespace ganzhi {

class HeavenlyGeneral : public Cyclic<HeavenlyGeneral, 12> {
public:
    // Short name, "贵" ….
    constexpr std::string_view name() const { return GeneralShortNames[static_cast<std::size_t>(index())]; }
};

class BuildingStar : public Cyclic<BuildingStar, 12> {
public:
    constexpr std::string_view name() const { return BuildingStarNames[static_cast<std::size_t>(index())]; }
};

}  // namespace ganzhi
