#include "fare/keypad.h"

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
    QString digits;
    for (int digit : chosen)
        if (digit >= 0 && digit <= 9)
            digits.append(QChar(u'0' + digit));
    return digits;
}

} // namespace fare
