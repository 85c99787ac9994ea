#pragma once
// Drives modal windows from inside their event loops: a timer looks for the
// window and hands it to the test's action, as a user would act on it.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vantrel_test {

// Calls `act` once with the first visible window of type W. Should none show
// up within a generous number of checks, the test fails and any modal window
// is closed so that the test ends instead of hanging. Deleting the returned
// timer calls the watch off.
template <class W>
QPointer<QTimer> whenVisible(std::function<void(W*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    auto checksLeft = std::make_shared<int>(2000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act), checksLeft] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<W*>(widget);
            if (window != nullptr && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(window);
                return;
            }
        }
        if (--*checksLeft <= 0) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected window did not appear";
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        }
    });
    timer->start();
    return timer;
}

// Types a name into the dialog's file name field, as the user would.
inline void typeFileName(QFileDialog* dialog, const QString& name) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(name);
}

// Presses the dialog's Save or Open button.
inline void pressAcceptButton(QFileDialog* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    QPushButton* accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                          : QDialogButtonBox::Open);
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(accept->isEnabled());
    accept->click();
}

}  // namespace vantrel_test
