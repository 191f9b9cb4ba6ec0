/*
 * Builds a modal text box on the stack, runs it, and turns the way it was closed into 1 or 0. The
 * view and buttons are children of the dialog and go with it on return. The view's size is fixed
 * from its text before the layout is made.
 */
#include "helperlib/text_box_dialog.h"

#include "helperlib/dialog_frame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace helperlib {
namespace {

// Sizes the text area to its text, within reason, so a short version text
// does not sit in a large empty box and a long one scrolls.
void fitToText(QPlainTextEdit *view, const QString &text)
{
    const QFontMetrics metrics(view->font());
    // Without a word-wrap flag the 640 does not limit the measured width, which matches the view's
    // NoWrap; longer lines are cut to size by the clamp and scrolled.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 640, 10000), Qt::TextExpandTabs, text);
    const int margin = 2 * (view->frameWidth() + int(view->document()->documentMargin())) + 8;
    // With a frame of 1 and a document margin of 4, margin is 18: a text 100 by 300 gives a view
    // 240 by 318.
    view->setFixedSize(std::clamp(bounds.width() + margin, 240, 640),
                         std::clamp(bounds.height() + margin, 60, 400));
}

} // namespace

int Call_dlg110(QWidget *owner, int mode, const QString &text)
{
    Q_UNUSED(mode)
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("TextBoxDialog"));
    dialog.setWindowTitle(QGuiApplication::applicationDisplayName());

    auto *view = new QPlainTextEdit(text, &dialog);
    view->setObjectName(QStringLiteral("TextBox"));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    fitToText(view, text);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    layout->addWidget(buttons);
    // Puts the keyboard on OK rather than the text, so the box can be dismissed without the mouse.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    useFixedDialogFrame(dialog);

    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

} // namespace helperlib
