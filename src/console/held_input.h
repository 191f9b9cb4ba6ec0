#pragma once
// The user's input held back while the board waits for a sound: every key,
// mouse and shortcut event is kept as it arrives and delivered in its order
// once the wait is over, as if it had waited in the queue. Unlike input left
// in the queue, each event is seen on arrival, so a key such as Escape can
// end the wait.

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QEvent;

namespace console {

class HeldInput final : public QObject {
public:
    // What an arriving event does: waits its turn, or ends the wait and is
    // dropped (a key that only ends the wait) or waits its turn all the same
    // (a button that ends the wait and then does its own work).
    enum class Verdict { Hold, EndWait, EndWaitAndHold };
    using Interrupt = std::function<Verdict(QObject *receiver, QEvent *event)>;

    // Holds from now on, application-wide.
    explicit HeldInput(Interrupt interrupt);
    // Stops holding and posts what was held, in order.
    ~HeldInput() override;
    HeldInput(const HeldInput &) = delete;
    HeldInput &operator=(const HeldInput &) = delete;

    bool interrupted() const { return interrupted_; }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::function<void(QObject *)> deliver;
    };
    Interrupt interrupt_;
    std::vector<Held> held_;
    bool interrupted_ = false;
};

} // namespace console
