// Page 2: the digit colours with their preview, and the information digits
// that show the stop order, the ticket number, the route or a data column on
// a panel of their own.
#include "controls/seven_segment.h"
#include "options/options_pages.h"
#include "options/page_controls.h"
#include "settings/settings_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QStyleOptionButton>

namespace options {

namespace {

// Combo4_4 holds the column number and Combo4_3 the panel for the data column, so the control
// numbers do not follow the order on screen. Each name must match an object name given below.
const binding::Row Rows[] = {
    {"Command8_0", "DegitBackColor"}, {"Command8_1", "DegitUnlitColor"}, {"Command8_2", "DegitLitColor"},
    {"Check3_0", "ShowStopOrder"},    {"Combo4_0", "StopOrderPanel"},    {"Check3_4", "StopOrderFromZero"},
    {"Check3_1", "ShowSeiriNo"},      {"Combo4_1", "SeiriNoPanel"},      {"Check3_2", "ShowRouteNo"},
    {"Combo4_2", "RouteNoPanel"},     {"Check3_3", "ShowDataColumn"},    {"Combo4_4", "DataColumnNo"},
    {"Combo4_3", "DataColumnPanel"},
};

constexpr int RowHeight = 22;
constexpr int PanelListWidth = 50;
constexpr int ColumnListWidth = 58;

// A check box whose caption runs on beside lists laid over it: parts are the
// texts between the lists.
void layCaptionUnderLists(QCheckBox *box, const QStringList &parts, const QList<QComboBox *> &lists)
{
    // The style tells where the caption starts inside the box; adding the box's own x gives the
    // place in the frame, which is the lists' parent too. The box must have its final geometry and
    // font by now, and the lists their final size, since nothing here lays them out again.
    QStyleOptionButton option;
    option.initFrom(box);
    const int textLeft = box->x() + box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    box->setText(captionAroundLists(box->font(), QPoint(textLeft, box->y() + box->height() / 2), parts, lists));
}

QComboBox *panelList(QWidget *frame, int i, int width)
{
    // List 4 counts data columns up to 150, the others panels up to 70. Only the size of the
    // rectangle lasts: captionAroundLists moves the list from 0, 0 to its gap in the caption.
    return addList(frame, indexed("Combo4", i), numberEntries(i == 4 ? 150 : 70), QRect(0, 0, width, 20));
}

void buildColours(QGroupBox &frame, PageContext &page)
{
    QGroupBox *colours = addFrame(&frame, indexed("Frame5", 0),
                                  QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"),
                                  QRect(8, 18, 516, 92));
    const char *labels[] = {"背景色：", "未発光時の文字色：", "発光時の文字色："};
    for (int i = 0; i < 3; ++i) {
        const int top = 20 + i * 23;
        addLabel(colours, indexed("Label6", i), QString::fromUtf8(labels[i]), QRect(12, top + 2, 116, 16));
        addColourButton(colours, indexed("Command8", i), QRect(130, top, 56, 21));
    }
    addLabel(colours, indexed("Label6", 3), QStringLiteral("プレビュー"), QRect(250, 22, 100, 16));
    auto *preview = new controls::M_Degit(colours);
    preview->setObjectName(QStringLiteral("M_Degit1"));
    preview->setDegitSize(0);
    preview->move(250, 42);
    preview->setValue(123);
    // The capture binds to the model itself, not to page, which is gone once the pages are built.
    // A change to one of the three colours sets all three again.
    page.binder.whenChanged({"DegitBackColor", "DegitUnlitColor", "DegitLitColor"}, [&model = page.model, preview] {
        const settings::DegitInfo &d = model.degitInfo();
        preview->setBackColor(d.DegitBackColor);
        preview->setBaseForeColor(d.DegitUnlitColor);
        preview->setDegitForeColor(d.DegitLitColor);
    });
}

// Keeps the pointer setting, not a copy of its text, so callers must pass a string literal or
// something else that lasts as long as the rule. Any value but CheckOff enables the controls.
void enableWhile(PageContext &page, const char *setting, const QList<QWidget *> &controls)
{
    page.binder.whenChanged({setting}, [&model = page.model, setting, controls] {
        const bool on = model.value(QLatin1String(setting)).toInt() != settings::CheckOff;
        for (QWidget *control : controls)
            control->setEnabled(on);
    });
}

void buildInformationDigits(QGroupBox &frame, PageContext &page)
{
    QGroupBox *info = addFrame(&frame, indexed("Frame5", 1), QStringLiteral("情報用数字の設定"), QRect(8, 114, 516, 186));
    const QString panelsTail = QStringLiteral("コマ目に表示する。");
    // The caption starts empty, because it can be composed only once the lists to be laid over it
    // exist.
    auto row = [info](int i, int top) { return addCheck(info, indexed("Check3", i), QString(), QRect(12, top, 496, RowHeight)); };

    QCheckBox *stopOrder = row(0, 18);
    QComboBox *stopOrderPanel = panelList(info, 0, PanelListWidth);
    layCaptionUnderLists(stopOrder, {QStringLiteral("停留所の順番（区間・個数）を、"), panelsTail}, {stopOrderPanel});
    QCheckBox *fromZero = addCheck(info, indexed("Check3", 4), QStringLiteral("0から数える"), QRect(36, 40, 200, RowHeight));

    QCheckBox *seiriNo = row(1, 64);
    QComboBox *seiriNoPanel = panelList(info, 1, PanelListWidth);
    layCaptionUnderLists(seiriNo, {QStringLiteral("整理券番号を、"), panelsTail}, {seiriNoPanel});

    QCheckBox *routeNo = row(2, 88);
    QComboBox *routeNoPanel = panelList(info, 2, PanelListWidth);
    layCaptionUnderLists(routeNo, {QStringLiteral("系統番号を、"), panelsTail}, {routeNoPanel});

    QCheckBox *column = row(3, 112);
    // Made and passed in reading order, column number before panel, though their numbers run the
    // other way: the first list falls after the first text.
    QComboBox *columnNo = panelList(info, 4, ColumnListWidth);
    QComboBox *columnPanel = panelList(info, 3, PanelListWidth);
    layCaptionUnderLists(column, {QStringLiteral("データの"), QStringLiteral("列目の値を、"), panelsTail},
                         {columnNo, columnPanel});

    addNote(info, QStringLiteral("Label7"),
            QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。"
                           "また、これら情報用数字は運賃の表示よりも優先されます。"),
            QRect(12, 140, 440, 40));

    // The check box itself is left out of its list; disabled with the rest, it could not be ticked
    // again.
    enableWhile(page, "ShowStopOrder", {stopOrderPanel, fromZero});
    enableWhile(page, "ShowSeiriNo", {seiriNoPanel});
    enableWhile(page, "ShowRouteNo", {routeNoPanel});
    enableWhile(page, "ShowDataColumn", {columnPanel, columnNo});
}

} // namespace

void buildDigitsPage(QGroupBox &frame, PageContext &page)
{
    buildColours(frame, page);
    buildInformationDigits(frame, page);
    // Last, since the rows name controls that both builders make.
    page.bind(Rows);
}

} // namespace options
