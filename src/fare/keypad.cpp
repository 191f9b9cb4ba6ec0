/*
 * Collects key presses into two digit strings, one of them the target at a time, and joins digit
 * wheels into text.
 */
#include "fare/keypad.h"

#include <algorithm>

namespace fare {

void Keypad::press(int key)
{
    if (key == kKeyRoute) {
        target_ = TargetRoute;
        route_.clear();
        return;
    }
    if (key == kKeyStop) {
        target_ = TargetStop;
        stop_.clear();
        return;
    }
    if (key < 0 || key > 9)
        return;
    QString &text = target_ == TargetRoute ? route_ : stop_;
    const int limit = target_ == TargetRoute ? kMaxRouteDigits : kMaxStopDigits;
    if (text.size() < limit)
        text.append(QChar(u'0' + key));
}

QString joinedDigits(std::initializer_list<int> chosen)
{
    const bool anyChosen = std::any_of(chosen.begin(), chosen.end(), [](int d) { return d >= 0 && d <= 9; });
    if (!anyChosen)
        return {};
    QString digits;
    // Zeros are kept wherever they stand: 1, -1, 5 gives "105" and -1, -1, 5 gives "005".
    for (int digit : chosen)
        digits.append(QChar(u'0' + (digit >= 0 && digit <= 9 ? digit : 0)));
    return digits;
}

} // namespace fare
