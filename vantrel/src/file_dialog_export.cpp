// The dialog function and the one text the library keeps: the path it last
// returned, which the caller reads until its next call.

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <string>

#include "file_dialog.h"
#include "file_filter.h"
#include "vantrel/vantrel.h"

namespace vantrel {
namespace {

// Released when the library is unloaded.
std::string& lastReturnedPath() {
  static std::string text;
  return text;
}

const char* keepAsLastPath(std::string text) {
  lastReturnedPath() = std::move(text);
  return lastReturnedPath().c_str();
}

// The window of the widget whose native id the caller passed, if it is ours.
QWidget* ownerWindow(std::uintptr_t nativeId) {
  if (nativeId == 0) return nullptr;
  QWidget* widget = QWidget::find(static_cast<WId>(nativeId));
  return widget != nullptr ? widget->window() : nullptr;
}

std::string runFileDialog(std::uintptr_t owner, const char* filter, bool save,
                          const char* initialFolder) {
  const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr || QThread::currentThread() != app->thread()) return {};
  FileDialog dialog(ownerWindow(owner), save,
                    initialFolder != nullptr ? QString::fromUtf8(initialFolder) : QString(),
                    parseFileFilter(filter != nullptr ? filter : ""));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.chosenPath().toStdString();
}

}  // namespace
}  // namespace vantrel

extern "C" VANTREL_API const char* VANTREL_CALL 通用对话框(std::uintptr_t ownerWindow,
                                                           const char* filter, std::int32_t save,
                                                           const char* initialFolder) {
  try {
    return vantrel::keepAsLastPath(
        vantrel::runFileDialog(ownerWindow, filter, save != 0, initialFolder));
  } catch (...) {
    return vantrel::keepAsLastPath({});
  }
}
