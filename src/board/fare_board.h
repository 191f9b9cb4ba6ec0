#pragma once
// Form1, the board window: the borderless picture of a fare board with its 70
// fare panels, the ticket-number labels above them, the stop-name line and two
// clock panels. It owns the window's shape, dragging, the clock tick and the
// double-click that gives all fare panels one digit format. What the panels
// show is written by the other windows through the accessors below.

#include <QImage>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <array>
#include <functional>
#include <future>
#include <optional>

class QLabel;
class QTimer;

namespace controls {
class ChimeiCtl_DX;
class M_Degit;
}

namespace board {

class FareBoard : public QWidget {
    Q_OBJECT
public:
    // Opens the digit settings dialog for a panel and returns its result
    // (1 = confirmed); the panel's ShowSetDlg unless a test puts in its own.
    using SettingsDialog = std::function<int(controls::M_Degit &)>;
    using TimeSource = std::function<QTime()>;

    explicit FareBoard(QWidget *parent = nullptr);
    ~FareBoard() override;

    // Degit(k): 1..70 are the fare panels, 0 the hidden spare. Null outside 0..70.
    controls::M_Degit *farePanel(int k) const;
    // lblSeiriNum(k): 1..70 sit above the fare panels, 0 is the hidden spare.
    QLabel *seiriNumLabel(int k) const;
    // TimeDegit(0) hours, TimeDegit(1) minutes. Null outside 0..1.
    controls::M_Degit *timePanel(int i) const;
    QTimer *clockTimer() const { return timer1_; }
    // ChimeiCtl, the stop-name line.
    controls::ChimeiCtl_DX *stopNameLine() const { return chimeiCtl_; }

    QImage Picture() const;
    void setPicture(const QImage &New_Picture);
    // imgRes(0..2): the built-in picture of backlight OFF, ON1 and ON2. All
    // three start as the drawn board picture. A null image outside 0..2.
    QImage imgRes(int i) const;
    void setImgRes(int i, const QImage &picture);

    // Numbers labels 1..70 in style (0..11), with leading zeros when zeroPad
    // is not 0; any other style leaves the texts as they are. A failure while
    // writing stops it with the routine's error box.
    void SeirikenNumSet(qint16 style, qint16 zeroPad);
    // The text colour of labels 1..70 (COLORREF).
    void setSeiriNumColor(quint32 colour);

    // Every fare panel 1..70, in order, to the integer 0.
    void ZeroFarePanels();
    // Cuts the corners: a round rectangle over the client area, 3 x 3 ellipses.
    void ApplyShape();
    // Lets go of the shape; the window is a plain rectangle again.
    void DeleteRgn();
    // The stop-name line shows no name.
    void ClearStopName();

    // The window disabled while the digit settings dialog is open.
    void setOperationPanel(QWidget *panel) { operationPanel_ = panel; }
    void setSettingsDialog(SettingsDialog dialog);
    void setTimeSource(TimeSource source);

Q_SIGNALS:
    // The digit settings dialog of panel index has stored what it returned,
    // confirmed or not; it does so without the panel's notifications.
    void digitFormatChosen(int index);

public Q_SLOTS:
    void Timer1_Timer();
    void Degit_DblClick(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void createFarePanels();
    void createLabels();
    void createClock();
    void createStopNameLine();
    void copyFormatToAllPanels(const controls::M_Degit &source);

    void writeSeiriNumTexts(qint16 style, qint16 zeroPad);

    // Gives the pictures that wait for it the built-in picture, once drawn.
    void takeBuiltInPicture() const;

    // The built-in picture is drawn on a thread of its own while the windows
    // are made (the fonts of its captions are a good part of a start); the
    // first use of the board's pictures waits for it.
    mutable std::future<QImage> builtInPicture_;
    mutable QImage picture_;
    mutable std::array<QImage, 3> imgRes_;
    std::array<controls::M_Degit *, 71> degit_{};
    std::array<QLabel *, 71> lblSeiriNum_{};
    std::optional<quint32> seiriNumColour_;  // the labels' text colour, once set
    std::array<controls::M_Degit *, 2> timeDegit_{};
    controls::ChimeiCtl_DX *chimeiCtl_ = nullptr;
    QTimer *timer1_ = nullptr;
    QPointer<QWidget> operationPanel_;
    SettingsDialog settingsDialog_;
    TimeSource timeSource_;
    // Where the left button went down on the picture, until a move starts.
    std::optional<QPoint> pressedAt_;
    // Where the mouse grabbed the window, while it is moved by our own code.
    std::optional<QPoint> dragGrab_;
};

} // namespace board
