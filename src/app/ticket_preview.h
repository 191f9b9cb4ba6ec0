#pragma once
// The operation panel's ticket preview drawn by the plug-in, through the
// helper library's bridge.

class QImage;

namespace fare {
struct PreviewRequest;
}

namespace app {

// Draws the ticket of request into the preview image. A missing or unusable
// plug-in draws nothing and says nothing: the display update goes on and
// writes the stop name, and the preview stays blank.
void drawTicketPreview(QImage &image, const fare::PreviewRequest &request);

} // namespace app
