#pragma once
// Where the announcement player attaches to the operation panel. The panel
// owns the tape group's widgets (grpM_Tape with cmdTapeBack, cmdTapeNext,
// cmdTapeStop, cmdTapeSet) and calls these at the points of its own work;
// until an announcement player is attached, the group stays disabled.

#include <QString>

class QGroupBox;
class QPushButton;

namespace console {

// The tape group as the panel builds it.
struct TapeWidgets {
    QGroupBox &grpM_Tape;
    QPushButton &cmdTapeBack;
    QPushButton &cmdTapeNext;
    QPushButton &cmdTapeStop;
    QPushButton &cmdTapeSet;
};

class TapeHooks {
public:
    virtual ~TapeHooks() = default;

    // At the panel's load: set the group's caption and enabled state. The
    // hooks own the group's state from then on.
    virtual void InitTape(const TapeWidgets &widgets) = 0;
    // Whether voice announcements are available.
    virtual bool TapeAvailable() const = 0;
    // The display-clear switch went on or off: the group is disabled while
    // the display is cleared and enabled again only when the tape is
    // available.
    virtual void DisplayCleared(bool cleared) = 0;
    // At every reset, before the route file is read; folder ends in a
    // separator unless empty, route is the route number without leading zeros.
    virtual void LoadTapeData(const QString &folder, int route) = 0;
    // At the end of the program.
    virtual void ReleaseTape() = 0;
};

// No announcement player: the group says "音合使用不可" and stays disabled.
class NoTape : public TapeHooks {
public:
    void InitTape(const TapeWidgets &widgets) override;
    bool TapeAvailable() const override { return false; }
    void DisplayCleared(bool) override {}
    void LoadTapeData(const QString &, int) override {}
    void ReleaseTape() override {}
};

} // namespace console
