/*
 * Links the operation panel to the helper library's ticket plug-in: a preview request is passed on
 * field by field for drawing, and the plug-in's own information sets the preview size and company
 * list.
 */
#include "app/ticket_preview.h"

#include "console/frm_ctl.h"
#include "console/preview_box.h"
#include "fare/display_data.h"
#include "helperlib/ticket_plugin_bridge.h"

#include <QComboBox>
#include <QImage>

namespace app {

void drawTicketPreview(QImage &image, const fare::PreviewRequest &request)
{
    helperlib::Vel4_DrawSeiriken(request.pluginPath, &image, request.chimei, request.date, request.time,
                                 request.routeNumber, request.seiriNo, request.row, request.company);
}

void showPluginOnPanel(console::FrmCtl &panel, const QString &path)
{
    helperlib::PlgInfo info;
    if (path.isEmpty() || !helperlib::Vel4_GetPlgInfo(path, info))
        return;
    panel.previewBox()->resize(QSize(info.PrevWidth, info.PrevHeight));
    // With CorpSwitch below 1 the company list stays as it was.
    if (info.CorpSwitch >= 1)
        helperlib::Vel4_SetCorpAddList(path, panel.companyList());
}

} // namespace app
