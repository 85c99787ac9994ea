#include "console_output.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace console_detail {
namespace {

// The length of `text` without a character its end cuts off.
std::size_t wholeCharacters(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

class Utf16Buffer final : public std::streambuf {
public:
    explicit Utf16Buffer(std::function<bool(std::wstring_view)> write) : write_(std::move(write)) {}
    ~Utf16Buffer() override { pass(pending_.size()); }

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize n) override {
        const std::string_view added(text, static_cast<std::size_t>(n));
        pending_ += added;
        if (pending_.size() >= 4096 || added.find('\n') != std::string_view::npos) {
            if (!pass(wholeCharacters(pending_))) return 0;
        }
        return n;
    }

    int sync() override { return pass(wholeCharacters(pending_)) ? 0 : -1; }

private:
    // Hands the first `n` bytes on as UTF-16 and drops them. Once a write
    // has failed, every later one fails too: the stream stays bad.
    bool pass(std::size_t n) {
        if (n == 0 || !ok_) return ok_;
        const int bytes = static_cast<int>(n);
        const int units = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(units), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, wide.data(), units);
        pending_.erase(0, n);
        ok_ = write_(wide);
        return ok_;
    }

    std::function<bool(std::wstring_view)> write_;
    std::string pending_;
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<std::streambuf> makeUtf16Buffer(std::function<bool(std::wstring_view)> write) {
    return std::make_unique<Utf16Buffer>(std::move(write));
}

}  // namespace console_detail

namespace {

bool writeConsole(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        // Small pieces, never ending inside a surrogate pair.
        auto piece = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        if (piece < text.size() && IS_HIGH_SURROGATE(text[piece - 1])) --piece;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data(), piece, &written, nullptr) || written == 0) return false;
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

struct ConsoleOutput::Streams {
    struct Replaced {
        std::ostream* stream;
        std::streambuf* own;
        std::unique_ptr<std::streambuf> console;
    };
    std::vector<Replaced> replaced;
};

ConsoleOutput::ConsoleOutput() : streams_(std::make_unique<Streams>()) {
    const auto prepare = [this](std::ostream& stream, FILE* file, DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        DWORD mode = 0;
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
            auto console = console_detail::makeUtf16Buffer(
                [handle](std::wstring_view text) { return writeConsole(handle, text); });
            std::streambuf* own = stream.rdbuf(console.get());
            streams_->replaced.push_back({&stream, own, std::move(console)});
        } else if (const int fd = _fileno(file); fd >= 0) {
            _setmode(fd, _O_BINARY);
        }
    };
    prepare(std::cout, stdout, STD_OUTPUT_HANDLE);
    prepare(std::cerr, stderr, STD_ERROR_HANDLE);
}

ConsoleOutput::~ConsoleOutput() {
    for (Streams::Replaced& r : streams_->replaced) {
        r.stream->flush();
        r.stream->rdbuf(r.own);
    }
}
