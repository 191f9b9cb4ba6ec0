#pragma once
// Where the files of a feed come from: a folder, or a .zip archive as
// operators publish it (libzip; QtCore has no public zip reader). In an
// archive the files may sit at the top or in one folder inside it. Files are
// handed out as a stream of chunks, so a reader keeps only what it needs of
// them.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace gtfs {

// A feed file longer than this is refused: far above any published feed,
// and a hostile archive cannot make the import read for ever.
inline constexpr qint64 kMaxFeedFileBytes = 1024ll * 1024 * 1024;
// A .zip read from standard input is held in memory up to this size.
inline constexpr qint64 kMaxStandardInputBytes = 256ll * 1024 * 1024;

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

    // Returns false to stop reading the file.
    using ChunkSink = std::function<bool(QByteArrayView)>;
    // Hands the bytes of a feed file such as "stops.txt" to sink in chunks;
    // false when the feed has no such file. Throws ImportError when the file
    // exists but cannot be read, is no regular file (a FIFO, a device) or is
    // longer than kMaxFeedFileBytes.
    bool read(const QString &fileName, const ChunkSink &sink) const;

    const QString &path() const { return path_; }

    // Warnings met while reading the feed's tables, each once, in the order
    // met. Reading a table does not change the feed, hence const.
    void addNote(const QString &note) const;
    const QStringList &notes() const { return notes_; }

private:
    struct Archive;
    FeedSource() = default;
    bool readFolderFile(const QString &fileName, const ChunkSink &sink) const;
    bool readArchiveFile(const QString &fileName, const ChunkSink &sink) const;

    QString path_;
    std::unique_ptr<Archive> archive_;  // null for a folder
    std::optional<QHash<QString, QByteArray>> files_;  // set for a feed in memory
    mutable QStringList notes_;
};

} // namespace gtfs
