// The captioned floor of the startup benchmark: a Qt widgets program with no
// logic that shows mirune's windows at their first paint as plain Qt widgets
// with the same captions in the same fonts, at the same places
// (first_paint_captions.tsv, written by caption_inventory.cpp). It pays what
// any program showing those texts pays (font matching, glyphs, layout) and
// nothing of mirune's own work. Started and ended like the bare window.
#include "app/first_paint_exit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString unescaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        out += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : next;
    }
    return out;
}

QWidget *captionWidget(const QString &kind, const QString &text, QWidget *window)
{
    if (kind == QLatin1String("label"))
        return new QLabel(text, window);
    if (kind == QLatin1String("check"))
        return new QCheckBox(text, window);
    if (kind == QLatin1String("radio"))
        return new QRadioButton(text, window);
    if (kind == QLatin1String("button"))
        return new QPushButton(text, window);
    if (kind == QLatin1String("group"))
        return new QGroupBox(text, window);
    if (kind == QLatin1String("combo")) {
        auto *combo = new QComboBox(window);
        combo->addItem(text);
        return combo;
    }
    if (kind == QLatin1String("edit"))
        return new QLineEdit(text, window);
    return nullptr;
}

struct Windows {
    std::vector<std::unique_ptr<QWidget>> windows;
    QWidget *board = nullptr;
};

// Each line: kind, window, x, y, width, height, then for a window whether it
// is the board and its title, for a caption its font family, pixel size,
// weight and text.
void addLine(Windows &out, const QStringList &f)
{
    if (f.size() < 8)
        return;
    const int index = f[1].toInt();
    const QRect place(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt());
    if (f[0] == QLatin1String("window")) {
        auto window = std::make_unique<QWidget>();
        window->setGeometry(place);
        window->setWindowTitle(unescaped(f[7]));
        if (f[6] == QLatin1String("1"))
            out.board = window.get();
        out.windows.push_back(std::move(window));
        return;
    }
    if (f.size() < 10 || index < 0 || index >= int(out.windows.size()))
        return;
    QWidget *widget = captionWidget(f[0], unescaped(f[9]), out.windows[size_t(index)].get());
    if (!widget)
        return;
    QFont font(f[6]);
    font.setPixelSize(f[7].toInt());
    font.setWeight(QFont::Weight(f[8].toInt()));
    widget->setFont(font);
    widget->setGeometry(place);
}

Windows readWindows()
{
    Windows out;
    QFile file(QStringLiteral(":/first_paint_captions.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            addLine(out, QString::fromUtf8(line).split(QLatin1Char('\t')));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Windows windows = readWindows();
    if (!windows.board) {
        std::fprintf(stderr, "board_captioned_windows: no board window in the captions\n");
        return 1;
    }
    if (qEnvironmentVariableIntValue("MIRUNE_EXIT_AFTER_SHOW") == 1)
        app::quitAfterFirstPaint(*windows.board);
    for (const auto &window : windows.windows)
        window->show();
    return application.exec();
}
