// Page 3: the stop-name line's colours and fonts, and its 「次は」 prefix.
#include "options/options_pages.h"
#include "options/page_controls.h"

#include "settings/settings_model.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

namespace options {

namespace {

// Control names and the settings they edit. The English controls have no rows, since buildEnglish
// connects them to the model itself; adding rows would give them a second path.
const binding::Row Rows[] = {
    {"Command9_0", "ChimeiBackColor"}, {"Command9_1", "ChimeiForeColor"}, {"Combo3", "ChimeiFontMode"},
    {"Check4", "ChimeiFontBold"},      {"Combo6", "TsugiwaMode"},         {"Command9_2", "TsugiwaColor"},
    {"Combo5", "TsugiwaFontMode"},     {"Check5", "TsugiwaBold"},
};

const QString BoldCaption = QStringLiteral("太字（表示の不具合はサポート対象外）");

// Fills the upper box. Label8 and Command9 are numbered across both boxes: 0 and 1 are used here
// and 2 in buildPrefix, so a further colour button needs index 3 and a row of its own.
void buildName(QGroupBox &frame)
{
    QGroupBox *name = addFrame(&frame, QStringLiteral("Frame11"), QStringLiteral("停名部分の設定"), QRect(8, 18, 516, 128));
    addLabel(name, indexed("Label8", 0), QStringLiteral("背景色："), QRect(12, 24, 130, 16));
    addColourButton(name, indexed("Command9", 0), QRect(146, 22, 56, 21));
    addLabel(name, indexed("Label8", 1), QStringLiteral("文字色："), QRect(12, 48, 130, 16));
    addColourButton(name, indexed("Command9", 1), QRect(146, 46, 56, 21));
    addLabel(name, QStringLiteral("Label9"), QStringLiteral("フォントオプション："), QRect(12, 74, 130, 16));
    addList(name, QStringLiteral("Combo3"),
            {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"), QStringLiteral("漢字はゴシック、それ以外は明朝"),
             QStringLiteral("漢字は明朝、それ以外はゴシック"), QStringLiteral("英数字はゴシック、それ以外は明朝")},
            QRect(146, 71, 260, 22));
    addCheck(name, QStringLiteral("Check4"), BoldCaption, QRect(146, 98, 300, 20));
}

// The three boxes are stacked by fixed numbers: this one runs from 154 to 286 and the English one
// starts at 288, so making it taller means moving the next.
void buildPrefix(QGroupBox &frame)
{
    QGroupBox *prefix = addFrame(&frame, QStringLiteral("Frame12"),
                                 QStringLiteral("「次は」の表示設定(データの最初は「次は」は表示されません)"),
                                 QRect(8, 154, 516, 132));
    addLabel(prefix, QStringLiteral("Label17"), QStringLiteral("「次は」表示オプション："), QRect(12, 26, 140, 16));
    addList(prefix, QStringLiteral("Combo6"),
            {QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
             QStringLiteral("「次は」を表示（同じ大きさ）")},
            QRect(156, 23, 250, 22));
    addLabel(prefix, indexed("Label8", 2), QStringLiteral("「次は」の文字色："), QRect(12, 52, 140, 16));
    addColourButton(prefix, indexed("Command9", 2), QRect(156, 50, 56, 21));
    addLabel(prefix, QStringLiteral("Label16"), QStringLiteral("フォントオプション："), QRect(12, 78, 140, 16));
    addList(prefix, QStringLiteral("Combo5"),
            {QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"), QStringLiteral("すべて明朝体"),
             QStringLiteral("「は」だけゴシック体")},
            QRect(156, 75, 250, 22));
    addCheck(prefix, QStringLiteral("Check5"), BoldCaption, QRect(156, 102, 300, 20));
}

// The English names are not in the settings file: the controls edit the
// model's options for them directly, and follow the model when it changes.
void buildEnglish(QGroupBox &frame, settings::SettingsModel &model)
{
    QGroupBox *english = addFrame(&frame, QStringLiteral("FrameEnglish"),
                                  QStringLiteral("英語の停名（路線に英語名があるとき）"), QRect(8, 288, 430, 42));
    QCheckBox *shown = addCheck(english, QStringLiteral("CheckEnglish"), QStringLiteral("英語表示"), QRect(10, 17, 84, 20));
    addLabel(english, QStringLiteral("LabelEnglishSeconds"), QStringLiteral("切り替え："), QRect(96, 19, 58, 16));
    auto *seconds = new QSpinBox(english);
    seconds->setObjectName(QStringLiteral("SpinEnglishSeconds"));
    seconds->setGeometry(154, 16, 46, 22);
    // Set before the signals are connected and before the first show(), because a spin box clamps
    // its value to its range: a value above Qt's default maximum of 99 would otherwise be cut.
    seconds->setRange(settings::EnglishNamesOptions::kMinSwitchSeconds,
                      settings::EnglishNamesOptions::kMaxSwitchSeconds);
    addLabel(english, QStringLiteral("LabelEnglishSecondsUnit"), QStringLiteral("秒"), QRect(203, 19, 16, 16));
    addLabel(english, QStringLiteral("LabelEnglishPrefix"), QStringLiteral("前置き："), QRect(226, 19, 50, 16));
    QLineEdit *prefix = addTextBox(english, QStringLiteral("TextEnglishPrefix"), QRect(276, 16, 146, 22));
    prefix->setMaxLength(settings::EnglishNamesOptions::kMaxPrefixLength);

    // Copies the model's options into the three controls. It serves both for the first fill and
    // for later changes of the model.
    const auto show = [&model, shown, seconds, prefix] {
        const settings::EnglishNamesOptions &o = model.englishNames();
        // Without the blockers, setChecked would emit toggled and run edit, which would write the
        // old seconds and prefix, not yet refreshed, back over the new options in the model.
        const QSignalBlocker b1(shown), b2(seconds), b3(prefix);
        shown->setChecked(o.enabled);
        seconds->setValue(o.switchSeconds);
        // setText moves the cursor to the end. When the user's own typing comes back through
        // changed, the texts are equal and the cursor stays where it was.
        if (prefix->text() != o.prefix)
            prefix->setText(o.prefix);
        // Switching English off greys these two out but keeps their contents, and edit goes on
        // storing them, so they are still there when it is switched on again.
        seconds->setEnabled(o.enabled);
        prefix->setEnabled(o.enabled);
    };
    // Sends all three values as one set whichever control changed, so the controls must already
    // agree with the model; show() sees to that. The model is held by reference and must outlive
    // these connections.
    const auto edit = [&model, shown, seconds, prefix] {
        model.setEnglishNames({shown->isChecked(), seconds->value(), prefix->text()});
    };
    // The group box is the context object of the connections, so they end with it, and with it go
    // the child controls the lambdas point to.
    QObject::connect(shown, &QCheckBox::toggled, english, edit);
    QObject::connect(seconds, &QSpinBox::valueChanged, english, edit);
    // textEdited reports what the user types and not setText, unlike textChanged.
    QObject::connect(prefix, &QLineEdit::textEdited, english, edit);
    // Changes of other settings are skipped, so they don't refresh these controls.
    QObject::connect(&model, &settings::SettingsModel::changed, english, [show](const QString &name) {
        if (name == QLatin1String("EnglishNames"))
            show();
    });
    // The controls hold Qt's defaults until this first fill.
    show();
}

} // namespace

void buildStopNamePage(QGroupBox &frame, PageContext &page)
{
    buildName(frame);
    buildPrefix(frame);
    buildEnglish(frame, page.model);
    page.bind(Rows);
}

} // namespace options
