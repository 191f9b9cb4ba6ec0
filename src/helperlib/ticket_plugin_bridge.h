#pragma once
// The bridge to numbered-ticket plug-ins (*.4SP): the four operations the
// options dialog and the operation panel call. Each takes the plug-in's path;
// the plug-in read last is kept and read again only when its file's size or
// modification time has changed, so a plug-in edited on disk shows at the
// next call and the preview of every step does not parse it again.
// A file that is no valid plug-in changes nothing; readTicketPlugin
// (ticket_plugin_reader.h) tells why.

#include "helperlib/ticket_plugin.h"

#include <QString>

class QPaintDevice;
class QPainter;
class QWidget;

namespace helperlib {

// Fills info and returns 1 when path is a valid plug-in; returns 0 and leaves
// info as it was otherwise.
int Vel4_GetPlgInfo(const QString &path, PlgInfo &info);

// Puts the plug-in's notes into textBox (a QPlainTextEdit, QTextEdit or
// QLineEdit), replacing what it held.
void Vel4_SetPlgComment(const QString &path, QWidget *textBox);

// Puts the plug-in's company names into list (a QComboBox or QListWidget),
// replacing what it held. No name is chosen afterwards (index -1), as with a
// list just filled.
void Vel4_SetCorpAddList(const QString &path, QWidget *list);

// Draws the ticket for these fields with its top left at the painter's
// origin. Returns 1 when drawn, 0 when path is no valid plug-in (nothing is
// drawn then).
int Vel4_DrawSeiriken(const QString &path, QPainter &dc, const QString &chimei, const QString &date,
                      const QString &time, qint32 routeNo, qint16 seiriNo, qint16 position, qint16 company);

// The same on a device no painter is active on (a QImage, say).
int Vel4_DrawSeiriken(const QString &path, QPaintDevice *dc, const QString &chimei, const QString &date,
                      const QString &time, qint32 routeNo, qint16 seiriNo, qint16 position, qint16 company);

} // namespace helperlib
