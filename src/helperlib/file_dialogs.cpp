/*
 * Turns NUL-separated filter text into Qt name filters and runs Qt's file and folder pickers
 * modally. Both pickers set up a QFileDialog on the stack and hand it to one shared last step,
 * which applies the frame, runs the dialog and converts the answer to native separators. The file
 * picker first passes its filter text through the pair parser; the folder picker has no filters.
 */
#include "helperlib/file_dialogs.h"

#include "helperlib/dialog_frame.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace helperlib {
namespace {

QStringList splitPatterns(const QString &patterns)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    return patterns.split(separators, Qt::SkipEmptyParts);
}

// "Bitmap(*.bmp)" with patterns *.bmp loses its "(*.bmp)", which Qt's filter
// syntax adds back; any other label is kept whole.
QString labelWithoutOwnPatterns(const QString &label, const QStringList &patterns)
{
    // The first group is greedy, so only the last parenthesised group is compared: "Sound
    // (old)(*.wav)" captures "*.wav" and keeps "Sound (old)". The comparison is of split lists, so
    // "*.wav; *.mid" equals "*.wav;*.mid", but a different order does not match.
    static const QRegularExpression trailingGroup(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = trailingGroup.match(label);
    if (match.hasMatch() && splitPatterns(match.captured(2)) == patterns)
        return match.captured(1).trimmed();
    return label.trimmed();
}

QString chosenPath(QFileDialog &dialog)
{
    useFixedDialogFrame(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

QStringList nameFiltersFromPairs(const QString &filter)
{
    // "Wave(*.wav)\0*.wav\0\0" splits into the label, the pattern and two empty parts, so the loop
    // takes the pair at 0 and stops at 2. A label left without a pattern at the end is ignored.
    const QStringList parts = filter.split(QChar(u'\0'));
    QStringList nameFilters;
    // Two NULs in a row end the list, after a pattern or after a label.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty() && !parts[i + 1].isEmpty();
         i += 2) {
        const QStringList patterns = splitPatterns(parts[i + 1]);
        if (patterns.isEmpty())
            continue;
        nameFilters << labelWithoutOwnPatterns(parts[i], patterns) + QStringLiteral(" (")
                           + patterns.join(u' ') + u')';
    }
    return nameFilters;
}

QString Vel3FileDlg(QWidget *owner, int flags, const QString &filter, const QString &initialPath,
                    const QString &title)
{
    Q_UNUSED(flags)
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList nameFilters = nameFiltersFromPairs(filter);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    if (!initialPath.isEmpty()) {
        const QFileInfo start(initialPath);
        // Anything that is not an existing folder, a missing file included, goes to selectFile,
        // which opens its folder and preselects the name.
        if (start.isDir())
            dialog.setDirectory(start.absoluteFilePath());
        else
            dialog.selectFile(start.absoluteFilePath());
    }
    return chosenPath(dialog);
}

QString Vel3FolderDlg(QWidget *owner, const QString &title)
{
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    return chosenPath(dialog);
}

} // namespace helperlib
