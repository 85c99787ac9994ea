#include "terminal_output.h"

#include <windows.h>

#include <algorithm>

namespace qmpan {
namespace {

bool isUsable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

bool writeConsole(HANDLE console, QStringView text) {
    while (!text.isEmpty()) {
        // Small pieces, never ending inside a surrogate pair.
        auto piece = static_cast<DWORD>(std::min<qsizetype>(text.size(), 8192));
        if (piece < static_cast<DWORD>(text.size()) && text.at(piece - 1).isHighSurrogate()) --piece;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.utf16(), piece, &written, nullptr) || written == 0) return false;
        text = text.mid(written);
    }
    return true;
}

bool writeBytes(HANDLE file, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - done, 1 << 16));
        if (!WriteFile(file, bytes.constData() + done, piece, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// Writes to a console or, as bytes, to whatever else the handle stands for.
bool writeTo(HANDLE handle, const QString& text) {
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) return writeConsole(handle, text);
    return writeBytes(handle, text.toUtf8());
}

}  // namespace

bool writeToTerminal(const QString& text, bool error) {
    const HANDLE standard = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (isUsable(standard) && writeTo(standard, text)) return true;

    // The console of the terminal that started the program. Its prompt is
    // already out (a terminal does not wait for a GUI program), so the text
    // starts on a line of its own.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return false;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (!isUsable(console)) return false;
    const bool written = writeConsole(console, QStringLiteral("\n") + text);
    CloseHandle(console);
    return written;
}

}  // namespace qmpan
