#pragma once
// The program's case library, shared by the save form and the case page. It
// is opened once, at the path the command line names or at the default
// place; a library that cannot be opened leaves the rest of the program
// working and keeps the reason to show. Imports run on a thread of their
// own, one at a time.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "cases/case_types.h"

class QThread;

namespace cases {
class CaseLibrary;
struct OpenResult;
}  // namespace cases

namespace qmpan {

class CaseStore : public QObject {
    Q_OBJECT

public:
    explicit CaseStore(QObject* parent = nullptr);
    // Waits for an import that is still running.
    ~CaseStore() override;

    // The library file; empty for the default place. Used by the next open().
    void setPath(const QString& path);
    QString path() const { return path_; }
    // The file the library is in or would be: the path, or the default one.
    QString filePath() const;

    // Opens the library unless it is open already; true when it is. Each call
    // after a failure tries again, unless the user chose to keep a file that
    // is no library as it is.
    bool open();
    cases::CaseLibrary* library() const { return library_.get(); }

    // The last open() found a file that is no case library (or one whose
    // first page is destroyed) and left it alone: the user may move it aside
    // and begin a new library (startAfresh), or keep it (keepAsItIs).
    bool foundOtherFile() const { return otherFile_ && !keptAsItIs_; }
    // Moves that file aside unchanged and opens a new, empty library in its
    // place; true when it is open.
    bool startAfresh();
    // Leaves the file as it is; the case library stays closed, with its
    // reason, until the program ends.
    void keepAsItIs();

    // Why the last open() failed, ready to show; empty while the library is open.
    QString problem() const { return problem_; }
    // What opening found and did, e.g. a damaged file moved aside; empty
    // when there was nothing to say.
    QString notice() const { return notice_; }

    // Every change to the cases goes through here, so that every view reads
    // them again.
    void noteChange() { emit changed(); }

    // Imports a case file on a thread of its own. `progress` (0..100) and
    // `finished` are called here, on the GUI thread; an import already
    // running makes this return false.
    using ImportFinished = std::function<void(const cases::Result<cases::ImportReport>&)>;
    bool startImport(const QString& file, std::function<void(int percent)> progress, ImportFinished finished);
    bool importing() const { return importRunning_; }

signals:
    void changed();

private:
    void opened(cases::OpenResult& result, bool afresh);

    QString path_;
    std::unique_ptr<cases::CaseLibrary> library_;
    QString problem_;
    QString notice_;
    bool otherFile_ = false;
    bool keptAsItIs_ = false;
    QPointer<QThread> importThread_;
    bool importRunning_ = false;
};

// A failed case operation as the program says it: what could not be done
// (`action`, e.g. "保存案例") and why, in Chinese, with the details the
// library gives (the case of a file and its field, the limit, the system's
// reason).
QString caseErrorText(const QString& action, const cases::Error& error);

}  // namespace qmpan
