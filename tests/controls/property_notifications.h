/*
 * Puts one signal spy on each notifying property of the object's most derived class, starting at
 * propertyOffset() to skip the inherited ones.
 */
#pragma once
// Watches every notifying property a widget class declares itself and tells
// which of them notified since the last clear.
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class PropertyNotifications {
public:
    explicit PropertyNotifications(QObject &object)
    {
        const QMetaObject *meta = object.metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                spies_.emplace_back(QString::fromLatin1(property.name()),
                                    std::make_unique<QSignalSpy>(&object, property.notifySignal()));
        }
    }

    int watched() const { return int(spies_.size()); }

    // A name appears once per notification, so repeats are visible, but the order follows the
    // declarations and not the time of the signals.
    QStringList notified() const
    {
        QStringList names;
        for (const auto &[name, spy] : spies_)
            for (int n = 0; n < spy->count(); ++n)
                names << name;
        return names;
    }

    // Empties the records while the spies stay connected.
    void clear()
    {
        for (auto &entry : spies_)
            entry.second->clear();
    }

private:
    // Each spy lives on the heap and keeps its address while the vector grows.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies_;
};
