#pragma once
// Standard output and standard error of qmchart as Windows needs them; on
// other systems nothing changes.
//
// On Windows a console is written in UTF-16 (WriteConsoleW), so Chinese
// shows whatever the console's code page; a file or a pipe is switched to
// binary mode and gets the program's UTF-8 bytes with "\n" line ends, the
// same bytes as on Linux.

#include <memory>

class ConsoleOutput {
public:
    // Prepares std::cout and std::cerr; one object, first thing in main.
    ConsoleOutput();
    // Writes what is left and gives the streams their own buffers back.
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

#ifdef _WIN32
#include <functional>
#include <streambuf>
#include <string_view>

namespace console_detail {

// A stream buffer that hands its text on as UTF-16, a line or 4 KiB at a
// time and at every flush, to `write`, which says whether it succeeded. A
// character split between two writes to the stream is never split in what
// `write` gets; a byte that belongs to no UTF-8 character becomes U+FFFD.
std::unique_ptr<std::streambuf> makeUtf16Buffer(std::function<bool(std::wstring_view)> write);

}  // namespace console_detail
#endif
