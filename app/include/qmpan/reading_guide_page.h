#pragma once
// The 如何读盘 page: one palace of a real chart drawn by the board's own
// palace view, each position numbered on it and named in a list beside it,
// then the guide's text.

#include <QString>
#include <QWidget>
#include <vector>

class QPlainTextEdit;

namespace qmpan {

class PalaceView;

class ReadingGuidePage : public QWidget {
    Q_OBJECT

public:
    explicit ReadingGuidePage(QWidget* parent = nullptr);

    // A numbered position of the sample palace: the widget the number sits
    // on and the line that names it ("天盘干：…").
    struct Callout {
        QWidget* target;
        QString text;
        bool above = false;  // the number sits above the target, not left of it
    };
    const std::vector<Callout>& callouts() const { return callouts_; }
    PalaceView* samplePalace() const { return palace_; }
    QPlainTextEdit* guideText() const { return text_; }

private:
    PalaceView* palace_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    std::vector<Callout> callouts_;
};

}  // namespace qmpan
