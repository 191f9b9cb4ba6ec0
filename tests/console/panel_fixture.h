#pragma once
// The operation panel with the real board window and a settings model, on
// the offscreen platform, with route and sound files written by the test.

#include "app/board_view_adapter.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"
#include "fare/route_file.h"
#include "settings/settings_model.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "sound/sound_fixtures.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

namespace console::testing {

class PanelTest : public ::testing::Test {
protected:
    PanelTest()
    {
        model.setValue(QStringLiteral("FareDataFolder"), dir.path());
        panel.setQuitQuestion([this](QWidget *) {
            ++questions;
            return answer;
        });
        panel.Form_Load();
    }

    template <class W = QAbstractButton>
    W *ctl(const QString &name)
    {
        W *widget = panel.findChild<W *>(name);
        if (!widget)
            ADD_FAILURE() << "no control " << name.toStdString();
        return widget;
    }

    void click(const QString &name)
    {
        QAbstractButton *button = ctl(name);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    void keys(std::initializer_list<int> sequence)
    {
        for (int key : sequence)
            click(QStringLiteral("CommandButton1_%1").arg(key));
    }

    // Route `number` with `count` rows: row r is named "停留所r", ticket
    // number r, column c holds 1000 r + c.
    void writeRoute(int number, int count)
    {
        std::vector<fare::FareRow> rows;
        for (int r = 1; r <= count; ++r) {
            fare::FareRow row;
            row.Chimei = QStringLiteral("停留所%1").arg(r);
            row.SeiriNo = static_cast<qint16>(r);
            for (int c = 1; c <= fare::kFareColumns; ++c)
                row.Columns[std::size_t(c - 1)] = static_cast<qint16>(std::min(1000 * r + c, 32767));
            rows.push_back(row);
        }
        writeRoute(number, rows);
    }

    void writeRoute(int number, const std::vector<fare::FareRow> &rows)
    {
        QString error;
        ASSERT_TRUE(fare::writeRouteFile(path(QStringLiteral("%1.hy3").arg(number)), rows, &error))
            << error.toStdString();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A short sound file: frames at 48 kHz.
    QString writeSound(const QString &name, std::size_t frames = 480)
    {
        const QString file = path(name);
        soundtest::writeConstantWave(file, 1000, frames);
        return file;
    }

    // The keypad's reset with route and start position typed in.
    void resetByKeypad(const QString &route, const QString &start)
    {
        click(QStringLiteral("CommandButton1_10"));
        for (QChar digit : route)
            click(QStringLiteral("CommandButton1_%1").arg(digit.digitValue()));
        click(QStringLiteral("CommandButton1_11"));
        for (QChar digit : start)
            click(QStringLiteral("CommandButton1_%1").arg(digit.digitValue()));
        click(QStringLiteral("Command1_1"));
    }

    QVariant panelValue(int k) { return board.farePanel(k)->Value(); }
    int row() const { return panel.routeState().CurPos + 1; }

    // What the stop-name line shows for text, drawn by a line of its own
    // with the same settings.
    QImage nameStrip(const QString &text, qint16 tsugiwaMode = 0)
    {
        controls::ChimeiCtl_DX reference;
        reference.applyStored(board.stopNameLine()->properties());
        reference.setTsugiwaMode(tsugiwaMode);
        reference.SetChimei(text);
        return reference.strip();
    }

    sound::ChannelStatus channel(const char *name) const { return player.channelStatus(QLatin1String(name)); }

    QTemporaryDir dir;
    settings::SettingsModel model;
    // The panel's own player on SDL's dummy device, which takes frames at the
    // real rate, so a synchronous sound lasts as long as the sound.
    sound::SoundPlayer player{std::make_unique<sound::SdlAudioOutput>()};
    board::FareBoard board;
    app::BoardViewAdapter view{board};
    FrmCtl panel{model, view, player};
    int questions = 0;
    bool answer = false;
};

} // namespace console::testing
