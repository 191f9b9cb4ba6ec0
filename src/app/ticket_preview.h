#pragma once
// The operation panel's ticket preview drawn by the plug-in, through the
// helper library's bridge.

class QImage;
class QString;

namespace console {
class FrmCtl;
}

namespace fare {
struct PreviewRequest;
}

namespace app {

// Draws the ticket of request into the preview image. A missing or unusable
// plug-in draws nothing and says nothing: the display update goes on and
// writes the stop name, and the preview stays blank.
void drawTicketPreview(QImage &image, const fare::PreviewRequest &request);

// What SetPlgin does on the operation panel: its preview sized to the
// ticket of the plug-in at path and, when the plug-in names companies, its
// company list filled. A path that is no valid plug-in changes nothing and
// says nothing.
void showPluginOnPanel(console::FrmCtl &panel, const QString &path);

} // namespace app
