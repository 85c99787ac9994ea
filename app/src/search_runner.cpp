#include "search_runner.h"

#include <QThread>

#include "qmpan/object_names.h"

namespace qmpan {

SearchRunner::SearchRunner(QObject* parent) : QObject(parent) {}

SearchRunner::~SearchRunner() { stopAndWait(); }

void SearchRunner::cancel() {
    if (cancel_) cancel_->store(true);
}

void SearchRunner::stopAndWait() {
    cancel();
    if (thread_) thread_->wait();
}

void SearchRunner::start(search::SearchRequest request) {
    stopAndWait();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const int generation = ++generation_;
    // The thread only posts to this object; the posts run here, on the GUI
    // thread, and drop what an earlier search sent.
    const auto post = [this, generation](auto report) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, report] {
                if (generation == generation_) report();
            },
            Qt::QueuedConnection);
    };
    thread_ = QThread::create([this, post, request = std::move(request), cancel = cancel_] {
        search::SearchControl control;
        control.cancel = cancel.get();
        control.onHit = [&](const search::Hit& hit) { post([this, hit] { emit hitFound(hit); }); };
        int shown = -1;
        control.onProgress = [&](std::int64_t done, std::int64_t total) {
            const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
            if (percent == shown) return;
            shown = percent;
            post([this, percent] { emit progressed(percent); });
        };
        const search::SearchOutcome outcome = search::findMoments(request, control);
        post([this, more = outcome.moreExist, cancelled = outcome.cancelled] {
            running_ = false;
            emit finished(more, cancelled);
        });
    });
    thread_->setObjectName(qt(names::SearchThread));
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    running_ = true;
    thread_->start();
}

}  // namespace qmpan
