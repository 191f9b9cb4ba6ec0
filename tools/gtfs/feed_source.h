#pragma once
// Where the files of a feed come from: a folder, or a .zip archive as
// operators publish it (libzip; QtCore has no public zip reader). In an
// archive the files may sit at the top or in one folder inside it.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace gtfs {

class FeedSource {
public:
    // Opens a folder or a .zip file; throws ImportError when path is
    // neither, or the archive cannot be read.
    static FeedSource open(const QString &path);
    // A feed already in memory, by file name ("stops.txt"); path is only
    // what messages call it. The fuzzers drive the import this way.
    static FeedSource fromFiles(const QString &path, QHash<QString, QByteArray> files);
    // A .zip archive already read (from standard input, say); throws
    // ImportError when it is no readable archive.
    static FeedSource fromArchive(const QString &path, const QByteArray &bytes);

    FeedSource(FeedSource &&) noexcept;
    FeedSource &operator=(FeedSource &&) noexcept;
    ~FeedSource();

    // The bytes of a feed file such as "stops.txt", or nothing when the feed
    // has no such file. Throws ImportError when the file exists but cannot
    // be read.
    std::optional<QByteArray> read(const QString &fileName) const;

    const QString &path() const { return path_; }

    // Warnings met while reading the feed's tables, each once, in the order
    // met. Reading a table does not change the feed, hence const.
    void addNotes(const QStringList &notes) const;
    const QStringList &notes() const { return notes_; }

private:
    struct Archive;
    FeedSource() = default;

    QString path_;
    std::unique_ptr<Archive> archive_;  // null for a folder
    std::optional<QHash<QString, QByteArray>> files_;  // set for a feed in memory
    mutable QStringList notes_;
};

} // namespace gtfs
