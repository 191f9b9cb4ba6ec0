/*
 * Turns a plug-in path into a result for the caller: the plug-in's info, its notes or company
 * names in a widget, or a drawn ticket. Each entry point first asks readPlugin, which hands back a
 * reference into one static slot, and stops without touching its output when that result holds no
 * plug-in. The drawing call that takes a device only wraps it in a painter and goes on to the one
 * that takes a painter.
 */
#include "helperlib/ticket_plugin_bridge.h"

#include "helperlib/ticket_drawing.h"
#include "helperlib/ticket_plugin_reader.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace helperlib {

namespace {

// The plug-in read last, with the file's size and modification time then.
struct ReadPlugin {
    QString path;
    // No real file has this size, so an entry that still holds -1 can't match a file on disk and
    // is read again.
    qint64 size = -1;
    QDateTime modified;
    PluginReadResult read;
};

// Failed reads are kept as well, so a broken plug-in that hasn't changed is not parsed again. The
// reference points into the static slot and shows another plug-in once a later call replaces it;
// copy what must last longer.
const PluginReadResult &readPlugin(const QString &path)
{
    static ReadPlugin last;
    const QFileInfo file(path);
    if (!file.isFile()) {
        // A path that is no regular file is tried afresh at each call, which gives the current
        // reason for the failure.
        last = {path, -1, {}, readTicketPlugin(path)};
        return last.read;
    }
    // Size and time are taken before the read, as braced initialisers run left to right, so a
    // change made during the read shows up as a difference at the next call.
    if (last.path != path || last.size != file.size() || last.modified != file.lastModified())
        last = {path, file.size(), file.lastModified(), readTicketPlugin(path)};
    return last.read;
}

} // namespace

int Vel4_GetPlgInfo(const QString &path, PlgInfo &info)
{
    const PluginReadResult &read = readPlugin(path);
    if (!read.plugin)
        return 0;
    info = read.plugin->info;
    return 1;
}

void Vel4_SetPlgComment(const QString &path, QWidget *textBox)
{
    const PluginReadResult &read = readPlugin(path);
    if (!read.plugin || !textBox)
        return;
    const QString &comment = read.plugin->comment;
    // QPlainTextEdit and QTextEdit are unrelated by inheritance, so each needs its own cast. Any
    // other widget is left as it is.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(textBox))
        plain->setPlainText(comment);
    else if (auto *rich = qobject_cast<QTextEdit *>(textBox))
        rich->setPlainText(comment);
    else if (auto *line = qobject_cast<QLineEdit *>(textBox))
        line->setText(comment);
}

void Vel4_SetCorpAddList(const QString &path, QWidget *list)
{
    const PluginReadResult &read = readPlugin(path);
    if (!read.plugin || !list)
        return;
    const QStringList &names = read.plugin->companies;
    if (auto *combo = qobject_cast<QComboBox *>(list)) {
        combo->clear();
        combo->addItems(names);
        // QComboBox selects the first entry by itself when items go into an empty box, so the
        // index has to be reset after addItems, not before.
        combo->setCurrentIndex(-1);
    } else if (auto *box = qobject_cast<QListWidget *>(list)) {
        box->clear();
        box->addItems(names);
        box->setCurrentRow(-1);
    }
}

int Vel4_DrawSeiriken(const QString &path, QPainter &dc, const QString &chimei, const QString &date,
                      const QString &time, qint32 routeNo, qint16 seiriNo, qint16 position, qint16 company)
{
    const PluginReadResult &read = readPlugin(path);
    if (!read.plugin)
        return 0;
    drawTicket(dc, *read.plugin, TicketFields{chimei, date, time, routeNo, seiriNo, position, company});
    return 1;
}

int Vel4_DrawSeiriken(const QString &path, QPaintDevice *dc, const QString &chimei, const QString &date,
                      const QString &time, qint32 routeNo, qint16 seiriNo, qint16 position, qint16 company)
{
    if (!dc)
        return 0;
    // The painter begins on the device here and ends when it goes out of scope, so the drawing is
    // finished when the call returns.
    QPainter painter(dc);
    return Vel4_DrawSeiriken(path, painter, chimei, date, time, routeNo, seiriNo, position, company);
}

} // namespace helperlib
