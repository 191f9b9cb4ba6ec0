#include "board/fare_board.h"

#include "board/board_layout.h"
#include "board/panel_picture.h"
#include "board/seiriken_failure_box.h"
#include "board/seiriken_numbering.h"
#include "board/window_shape.h"
#include "board/clock_reading.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"
#include "helperlib/colorref.h"
#include "helperlib/control_names.h"
#include "helperlib/japanese_fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <new>

namespace board {

namespace {

constexpr quint32 LabelTextColor = 0xFFFFFF;
constexpr quint32 StopNameBackColor = 0x404040;
constexpr quint32 StopNameForeColor = 0x80C0FF;

QFont labelFont(double pointSize)
{
    QFont font = helperlib::japaneseFont(helperlib::JapaneseFace::PGothic);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

// "１" .. "１０": the text each row's labels carry until they are numbered.
QString fullWidthNumber(int n)
{
    QString text = QString::number(n);
    for (QChar &ch : text)
        ch = QChar(ch.unicode() - u'0' + u'０');
    return text;
}

QLabel *makeLabel(QWidget *parent, int k, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(helperlib::indexed("lblSeiriNum", k));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, helperlib::fromColorRef(LabelTextColor));
    label->setPalette(palette);
    label->hide();
    return label;
}

// Keeps the operation panel disabled for as long as it lives, so the panels
// cannot change under the dialog and the panel is back whatever happens.
class OperationPanelLock {
public:
    explicit OperationPanelLock(QWidget *panel) : panel_(panel)
    {
        if (panel_)
            panel_->setEnabled(false);
    }
    ~OperationPanelLock()
    {
        if (panel_)
            panel_->setEnabled(true);
    }
    OperationPanelLock(const OperationPanelLock &) = delete;
    OperationPanelLock &operator=(const OperationPanelLock &) = delete;

private:
    QPointer<QWidget> panel_;
};

} // namespace

FareBoard::FareBoard(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      settingsDialog_([](controls::M_Degit &panel) { return panel.ShowSetDlg(); }),
      timeSource_([] { return QTime::currentTime(); })
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(layout::boardSize());
    builtInPicture_ = std::async(std::launch::async, builtInPanelPicture);
    // Nothing overlaps anything else, so the order is only Qt's: for every
    // panel that repaints, Qt looks through the children made after it for
    // one that covers it, and the fare panels, made last, have the fewest.
    createLabels();
    createStopNameLine();
    createClock();
    createFarePanels();
}

FareBoard::~FareBoard() = default;

void FareBoard::createFarePanels()
{
    for (int k = 0; k <= layout::PanelCount; ++k) {
        auto *panel = new controls::M_Degit(this);
        panel->setObjectName(helperlib::indexed("Degit", k));
        if (k == 0) {
            panel->setGeometry(twips::toPixels(layout::SparePanelTwips));
            panel->hide();
        } else {
            panel->setDegitStyle(1);
            panel->setGeometry(layout::panelRect(k));
        }
        connect(panel, &controls::M_Degit::DblClick, this, [this, k] { Degit_DblClick(k); });
        degit_[std::size_t(k)] = panel;
    }
}

void FareBoard::createLabels()
{
    for (int k = 1; k <= layout::PanelCount; ++k) {
        QLabel *label = makeLabel(this, k, layout::labelRect(k));
        label->setFont(labelFont(12));
        label->setText(fullWidthNumber(layout::panelColumn(k)));
        lblSeiriNum_[std::size_t(k)] = label;
    }
    QLabel *spare = makeLabel(this, 0, twips::toPixels(layout::SpareLabelTwips));
    spare->setFont(labelFont(12.75));
    lblSeiriNum_[0] = spare;
}

void FareBoard::createStopNameLine()
{
    chimeiCtl_ = new controls::ChimeiCtl_DX(this);
    chimeiCtl_->setObjectName(QStringLiteral("ChimeiCtl"));
    chimeiCtl_->setGeometry(twips::toPixels(layout::ChimeiTwips));
    chimeiCtl_->setBackColor(StopNameBackColor);
    chimeiCtl_->setForeColor(StopNameForeColor);
}

void FareBoard::createClock()
{
    for (int i = 0; i < 2; ++i) {
        auto *panel = new controls::M_Degit(this);
        panel->setObjectName(helperlib::indexed("TimeDegit", i));
        panel->setKeta(2);
        panel->setGeometry(twips::toPixels(layout::TimeDegitTwips[std::size_t(i)]));
        panel->hide();
        timeDegit_[std::size_t(i)] = panel;
    }
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, &FareBoard::Timer1_Timer);
}

controls::M_Degit *FareBoard::farePanel(int k) const
{
    return k >= 0 && k <= layout::PanelCount ? degit_[std::size_t(k)] : nullptr;
}

QLabel *FareBoard::seiriNumLabel(int k) const
{
    return k >= 0 && k <= layout::PanelCount ? lblSeiriNum_[std::size_t(k)] : nullptr;
}

controls::M_Degit *FareBoard::timePanel(int i) const
{
    return i == 0 || i == 1 ? timeDegit_[std::size_t(i)] : nullptr;
}

void FareBoard::takeBuiltInPicture() const
{
    if (!builtInPicture_.valid())
        return;
    picture_ = builtInPicture_.get();
    imgRes_.fill(picture_);
}

QImage FareBoard::Picture() const
{
    takeBuiltInPicture();
    return picture_;
}

void FareBoard::setPicture(const QImage &New_Picture)
{
    takeBuiltInPicture();
    picture_ = New_Picture;
    update();
}

QImage FareBoard::imgRes(int i) const
{
    takeBuiltInPicture();
    return i >= 0 && i < int(imgRes_.size()) ? imgRes_[std::size_t(i)] : QImage();
}

void FareBoard::setImgRes(int i, const QImage &picture)
{
    takeBuiltInPicture();
    if (i >= 0 && i < int(imgRes_.size()))
        imgRes_[std::size_t(i)] = picture;
}

void FareBoard::SeirikenNumSet(qint16 style, qint16 zeroPad)
{
    try {
        writeSeiriNumTexts(style, zeroPad);
    } catch (const std::bad_alloc &) {
        std::unique_ptr<QMessageBox> box(createSeirikenFailureBox(this, 7, QStringLiteral("メモリが不足しています。")));
        box->exec();
    } catch (const std::exception &e) {
        std::unique_ptr<QMessageBox> box(createSeirikenFailureBox(this, 51, QString::fromLocal8Bit(e.what())));
        box->exec();
    }
}

void FareBoard::writeSeiriNumTexts(qint16 style, qint16 zeroPad)
{
    // Label 1 keeps the labels' own face whatever text it gets.
    lblSeiriNum_[1]->setFont(lblSeiriNum_[2]->font());
    SeiriLabelTexts texts;
    for (int k = 1; k <= SeiriLabelCount; ++k)
        texts[std::size_t(k - 1)] = lblSeiriNum_[std::size_t(k)]->text();
    board::SeirikenNumSet(style, zeroPad, texts);
    for (int k = 1; k <= SeiriLabelCount; ++k)
        if (lblSeiriNum_[std::size_t(k)]->text() != texts[std::size_t(k - 1)])
            lblSeiriNum_[std::size_t(k)]->setText(texts[std::size_t(k - 1)]);
}

// The colour comes again with each settings load and backlight change, and a
// new palette for 70 labels is a good part of a start.
void FareBoard::setSeiriNumColor(quint32 colour)
{
    if (seiriNumColour_ == colour)
        return;
    seiriNumColour_ = colour;
    for (int k = 1; k <= layout::PanelCount; ++k) {
        QLabel *label = lblSeiriNum_[std::size_t(k)];
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, helperlib::fromColorRef(colour));
        label->setPalette(palette);
    }
}

void FareBoard::ZeroFarePanels()
{
    for (int k = 1; k <= layout::PanelCount; ++k)
        degit_[std::size_t(k)]->setValue(QVariant(qint16(0)));
}

void FareBoard::ApplyShape()
{
    setMask(roundRectRegion(rect().size(), 3, 3));
}

void FareBoard::DeleteRgn()
{
    clearMask();
}

void FareBoard::ClearStopName()
{
    chimeiCtl_->SetChimei(QString());
}

void FareBoard::setSettingsDialog(SettingsDialog dialog)
{
    settingsDialog_ = std::move(dialog);
}

void FareBoard::setTimeSource(TimeSource source)
{
    timeSource_ = std::move(source);
}

void FareBoard::Timer1_Timer()
{
    const auto reading = clockReading(timeSource_());
    if (!reading)
        return;
    timeDegit_[0]->setValue(reading->hours);
    timeDegit_[1]->setValue(reading->minutes);
}

void FareBoard::Degit_DblClick(int index)
{
    controls::M_Degit *panel = farePanel(index);
    if (!panel || !panel->UserSet())
        return;
    const OperationPanelLock lock(operationPanel_);
    const int result = settingsDialog_(*panel);
    Q_EMIT digitFormatChosen(index);
    if (result == 1)
        copyFormatToAllPanels(*panel);
}

// Each panel keeps its value and shows it again in the new format.
void FareBoard::copyFormatToAllPanels(const controls::M_Degit &source)
{
    const qint16 zeroMode = source.ZeroMode();
    const qint16 shift = source.Shift();
    const qint16 fillZero = source.FillZero();
    for (int j = 1; j <= layout::PanelCount; ++j) {
        controls::M_Degit *panel = degit_[std::size_t(j)];
        const QVariant value = panel->Value();
        panel->setShift(shift);
        panel->setFillZero(fillZero);
        panel->setZeroMode(zeroMode);
        panel->setValue(value);
    }
}

// The panels and the stop-name line paint themselves opaque, so what is left
// of the board to paint is a region of many rectangles. Drawn into that
// region at once, the picture goes through the rasteriser's spans, which Qt
// shares out to a pool of threads it starts for it; drawn rectangle by
// rectangle, each is a plain copy.
void FareBoard::paintEvent(QPaintEvent *event)
{
    takeBuiltInPicture();
    QPainter p(this);
    for (const QRect &area : event->region()) {
        p.setClipRect(area);
        if (!picture_.rect().contains(area))
            p.fillRect(area, Qt::black);
        p.drawImage(area.topLeft(), picture_, area);
    }
}

// Only the picture itself is a handle: a press that reached us from a panel,
// a visible label or the stop-name line does not move the window. The move
// starts once the pointer has gone past the drag threshold: a window manager
// asked to move the window after a click as short as a tap may miss the
// release and go on moving it with the pointer.
void FareBoard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()))
        return;
    pressedAt_ = event->globalPosition().toPoint();
}

void FareBoard::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pointer = event->globalPosition().toPoint();
    if (dragGrab_) {
        move(pointer - *dragGrab_);
        return;
    }
    if (!pressedAt_ || (pointer - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    const QPoint grab = *pressedAt_ - pos();
    pressedAt_.reset();
    if (QWindow *window = windowHandle(); window && window->startSystemMove())
        return;
    dragGrab_ = grab;
    move(pointer - grab);
}

void FareBoard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedAt_.reset();
    dragGrab_.reset();
}

} // namespace board
