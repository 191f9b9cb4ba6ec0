#pragma once
// Makers of the dialog's named controls: each gets its control name as
// objectName ("Command5_1" for Command5(1)) and its place in pixels inside
// its frame. Lists are drop-down lists that accept no typing.

#include "helperlib/control_names.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace binding {
class ColourButton;
}

namespace options {

class WrapRadioButton;

using helperlib::indexed;

QGroupBox *addFrame(QWidget *parent, const QString &name, const QString &title, const QRect &r);
QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QRect &r);
// A label whose text wraps inside r.
QLabel *addNote(QWidget *parent, const QString &name, const QString &text, const QRect &r);
QCheckBox *addCheck(QWidget *parent, const QString &name, const QString &text, const QRect &r);
WrapRadioButton *addOption(QWidget *parent, const QString &name, const QString &text, const QRect &r);
QLineEdit *addTextBox(QWidget *parent, const QString &name, const QRect &r);
QPushButton *addButton(QWidget *parent, const QString &name, const QString &text, const QRect &r);
QComboBox *addList(QWidget *parent, const QString &name, const QStringList &entries, const QRect &r);
binding::ColourButton *addColourButton(QWidget *parent, const QString &name, const QRect &r);

// The caption of a control whose text runs on beside lists laid over it:
// parts are the texts between the lists, and the caption holds spaces
// (ideographic, then ASCII) where each list sits. textStart is where the
// text begins and the middle of its line, in the lists' parent; each list is
// moved there and raised over the control.
QString captionAroundLists(const QFont &font, QPoint textStart, const QStringList &parts,
                           const QList<QComboBox *> &lists);

// "1" to "n", the entries of the panel and column lists.
QStringList numberEntries(int n);

} // namespace options
