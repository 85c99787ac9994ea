#pragma once
// The commands that act on the chart shown: the two steps, the picture and
// text copies, the saved picture and the case. Each has a key and a button
// on the chart page (保存为案例 also an entry in the 案例 menu); they act only
// while a chart is on screen.

#include <array>
#include <cstddef>

namespace qmpan {

enum class ChartCommand { Previous, Next, CopyPicture, SavePicture, CopyText, SaveCase };

inline constexpr std::array<ChartCommand, 6> ChartCommands = {ChartCommand::Previous,    ChartCommand::Next,
                                                              ChartCommand::CopyPicture, ChartCommand::SavePicture,
                                                              ChartCommand::CopyText,    ChartCommand::SaveCase};

inline constexpr std::size_t indexOf(ChartCommand command) { return static_cast<std::size_t>(command); }

}  // namespace qmpan
