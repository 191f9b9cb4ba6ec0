#pragma once
// The message box of a failure while the ticket-number labels are written.

#include <QString>

class QMessageBox;
class QWidget;

namespace board {

// "エラーです！", the code and the description, and the routine's module name,
// separated by blank lines.
QString seirikenFailureText(int code, const QString &description);

// A modal box, not yet shown: stop icon, OK, titled "エラー！". The caller owns it.
QMessageBox *createSeirikenFailureBox(QWidget *parent, int code, const QString &description);

} // namespace board
