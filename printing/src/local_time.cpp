#include "printing/local_time.h"

namespace printing {

bool localTime(std::time_t t, std::tm& local) {
#ifdef _WIN32
    const bool ok = localtime_s(&local, &t) == 0;
#else
    const bool ok = localtime_r(&t, &local) != nullptr;
#endif
    if (!ok) local = std::tm{};
    return ok;
}

}  // namespace printing
