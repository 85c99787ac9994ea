// The dialog function and the one text the library keeps: the path it last
// returned, which the caller reads until its next call.

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <mutex>
#include <string>
#include <utility>

#include "file_dialog.h"
#include "file_filter.h"
#include "vantrel/vantrel.h"

namespace vantrel {
namespace {

// What a refused or failed call returns: it lives as long as the library and
// leaves the text of an earlier call alone.
constexpr char kNoPath[] = "";

// The path of the last call that showed the dialog, guarded by its lock.
// Released when the library is unloaded.
struct LastPath {
    std::mutex lock;
    std::string text;
};

LastPath& lastPath() {
    static LastPath last;
    return last;
}

const char* keepAsLastPath(std::string text) {
    LastPath& last = lastPath();
    const std::lock_guard<std::mutex> guard(last.lock);
    last.text = std::move(text);
    return last.text.c_str();
}

// Dialogs belong to the GUI thread of a running QApplication.
bool onGuiThread() {
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

// The window of the widget whose native id the caller passed, if it is ours.
QWidget* ownerWindow(std::uintptr_t nativeId) {
    if (nativeId == 0) return nullptr;
    QWidget* widget = QWidget::find(static_cast<WId>(nativeId));
    return widget != nullptr ? widget->window() : nullptr;
}

std::string runFileDialog(std::uintptr_t owner, const char* filter, bool save, const char* initialPath) {
    FileDialog dialog(ownerWindow(owner), save, initialPath != nullptr ? QString::fromUtf8(initialPath) : QString(),
                      parseFileFilter(filter != nullptr ? filter : ""));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.chosenPath().toStdString();
}

}  // namespace
}  // namespace vantrel

extern "C" VANTREL_API const char* VANTREL_CALL 通用对话框(std::uintptr_t ownerWindow, const char* filter,
                                                           std::int32_t save, const char* initialPath) {
    try {
        // Refused off the GUI thread, without touching the text an earlier call
        // returned: its caller may still be reading it.
        if (!vantrel::onGuiThread()) return vantrel::kNoPath;
        return vantrel::keepAsLastPath(vantrel::runFileDialog(ownerWindow, filter, save != 0, initialPath));
    } catch (...) {
        return vantrel::kNoPath;
    }
}
