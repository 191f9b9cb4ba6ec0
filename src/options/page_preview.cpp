// Page 5: the numbered-ticket preview. The check box that turns it on, and
// two frames: the plug-in settings and the date printed on the ticket.
#include "options/options_pages.h"
#include "options/page_controls.h"

#include <QGroupBox>

namespace options {

namespace {

const binding::Row Rows[] = {
    {"chkUseSeiriPrev", "UseSeiriPrev"},
};

} // namespace

void buildPreviewPage(QGroupBox &frame, PageContext &page)
{
    addCheck(&frame, QStringLiteral("chkUseSeiriPrev"), QStringLiteral("整理券プレビュー機能を使用する"),
             QRect(12, 22, 300, 20));
    // Frame10 takes the plug-in's controls and Frame7 the date controls; their
    // rows join Rows.
    addFrame(&frame, QStringLiteral("Frame10"), QStringLiteral("整理券プラグイン設定"), QRect(8, 46, 516, 140));
    addFrame(&frame, QStringLiteral("Frame7"),
             QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"),
             QRect(8, 192, 516, 112));
    page.bind(Rows);
}

} // namespace options
