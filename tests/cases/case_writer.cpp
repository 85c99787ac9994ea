// Saves cases into a library until it is killed, and after every save that
// returned writes the case's title as one line to standard output.
// Usage: case_writer LIBRARY PREFIX
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cases/case_library.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: case_writer LIBRARY PREFIX\n");
        return 2;
    }
    const cases::OpenResult opened = cases::CaseLibrary::open(argv[1]);
    if (!opened.library || !opened.notice.empty()) {
        std::fprintf(stderr, "case_writer: %s%s\n", opened.error.message.c_str(), opened.notice.c_str());
        return 1;
    }
    for (int n = 0;; ++n) {
        cases::CaseDraft d;
        d.moment = {2000 + n % 50, 1 + n % 12, 1 + n % 28, n % 24, n % 60};
        d.title = argv[2];
        d.title += '-';
        d.title += std::to_string(n);
        d.question = "写到一半被杀 ";
        d.question += std::to_string(n);
        d.reading = std::string(static_cast<std::size_t>(200 + n % 3000), 'x');
        std::string group = "n";
        group += std::to_string(n % 7);
        d.tags = {"kill", group};
        const cases::Result<std::int64_t> id = opened.library->addCase(d);
        if (!id) {
            std::fprintf(stderr, "case_writer: %s\n", id.error.message.c_str());
            return 1;
        }
        const std::string line = d.title + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
