/*
 * Creates the option pages' controls as children of the given parent, which owns them, and gives
 * each its name and pixel rectangle in one step. The names matter beyond this code, since binding
 * rows and searches refer to controls by them. One routine also fits drop-down lists into a
 * running caption, measuring the text in the given font and leaving gaps of spaces under the
 * lists.
 */
#include "options/page_controls.h"

#include "binding/colour_button.h"
#include "options/wrapping_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace options {

namespace {

template <class W>
W *place(W *w, const QString &name, const QRect &r)
{
    w->setObjectName(name);
    w->setGeometry(r);
    return w;
}

} // namespace

QGroupBox *addFrame(QWidget *parent, const QString &name, const QString &title, const QRect &r)
{
    return place(new QGroupBox(title, parent), name, r);
}

QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QRect &r)
{
    return place(new QLabel(text, parent), name, r);
}

QLabel *addNote(QWidget *parent, const QString &name, const QString &text, const QRect &r)
{
    QLabel *label = addLabel(parent, name, text, r);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QCheckBox *addCheck(QWidget *parent, const QString &name, const QString &text, const QRect &r)
{
    return place(new QCheckBox(text, parent), name, r);
}

WrapRadioButton *addOption(QWidget *parent, const QString &name, const QString &text, const QRect &r)
{
    return place(new WrapRadioButton(text, parent), name, r);
}

QLineEdit *addTextBox(QWidget *parent, const QString &name, const QRect &r)
{
    return place(new QLineEdit(parent), name, r);
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &text, const QRect &r)
{
    return place(new QPushButton(text, parent), name, r);
}

QComboBox *addList(QWidget *parent, const QString &name, const QStringList &entries, const QRect &r)
{
    auto *combo = place(new QComboBox(parent), name, r);
    combo->setEditable(false);
    combo->addItems(entries);
    return combo;
}

binding::ColourButton *addColourButton(QWidget *parent, const QString &name, const QRect &r)
{
    return place(new binding::ColourButton(parent), name, r);
}

namespace {

// Spaces as wide as width at least.
QString gapOf(const QFontMetrics &metrics, int width)
{
    QString gap;
    // Wide spaces go in while they fit, then ASCII ones until width is reached. If they measure 12
    // and 4, a width of 54 takes four wide ones (48) and two ASCII ones (56).
    while (metrics.horizontalAdvance(gap + QChar(0x3000)) <= width)
        gap += QChar(0x3000);
    while (metrics.horizontalAdvance(gap) < width)
        gap += u' ';
    return gap;
}

} // namespace

QString captionAroundLists(const QFont &font, QPoint textStart, const QStringList &parts,
                           const QList<QComboBox *> &lists)
{
    const QFontMetrics metrics(font);
    QString caption = parts.value(0);
    for (int i = 0; i < lists.size(); ++i) {
        QComboBox *list = lists[i];
        // Two pixels are kept before the list, and the 4 added to the gap leave two or more after
        // it: a list 50 wide gets a gap of at least 54.
        list->move(textStart.x() + metrics.horizontalAdvance(caption) + 2, textStart.y() - list->height() / 2);
        list->raise();
        // The next list is measured against the caption with this gap in it, so lists must come in
        // reading order. A missing part counts as empty.
        caption += gapOf(metrics, list->width() + 4) + parts.value(i + 1);
    }
    return caption;
}

QStringList numberEntries(int n)
{
    QStringList entries;
    for (int i = 1; i <= n; ++i)
        entries << QString::number(i);
    return entries;
}

} // namespace options
