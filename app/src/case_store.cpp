#include "qmpan/case_store.h"

#include "cases/case_library.h"

namespace qmpan {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString kindSentence(cases::ErrorKind kind) {
    switch (kind) {
        case cases::ErrorKind::BadInput: return QStringLiteral("填写或文件的内容有误。");
        case cases::ErrorKind::NotFound: return QStringLiteral("所选的案例已不存在。");
        case cases::ErrorKind::ReadOnly: return QStringLiteral("案例库的文件、文件夹或磁盘是只读的，不能写入。");
        case cases::ErrorKind::DiskFull: return QStringLiteral("磁盘已满，写不下了。");
        case cases::ErrorKind::Storage: break;
    }
    return QStringLiteral("案例库读写出错。");
}

}  // namespace

CaseStore::CaseStore(QObject* parent) : QObject(parent) {}

CaseStore::~CaseStore() = default;

void CaseStore::setPath(const QString& path) { path_ = path; }

bool CaseStore::open() {
    if (library_) return true;
    cases::OpenResult opened =
        path_.isEmpty() ? cases::CaseLibrary::openDefault() : cases::CaseLibrary::open(path_.toStdString());
    if (!opened.library) {
        const QString where = path_.isEmpty() ? fromUtf8(cases::CaseLibrary::defaultPath()) : path_;
        problem_ = QStringLiteral("案例库（%1）无法打开，保存和查看案例暂不能用；排盘等其余功能照常。\n%2")
                       .arg(where, caseErrorText(QStringLiteral("打开案例库"), opened.error));
        return false;
    }
    library_ = std::move(opened.library);
    problem_.clear();
    if (!opened.notice.empty()) {
        notice_ = QStringLiteral("案例库文件已损坏，原文件已原样移到 %1，并新建了一个空的案例库。\n（%2）")
                      .arg(fromUtf8(opened.setAsidePath), fromUtf8(opened.notice));
    }
    emit changed();
    return true;
}

QString caseErrorText(const QString& action, const cases::Error& error) {
    return QStringLiteral("%1失败：%2\n（%3）").arg(action, kindSentence(error.kind), fromUtf8(error.message));
}

}  // namespace qmpan
