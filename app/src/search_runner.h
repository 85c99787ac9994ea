#pragma once
// Runs one search of the engine at a time on a thread of its own and reports
// back on the GUI thread: each hit as it is found, the share of the range
// done, and the end. A new search, or the runner's end, cancels the one
// running and waits for it.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

#include "search/moment_search.h"

class QThread;

namespace qmpan {

class SearchRunner : public QObject {
    Q_OBJECT

public:
    explicit SearchRunner(QObject* parent = nullptr);
    ~SearchRunner() override;

    void start(search::SearchRequest request);
    void cancel();  // the search stops at its next chart and reports its end
    bool isRunning() const { return running_; }

signals:
    void hitFound(const search::Hit& hit);
    void progressed(int percent);
    void finished(bool moreExist, bool cancelled);

private:
    void stopAndWait();

    QPointer<QThread> thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int generation_ = 0;  // reports of an earlier search are dropped
    bool running_ = false;
};

}  // namespace qmpan
