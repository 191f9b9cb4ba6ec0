// Page 5: the numbered-ticket preview. The check box that turns it on, and
// two frames: the plug-in settings (Frame10) and the date printed on the
// ticket (Frame7). Loading a plug-in's information (SetPlgin) and the
// buttons' handlers belong to the dialog and live here with the page.
#include "options/options_dialog.h"
#include "options/options_pages.h"
#include "options/page_controls.h"
#include "options/plugin_properties.h"

#include "helperlib/date_dialog.h"
#include "helperlib/file_dialogs.h"
#include "helperlib/ticket_plugin_bridge.h"
#include "settings/settings_model.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace options {

namespace {

// Label10 only shows its setting; the date comes into the model from Command7_Click.
const binding::Row Rows[] = {
    {"chkUseSeiriPrev", "UseSeiriPrev"},
    {"txtSeiriPlgDir", "SeiriPlgPath"},
    {"Option4_0", "DateEachPrint"},
    {"Option4_1", "DateAtRouteSet"},
    {"Option4_2", "DateFixed"},
    {"Label10", "FixedDate"},
};

QString pluginFilter()
{
    // A description and a pattern, each ended by a null, with one more null to close the list, as
    // Windows file dialogs expect.
    return QStringLiteral("整理券プラグイン(*.4SP)") + QChar(0) + QStringLiteral("*.4SP") + QChar(0) + QChar(0);
}

OptionsDialog &dialogOf(PageContext &page)
{
    // Unchecked cast: it holds because the OptionsDialog constructor passes itself as owner.
    // Another owner would make the connections below undefined behaviour.
    return static_cast<OptionsDialog &>(page.owner);
}

void buildPluginFrame(QGroupBox &frame, PageContext &page)
{
    addLabel(&frame, QStringLiteral("Label2"),
             QStringLiteral("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："),
             QRect(8, 16, 500, 14));
    addTextBox(&frame, QStringLiteral("txtSeiriPlgDir"), QRect(8, 31, 440, 20));
    QPushButton *choose = addButton(&frame, QStringLiteral("Command1"), QStringLiteral("..."), QRect(452, 31, 28, 20));
    // The × itself: the symbol face that draws it from "r" is Windows' own.
    QPushButton *clear = addButton(&frame, QStringLiteral("Command11"), QStringLiteral("×"), QRect(484, 31, 24, 20));
    addLabel(&frame, QStringLiteral("Label11"), QStringLiteral("上記プラグインのプロパティ："), QRect(8, 54, 282, 14));
    auto *list = new QListWidget(&frame);
    // showPlginOnPage and Command11_Click find this list and the notes by their object names, so a
    // rename must be made there too.
    list->setObjectName(QStringLiteral("List1"));
    list->setGeometry(8, 68, 282, 66);
    addLabel(&frame, QStringLiteral("Label13"), QStringLiteral("上記プラグインの特記事項："), QRect(296, 54, 212, 14));
    auto *notes = new QPlainTextEdit(&frame);
    notes->setObjectName(QStringLiteral("txtPlginComment"));
    notes->setGeometry(296, 68, 212, 66);
    notes->setReadOnly(true);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = notes->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    notes->setPalette(grey);

    OptionsDialog &dialog = dialogOf(page);
    QObject::connect(choose, &QPushButton::clicked, &dialog, &OptionsDialog::Command1_Click);
    QObject::connect(clear, &QPushButton::clicked, &dialog, &OptionsDialog::Command11_Click);
}

void buildDateFrame(QGroupBox &frame, PageContext &page)
{
    addOption(&frame, QStringLiteral("Option4_0"),
              QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), QRect(8, 18, 500, 18));
    addOption(&frame, QStringLiteral("Option4_1"), QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"),
              QRect(8, 38, 500, 18));
    addNote(&frame, QStringLiteral("Label14"),
            QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。"),
            QRect(26, 56, 482, 28));
    addOption(&frame, QStringLiteral("Option4_2"), QStringLiteral("右記の日付に固定"), QRect(8, 88, 150, 18));
    // Empty here; the binding to FixedDate supplies the text.
    QLabel *fixed = addLabel(&frame, QStringLiteral("Label10"), QString(), QRect(162, 87, 90, 20));
    fixed->setFrameShape(QFrame::Box);
    fixed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPushButton *pick = addButton(&frame, QStringLiteral("Command7"), QStringLiteral("日付選択..."), QRect(258, 86, 90, 22));
    QObject::connect(pick, &QPushButton::clicked, &dialogOf(page), &OptionsDialog::Command7_Click);
}

} // namespace

void buildPreviewPage(QGroupBox &frame, PageContext &page)
{
    addCheck(&frame, QStringLiteral("chkUseSeiriPrev"), QStringLiteral("整理券プレビュー機能を使用する"),
             QRect(12, 22, 300, 20));
    QGroupBox *plugin = addFrame(&frame, QStringLiteral("Frame10"), QStringLiteral("整理券プラグイン設定"), QRect(8, 46, 516, 140));
    // The date frame ends at 304, clear of OK, which covers the page from y 309 (311 less the page
    // frame's 2).
    QGroupBox *date = addFrame(&frame, QStringLiteral("Frame7"),
                               QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"),
                               QRect(8, 192, 516, 112));
    buildPluginFrame(*plugin, page);
    buildDateFrame(*date, page);
    page.bind(Rows);
    // Both frames follow the check box alone, whatever the plug-in reports.
    settings::SettingsModel &model = page.model;
    // The check box sits outside both frames, so it remains there to turn them on again. Only
    // CheckOn shows them; any other value hides and disables both.
    page.binder.whenChanged({"UseSeiriPrev"}, [&model, plugin, date] {
        const bool on = model.seiriPrevInfo().UseSeiriPrev == settings::CheckOn;
        for (QGroupBox *f : {plugin, date}) {
            f->setEnabled(on);
            f->setVisible(on);
        }
    });
}

// The dialog does not own the list: the QPointer turns null if it is destroyed, and the code that
// uses companyList_ tests it first.
void OptionsDialog::setCompanyList(QComboBox *list)
{
    companyList_ = list;
}

// The page half of SetPlgin, used alone by the constructor. An empty name stops before the file is
// read, and both refusals return before any control is touched. On success info holds what the
// plug-in reports, for the caller to use.
bool OptionsDialog::showPlginOnPage(const QString &strFileName, helperlib::PlgInfo &info)
{
    if (strFileName.isEmpty() || !helperlib::Vel4_GetPlgInfo(strFileName, info))
        return false;
    helperlib::Vel4_SetPlgComment(strFileName, findChild<QPlainTextEdit *>(QStringLiteral("txtPlginComment")));
    auto *list = findChild<QListWidget *>(QStringLiteral("List1"));
    list->clear();
    list->addItems(plgInfoLines(info));
    return true;
}

// Shows the plug-in on page 5, then passes its ticket size and companies on to the operation
// panel. It does not store the name: Command1_Click does that once this returns nonzero.
int OptionsDialog::SetPlgin(const QString &strFileName)
{
    helperlib::PlgInfo info;
    if (!showPlginOnPage(strFileName, info))
        return 0;
    Q_EMIT previewSizeRequested(QSize(info.PrevWidth, info.PrevHeight));
    if (info.CorpSwitch >= 1 && companyList_)
        helperlib::Vel4_SetCorpAddList(strFileName, companyList_);
    return 1;
}

void OptionsDialog::Command1_Click()
{
    const QString path = helperlib::Vel3FileDlg(this, 0, pluginFilter(), QString(), QStringLiteral("プラグインの選択"));
    // An empty path ends the call before anything is changed.
    if (path.isEmpty())
        return;
    // SetPlgin skips the list for a plug-in whose CorpSwitch is below 1, so without this the
    // former one's companies would remain.
    if (companyList_)
        companyList_->clear();
    if (SetPlgin(path)) {
        // Stored only after a successful load, so a file refused here never becomes the plug-in in
        // force.
        model_.setValue(QStringLiteral("SeiriPlgPath"), QDir::toNativeSeparators(path));
        return;
    }
    QMessageBox::critical(this, QStringLiteral("プラグインロードエラー"),
                          QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
}

void OptionsDialog::Command11_Click()
{
    model_.setValue(QStringLiteral("SeiriPlgPath"), QString());
    // Cleared directly, because showPlginOnPage returns without touching the page when the name is
    // empty.
    findChild<QListWidget *>(QStringLiteral("List1"))->clear();
    findChild<QPlainTextEdit *>(QStringLiteral("txtPlginComment"))->clear();
}

void OptionsDialog::Command7_Click()
{
    helperlib::PickedDate picked;
    // When the date dialog returns false, FixedDate keeps its value. The caption goes to the
    // model, and Label10 shows it through its row.
    if (helperlib::Call_dlg111(this, picked))
        model_.setValue(QStringLiteral("FixedDate"), pickedDateCaption(picked));
}

} // namespace options
