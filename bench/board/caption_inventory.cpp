// Writes down what the first paint of a Qt program shows as text: each shown
// window's place and size, and each visible label, button, check box, group
// box title, combo box and line edit in it, with its place, its font and its
// text. Preloaded into mirune, it records the captions that the captioned
// floor of the startup benchmark (captioned_windows.cpp) draws again:
//   MIRUNE_CAPTION_INVENTORY=out.tsv xvfb-run -a env
//       LD_PRELOAD=build/bench/board/libboard_caption_inventory.so build/bin/mirune
// The program ends once the file is written.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

struct Caption {
    const char *kind = nullptr;
    QString text;
};

Caption captionOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return {"label", label->text()};
    if (qobject_cast<const QCheckBox *>(widget))
        return {"check", static_cast<const QAbstractButton *>(widget)->text()};
    if (qobject_cast<const QRadioButton *>(widget))
        return {"radio", static_cast<const QAbstractButton *>(widget)->text()};
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return {"button", button->text()};
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return {"group", group->title()};
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return {"combo", combo->currentText()};
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return {"edit", edit->text()};
    return {};
}

// Tabs and line breaks are written as \t and \n, backslashes as \\.
QString escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

void writeWindow(QTextStream &out, int index, const QWidget *window)
{
    const QRect frame = window->geometry();
    out << "window\t" << index << '\t' << frame.x() << '\t' << frame.y() << '\t' << frame.width() << '\t'
        << frame.height() << '\t' << (window->metaObject()->className() == QByteArray("board::FareBoard") ? 1 : 0)
        << '\t' << escaped(window->windowTitle()) << '\n';
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        const Caption caption = captionOf(child);
        if (!caption.kind || caption.text.isEmpty() || !child->isVisibleTo(window))
            continue;
        const QRect place(child->mapTo(window, QPoint(0, 0)), child->size());
        // The family and size as matched; the weight as asked, since a face
        // without a bold style is emboldened and reports its own weight.
        const QFontInfo font(child->font());
        out << caption.kind << '\t' << index << '\t' << place.x() << '\t' << place.y() << '\t' << place.width()
            << '\t' << place.height() << '\t' << font.family() << '\t' << font.pixelSize() << '\t'
            << child->font().weight() << '\t' << escaped(caption.text) << '\n';
    }
}

void writeInventory()
{
    QFile file(qEnvironmentVariable("MIRUNE_CAPTION_INVENTORY", QStringLiteral("captions.tsv")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "caption inventory: cannot write %s\n", qPrintable(file.fileName()));
        _exit(1);
    }
    QTextStream out(&file);
    int index = 0;
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            writeWindow(out, index++, window);
    out.flush();
    file.close();
    // The program under study would go on running; its shutdown is of no
    // interest here.
    _exit(0);
}

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()) {
            seen_ = true;
            // The windows shown together are all in place once the paint
            // that came first has finished.
            QTimer::singleShot(0, qApp, writeInventory);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

void watchFirstPaint()
{
    qApp->installEventFilter(new FirstPaint(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
