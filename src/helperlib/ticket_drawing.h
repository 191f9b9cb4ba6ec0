#pragma once
// Draws a numbered ticket as a plug-in describes it.

#include "helperlib/ticket_plugin.h"

#include <QString>

class QPainter;

namespace helperlib {

// Draws the ticket with its top left at the painter's origin, within the
// plug-in's width and height; nothing outside that is touched.
void drawTicket(QPainter &painter, const TicketPlugin &plugin, const TicketFields &fields);

// The text a text item shows for these fields (empty for lines, boxes and
// barcodes).
QString ticketItemText(const TicketItem &item, const TicketPlugin &plugin, const TicketFields &fields);

} // namespace helperlib
