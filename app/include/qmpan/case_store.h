#pragma once
// The program's case library, shared by the save form and the case page. It
// is opened once, at the path the command line names or at the default
// place; a library that cannot be opened leaves the rest of the program
// working and keeps the reason to show.

#include <QObject>
#include <QString>
#include <memory>

namespace cases {
class CaseLibrary;
struct Error;
}  // namespace cases

namespace qmpan {

class CaseStore : public QObject {
    Q_OBJECT

public:
    explicit CaseStore(QObject* parent = nullptr);
    ~CaseStore() override;

    // The library file; empty for the default place. Used by the next open().
    void setPath(const QString& path);
    QString path() const { return path_; }

    // Opens the library unless it is open already; true when it is. Each call
    // after a failure tries again.
    bool open();
    cases::CaseLibrary* library() const { return library_.get(); }

    // Why the last open() failed, ready to show; empty while the library is open.
    QString problem() const { return problem_; }
    // What opening found and did, e.g. a damaged file moved aside; empty
    // when there was nothing to say.
    QString notice() const { return notice_; }

    // Every change to the cases goes through here, so that every view reads
    // them again.
    void noteChange() { emit changed(); }

signals:
    void changed();

private:
    QString path_;
    std::unique_ptr<cases::CaseLibrary> library_;
    QString problem_;
    QString notice_;
};

// A failed case operation as the program says it: what could not be done
// (`action`, e.g. "保存案例"), why in the program's words, then the library's
// own account.
QString caseErrorText(const QString& action, const cases::Error& error);

}  // namespace qmpan
