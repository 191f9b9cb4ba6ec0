/*
 * Composes the failure text apart from the box, so the wording can be had without creating a
 * window.
 */
#include "board/seiriken_failure_box.h"

#include <QMessageBox>

namespace board {

QString seirikenFailureText(int code, const QString &description)
{
    // The description is inserted last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("エラーです！\r\n\r\nコード：%1\r\n\r\n内容：%2\r\n\r\nモジュール：IniIO-SeirikenNumSet( )")
        .arg(code)
        .arg(description);
}

QMessageBox *createSeirikenFailureBox(QWidget *parent, int code, const QString &description)
{
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("エラー！"),
                                seirikenFailureText(code, description), QMessageBox::Ok, parent);
    // Without this, a description containing tags could be rendered as rich text.
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace board
