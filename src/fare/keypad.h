#pragma once
// The keypad of the route entry: digit keys append to the route digits or
// to the start position, "系統" and "区間" switch between them and empty the
// one they switch to. There is no delete key.

#include <QString>

namespace fare {

inline constexpr int kKeyRoute = 10;  // "系統"
inline constexpr int kKeyStop = 11;   // "区間"
inline constexpr int kMaxRouteDigits = 5;
inline constexpr int kMaxStopDigits = 3;

class Keypad {
public:
    // -1: digits go to the route; 0: to the start position (as at start).
    static constexpr qint16 TargetRoute = -1;
    static constexpr qint16 TargetStop = 0;

    // Key 0..9 is a digit, kKeyRoute and kKeyStop switch. A digit beyond the
    // limit of its display, or any other key, changes nothing.
    void press(int key);

    qint16 KeypadTarget() const { return target_; }
    const QString &routeText() const { return route_; }
    const QString &stopText() const { return stop_; }

private:
    qint16 target_ = TargetStop;
    QString route_;
    QString stop_;
};

// The digits of a row of digit wheels joined, most significant first. Once
// any wheel of the row is chosen, a wheel with nothing chosen (-1) counts as
// the 0 it shows; a row with none chosen gives no digits.
QString joinedDigits(std::initializer_list<int> chosen);

} // namespace fare
