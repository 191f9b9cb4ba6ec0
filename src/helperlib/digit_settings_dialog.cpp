/*
 * Edits the three digit settings of a panel in a modal dialog. Call_dlg100 fills the dialog from
 * the caller's values, runs it and copies the results back only after OK. The constructor brings
 * each value into its range, so OK can return other values than went in even when the user touched
 * nothing.
 */
#include "helperlib/digit_settings_dialog.h"

#include "helperlib/dialog_frame.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace helperlib {
namespace {

// What each zero mode does with the value 0, the value -1 and an empty text.
const char16_t *const zeroModeTexts[] = {
    u"0: 0 と空欄は表示しない（-1 はそのまま）",
    u"1: 0 と空欄を 0 と表示する（-1 はそのまま）",
    u"2: -1 を 0 と表示し、0 と空欄は表示しない",
    u"3: -1、0、空欄をすべて 0 と表示する",
};

// Keeps no copies of the settings: the getters read the widgets, which live as long as the dialog
// and so still answer after exec.
class DigitSettingsDialog : public QDialog
{
public:
    DigitSettingsDialog(QWidget *owner, int keta, int zeroMode, int shift, int fillZero)
        : QDialog(owner)
    {
        setObjectName(QStringLiteral("DigitSettingsDialog"));
        setWindowTitle(QString::fromUtf16(u"表示桁の設定"));

        // A panel of 0 cells or fewer still gets usable (if empty) ranges.
        const int cells = std::max(keta, 1);

        zeroModeBox = new QComboBox(this);
        zeroModeBox->setObjectName(QStringLiteral("ZeroMode"));
        // The position in the list is the mode number that zeroMode() returns, so the order of
        // zeroModeTexts must not change.
        for (const char16_t *text : zeroModeTexts)
            zeroModeBox->addItem(QString::fromUtf16(text));
        // An unknown mode shows as mode 0, as the panel's own setter treats it.
        zeroModeBox->setCurrentIndex(zeroMode >= 0 && zeroMode <= 3 ? zeroMode : 0);

        // A shift leaves at least one cell, while zero filling may cover them all: 5 cells allow
        // shifts of 0 to 4 and fills of 0 to 5. With 0 cells, counted as 1, the ranges are 0 to 0
        // and 0 to 1.
        shiftBox = makeSpinBox(QStringLiteral("Shift"), cells - 1, shift);
        fillZeroBox = makeSpinBox(QStringLiteral("FillZero"), cells, fillZero);

        auto *form = new QFormLayout;
        // Shows the count as given, not the one raised to 1 for the ranges.
        form->addRow(QString::fromUtf16(u"桁数:"), new QLabel(QString::number(keta), this));
        form->addRow(QString::fromUtf16(u"ゼロ表示:"), zeroModeBox);
        form->addRow(QString::fromUtf16(u"シフト（左へ移す桁数）:"), shiftBox);
        form->addRow(QString::fromUtf16(u"ゼロ埋め（0 で埋める桁数）:"), fillZeroBox);

        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->setObjectName(QStringLiteral("buttonBox"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto *layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
        // Comes last, when the layout and its contents are in place to set the size.
        useFixedDialogFrame(*this);
    }

    int zeroMode() const { return zeroModeBox->currentIndex(); }
    int shift() const { return shiftBox->value(); }
    int fillZero() const { return fillZeroBox->value(); }

private:
    QSpinBox *makeSpinBox(const QString &name, int maximum, int value)
    {
        auto *box = new QSpinBox(this);
        box->setObjectName(name);
        // The range goes before the value: a new spin box ends at 99, so a value of 120 set first
        // would be cut to 99.
        box->setRange(0, maximum);
        box->setValue(value); // QSpinBox clamps to its range
        return box;
    }

    QComboBox *zeroModeBox;
    QSpinBox *shiftBox;
    QSpinBox *fillZeroBox;
};

} // namespace

int Call_dlg100(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero)
{
    DigitSettingsDialog dialog(owner, keta, zeroMode, shift, fillZero);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The casts lose nothing: the mode is 0 to 3, and the other two are at most keta or 1, which
    // fit in 16 bits.
    zeroMode = static_cast<qint16>(dialog.zeroMode());
    shift = static_cast<qint16>(dialog.shift());
    fillZero = static_cast<qint16>(dialog.fillZero());
    return 1;
}

} // namespace helperlib
