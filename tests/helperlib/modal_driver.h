#pragma once
// Drives a modal dialog from inside its own event loop: the action runs as
// soon as a dialog of the wanted type is the active modal widget.

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace helperlib::testing {

template <class Dialog>
void onNextModal(std::function<void(Dialog *)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        action(dialog);
        // A dialog the action failed to close would block the test forever.
        QTimer::singleShot(5000, dialog, [dialog] {
            if (!dialog->isVisible())
                return;
            ADD_FAILURE() << "the dialog was left open";
            dialog->reject();
        });
    });
    poll->start();
}

// Clicks a standard button of the dialog's button box named "buttonBox".
inline void clickButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_NE(box, nullptr);
    QPushButton *button = box->button(which);
    ASSERT_NE(button, nullptr);
    // Some dialogs enable their buttons only once they have looked at the
    // input (the file dialog checks the chosen file), so give them a moment.
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000))
        << "button " << button->text().toStdString() << " stays disabled";
    button->click();
}

} // namespace helperlib::testing
