#pragma once
// The one failure of an import: a message for standard error that names the
// feed file, the line and the value at fault. The import stops at the first
// one and writes nothing.

#include <QString>

#include <stdexcept>

namespace gtfs {

class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace gtfs
