#include "app/ticket_preview.h"

#include "fare/display_data.h"
#include "helperlib/ticket_plugin_bridge.h"

#include <QImage>

namespace app {

void drawTicketPreview(QImage &image, const fare::PreviewRequest &request)
{
    helperlib::Vel4_DrawSeiriken(request.pluginPath, &image, request.chimei, request.date, request.time,
                                 request.routeNumber, request.seiriNo, request.row, request.company);
}

} // namespace app
