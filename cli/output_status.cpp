#include "output_status.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

int checkedExit(std::ostream& out, int status) {
    // A write that failed earlier left its reason in errno; otherwise the
    // flush below is the last chance to fail, and sets it afresh.
    if (out.good()) errno = 0;
    out.flush();
    // std::cout writes through C's stdout; a failed flush of it shows there.
    const bool stdioFailed = &out == &std::cout && (std::fflush(stdout) != 0 || std::ferror(stdout) != 0);
    if (out.good() && !stdioFailed) return status;
    const int reason = errno;
    std::cerr << "qmchart: could not write the output";
    if (reason != 0) std::cerr << ": " << std::strerror(reason);
    std::cerr << "\n";
    return 1;
}
