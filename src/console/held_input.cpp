#include "console/held_input.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace console {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Input from the window system reaches a window first, and a widget only
// through it; a shortcut reaches its QShortcut. Events that a window passes on
// to its widgets, or that the program sends itself, are not the user's.
bool fromTheUser(QObject *receiver, QEvent *event)
{
    if (!isUserInput(event->type()))
        return false;
    return event->type() == QEvent::Shortcut || receiver->isWindowType()
           || (receiver->isWidgetType() && event->spontaneous());
}

// Delivers a held event when its turn comes. A pointer event's points are
// the device's own, shared with every event made for it since, so a mouse or
// wheel event is made anew from what it held at the moment it is delivered.
std::function<void(QObject *)> deliveryOf(QEvent *event)
{
    if (auto *m = dynamic_cast<QMouseEvent *>(event))
        return [type = m->type(), position = m->position(), scene = m->scenePosition(), global = m->globalPosition(),
                button = m->button(), buttons = m->buttons(), modifiers = m->modifiers(),
                device = m->pointingDevice()](QObject *receiver) {
            QMouseEvent again(type, position, scene, global, button, buttons, modifiers, device);
            QCoreApplication::sendEvent(receiver, &again);
        };
    if (auto *w = dynamic_cast<QWheelEvent *>(event))
        return [position = w->position(), global = w->globalPosition(), pixels = w->pixelDelta(),
                angle = w->angleDelta(), buttons = w->buttons(), modifiers = w->modifiers(), phase = w->phase(),
                inverted = w->inverted(), source = w->source(), device = w->pointingDevice()](QObject *receiver) {
            QWheelEvent again(position, global, pixels, angle, buttons, modifiers, phase, inverted, source, device);
            QCoreApplication::sendEvent(receiver, &again);
        };
    std::shared_ptr<QEvent> copy(event->clone());
    return [copy](QObject *receiver) { QCoreApplication::sendEvent(receiver, copy.get()); };
}

} // namespace

HeldInput::HeldInput(Interrupt interrupt)
    : interrupt_(std::move(interrupt))
{
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Queued calls run in the order posted, between the other posted events.
    for (Held &held : held_)
        if (held.receiver)
            QMetaObject::invokeMethod(
                held.receiver, [receiver = held.receiver, deliver = std::move(held.deliver)] {
                    if (receiver)
                        deliver(receiver);
                },
                Qt::QueuedConnection);
}

bool HeldInput::eventFilter(QObject *receiver, QEvent *event)
{
    if (!fromTheUser(receiver, event))
        return false;
    const Verdict verdict = interrupt_ ? interrupt_(receiver, event) : Verdict::Hold;
    interrupted_ = interrupted_ || verdict != Verdict::Hold;
    if (verdict == Verdict::EndWait)
        return true;
    held_.push_back({receiver, deliveryOf(event)});
    return true;
}

} // namespace console
