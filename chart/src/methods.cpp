#include "chart/methods.h"

#include <array>

namespace chart {
namespace {

constexpr std::array<MethodRow, 5> Rows = {{
    {ChartMethod::ChaiBu, "拆补", "chaibu", "时 家 拆 补", chaiBuJuOf, HiddenStemRule::ByHour, true,
     GeneralTerm::InForce},
    {ChartMethod::YinPan, "阴盘", "yinpan", "时 家 阴 盘", yinPanJuOf, HiddenStemRule::ByHour, false,
     GeneralTerm::InForce},
    {ChartMethod::TianYi, "天乙", "tianyi", "天 乙 遁 甲", tianYiJuOf, HiddenStemRule::FromDutyPalace, true,
     GeneralTerm::Label},
    {ChartMethod::ZhiRun, "置闰", "zhirun", "时 家 置 闰", zhiRunJuOf, HiddenStemRule::ByHour, true,
     GeneralTerm::InForce},
    {ChartMethod::MaoShan, "茅山", "maoshan", "时 家 茅 山", maoShanJuOf, HiddenStemRule::ByHour, true,
     GeneralTerm::InForce},
}};

constexpr bool rowsFollowTheEnum() {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (static_cast<std::size_t>(Rows[i].id) != i) return false;
    }
    return true;
}
static_assert(rowsFollowTheEnum(), "one row per ChartMethod, in its order");

}  // namespace

std::span<const MethodRow> methodRows() { return Rows; }

const MethodRow& methodRow(ChartMethod method) {
    const auto i = static_cast<std::size_t>(method);
    return i < Rows.size() ? Rows[i] : Rows[0];
}

std::optional<ChartMethod> methodFromName(std::string_view text) {
    for (const MethodRow& row : Rows) {
        if (row.name == text || row.alias == text) return row.id;
    }
    return std::nullopt;
}

std::string methodNameList(std::string_view separator, std::string_view last, bool withAliases) {
    std::string list;
    for (const MethodRow& row : Rows) {
        if (!list.empty()) list += &row == &Rows.back() ? last : separator;
        list += row.name;
        if (withAliases) {
            list += " (";
            list += row.alias;
            list += ')';
        }
    }
    return list;
}

}  // namespace chart
