#pragma once
// File and folder pickers. They use Qt's own dialogs rather than the
// platform's, so they look and behave the same everywhere and can be driven
// on the offscreen platform.

#include <QString>
#include <QStringList>

class QWidget;

namespace helperlib {

// Turns a Windows-style filter, label and pattern pairs each ended by a NUL
// and the list by one more NUL ("Wave(*.wav)\0*.wav\0\0"), into Qt name
// filters ("Wave (*.wav)"). Patterns separated by ';' are listed with spaces.
// A label that already ends with its own patterns in parentheses is not given
// them twice. The list ends at two NULs in a row or at the end of the text; a
// pair whose pattern is only blanks is dropped.
QStringList nameFiltersFromPairs(const QString &filter);

// Lets the user pick an existing file. flags is accepted for the callers'
// sake and does not change the picker (every caller passes 0). initialPath,
// when not empty, is the folder or file to start at; title is the window
// title. Returns the chosen file's full path in the platform's separators,
// empty when cancelled.
QString Vel3FileDlg(QWidget *owner, int flags, const QString &filter, const QString &initialPath,
                    const QString &title);

// Lets the user pick a folder; title is the prompt shown as the window title.
// Returns the chosen folder's path in the platform's separators, empty when
// cancelled.
QString Vel3FolderDlg(QWidget *owner, const QString &title);

} // namespace helperlib
