#pragma once
// A small tmpfs mounted in a temporary folder, to be filled up so that
// writers meet a full disk (ENOSPC) on a real file system. Mounting needs
// root (or CAP_SYS_ADMIN); available() says why not otherwise, and the
// caller skips.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

class FullDisk {
public:
    explicit FullDisk(const char *size = "size=64k")
    {
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, size) == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a tmpfs here (%1); needs root").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~FullDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool available() const { return mounted_; }
    QString whyNot() const { return why_; }
    QString filePath(const QString &name) const { return QDir(dir_.path()).filePath(name); }
    QString path() const { return dir_.path(); }

    // Takes every free block, so the next write of any size fails.
    void fill() const
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        filler.write(QByteArray(1, 'x'));
    }
    // The names in the folder other than the filler.
    QStringList entries() const
    {
        QStringList names = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};
