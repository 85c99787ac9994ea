#pragma once
// The set-up methods as values. What each one is and does lives in one row
// of the method table (methods.h).

#include <cstdint>

namespace chart {

// In the order the program lists them; the table has one row per value.
enum class ChartMethod : std::uint8_t { ChaiBu, YinPan, TianYi, ZhiRun, MaoShan };

}  // namespace chart
