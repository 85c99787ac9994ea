#include "qmpan/case_store.h"

#include <QThread>

#include "cases/case_library.h"
#include "qmpan/case_texts.h"

namespace qmpan {

CaseStore::CaseStore(QObject* parent) : QObject(parent) {}

CaseStore::~CaseStore() {
    if (importThread_) importThread_->wait();
}

void CaseStore::setPath(const QString& path) { path_ = path; }

QString CaseStore::filePath() const { return path_.isEmpty() ? qtText(cases::CaseLibrary::defaultPath()) : path_; }

bool CaseStore::open() {
    if (library_) return true;
    if (keptAsItIs_) return false;
    cases::OpenResult result =
        path_.isEmpty() ? cases::CaseLibrary::openDefault() : cases::CaseLibrary::open(utf8Text(path_));
    opened(result, false);
    return library_ != nullptr;
}

bool CaseStore::startAfresh() {
    if (library_) return true;
    cases::OpenResult result = cases::CaseLibrary::startAfresh(utf8Text(filePath()));
    keptAsItIs_ = false;
    opened(result, true);
    return library_ != nullptr;
}

void CaseStore::keepAsItIs() {
    if (library_ || !otherFile_) return;
    keptAsItIs_ = true;
    problem_ += QStringLiteral("\n文件保持原样；本次运行中不使用案例库。");
}

void CaseStore::opened(cases::OpenResult& result, bool afresh) {
    if (!result.library) {
        otherFile_ = result.error.kind == cases::ErrorKind::NotALibrary;
        problem_ = QStringLiteral("案例库（%1）无法打开，保存和查看案例暂不能用；排盘等其余功能照常。\n%2")
                       .arg(filePath(), caseErrorText(QStringLiteral("打开案例库"), result.error));
        return;
    }
    library_ = std::move(result.library);
    otherFile_ = false;
    problem_.clear();
    if (!result.setAsidePath.empty()) {
        notice_ = (afresh ? QStringLiteral("无法识别的文件已原样移到 %1，并新建了一个空的案例库。")
                          : QStringLiteral("案例库文件已损坏，原文件已原样移到 %1，并新建了一个空的案例库。"))
                      .arg(qtText(result.setAsidePath));
    }
    emit changed();
}

bool CaseStore::startImport(const QString& file, std::function<void(int)> progress, ImportFinished finished) {
    if (!library_ || importRunning_) return false;
    // The import works on a connection of its own, so the library stays
    // usable meanwhile; the store waits for it before it closes the library.
    cases::CaseLibrary* library = library_.get();
    const std::string path = utf8Text(file);
    const auto post = [this](std::function<void()> report) {
        QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
    };
    importRunning_ = true;
    ImportFinished whenDone = [this, finished = std::move(finished)](const cases::Result<cases::ImportReport>& report) {
        importRunning_ = false;
        finished(report);
    };
    importThread_ =
        QThread::create([library, path, post, progress = std::move(progress), whenDone = std::move(whenDone)] {
            int shown = -1;
            const cases::Result<cases::ImportReport> report =
                library->importFile(path, [&](std::size_t done, std::size_t total) {
                    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
                    if (percent == shown) return;
                    shown = percent;
                    post([progress, percent] { progress(percent); });
                });
            post([whenDone, report] { whenDone(report); });
        });
    importThread_->setObjectName(QStringLiteral("案例导入"));
    connect(importThread_, &QThread::finished, importThread_, &QObject::deleteLater);
    importThread_->start();
    return true;
}

QString caseErrorText(const QString& action, const cases::Error& error) {
    return QStringLiteral("%1失败：%2").arg(action, caseFaultText(error));
}

}  // namespace qmpan
