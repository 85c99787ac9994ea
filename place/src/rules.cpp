#include "place/rules.h"

#include <cmath>
#include <cstdio>

namespace place {

std::string longitudeText(double longitude) {
    if (!std::isfinite(longitude)) return {};
    const long long minutes = std::llround(std::fabs(longitude) * 60);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld°%02lld′", minutes / 60, minutes % 60);
    return std::string(longitude < 0 ? "西经" : "东经") + digits;
}

}  // namespace place
