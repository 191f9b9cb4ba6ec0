/*
 * Streams the files of a feed to a sink from one of three places. A FeedSource holds files_ for a
 * feed in memory, archive_ for a .zip, or neither for a folder; open, fromFiles and fromArchive
 * set that state and read chooses by it. In each case false means that the file is absent, while a
 * sink that stops early still gives true. Folder and archive reads count the bytes as they arrive
 * and throw past the size limit. Notes gather beside this and do not affect reading.
 */
#include "gtfs/feed_source.h"

#include "gtfs/import_error.h"

#include "helperlib/file_error_text.h"
#include "helperlib/regular_file.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>

namespace gtfs {
namespace {

constexpr qint64 kChunkBytes = 1 << 16;

// libzip's own texts are English; the common faults are said here.
QString zipErrorText(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP: return QStringLiteral(".zip の形式ではありません");
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC: return QStringLiteral(".zip が壊れています");
    case ZIP_ER_MEMORY: return QStringLiteral("メモリーが足りません");
    case ZIP_ER_NOENT: return helperlib::osErrorText(ENOENT);
    case ZIP_ER_READ: return QStringLiteral("読み取りに失敗しました");
    default: break;
    }
    // The text belongs to error, so it is copied into a QString before zip_error_fini releases it.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The entry's name without the one folder an archive may wrap the feed in.
QString feedFileName(const QString &entry)
{
    // stops.txt and feed/stops.txt both give stops.txt; a/b/stops.txt has three parts and gives an
    // empty name, as does the folder entry feed/.
    const QStringList parts = entry.split(u'/');
    return parts.size() <= 2 ? parts.constLast() : QString();
}

[[noreturn]] void tooLong(const QString &where)
{
    throw ImportError(QStringLiteral("%1 が %2 バイトより長いので読みません。").arg(where).arg(kMaxFeedFileBytes));
}

} // namespace

// The destructor body runs before the members are destroyed, so bytes outlives the zip that reads
// from it. zip_discard closes the archive without writing anything back.
struct FeedSource::Archive {
    zip_t *zip = nullptr;
    QByteArray bytes;  // of an archive read into memory; zip reads from them
    ~Archive() { zip_discard(zip); }
};

// Defaulted here, where Archive is complete: unique_ptr needs the full type to delete it, and the
// header only declares it. A move hands over the pointer, so the memory libzip reads from stays in
// place.
FeedSource::FeedSource(FeedSource &&) noexcept = default;
FeedSource &FeedSource::operator=(FeedSource &&) noexcept = default;
FeedSource::~FeedSource() = default;

FeedSource FeedSource::open(const QString &path)
{
    FeedSource source;
    source.path_ = path;
    const QFileInfo info(path);
    // Leaves both archive_ and files_ unset, which is how read recognises a folder. Whether the
    // tables exist is found out only when they are read.
    if (info.isDir())
        return source;
    // Has to come before zip_open, which would otherwise be handed a FIFO or a device.
    if (!info.isFile())
        throw ImportError(info.exists()
                              ? QStringLiteral("%1：普通のファイルではありません（FIFO やデバイスは読みません）。").arg(path)
                              : QStringLiteral("%1：フィードのフォルダーも .zip ファイルもありません。").arg(path));
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!zip)
        throw ImportError(QStringLiteral("%1：読める .zip のフィードではありません（%2）。").arg(path, zipErrorText(code)));
    source.archive_ = std::make_unique<Archive>();
    source.archive_->zip = zip;
    return source;
}

FeedSource FeedSource::fromFiles(const QString &path, QHash<QString, QByteArray> files)
{
    FeedSource source;
    source.path_ = path;
    // Set even when the hash is empty, so a feed without files is not mistaken for a folder.
    source.files_ = std::move(files);
    return source;
}

FeedSource FeedSource::fromArchive(const QString &path, const QByteArray &bytes)
{
    FeedSource source;
    source.path_ = path;
    source.archive_ = std::make_unique<Archive>();
    // Stored before libzip gets the address: the 0 passed as freep leaves the memory with this
    // object, and libzip reads from it until the archive is closed.
    source.archive_->bytes = bytes;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *data = zip_source_buffer_create(source.archive_->bytes.constData(),
                                                  zip_uint64_t(source.archive_->bytes.size()), 0, &error);
    zip_t *zip = data ? zip_open_from_source(data, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        const QString text = zipErrorText(zip_error_code_zip(&error));
        zip_error_fini(&error);
        // A failed zip_open_from_source leaves data with the caller; after a successful one the
        // archive owns it.
        if (data)
            zip_source_free(data);
        throw ImportError(QStringLiteral("%1：読める .zip のフィードではありません（%2）。").arg(path, text));
    }
    zip_error_fini(&error);
    source.archive_->zip = zip;
    return source;
}

void FeedSource::addNote(const QString &note) const
{
    // loadStops may read stops.txt twice, which would otherwise list the same note twice.
    if (!notes_.contains(note))
        notes_.append(note);
}

bool FeedSource::read(const QString &fileName, const ChunkSink &sink) const
{
    if (files_) {
        const auto it = files_->constFind(fileName);
        if (it == files_->constEnd())
            return false;
        // The whole file is one chunk, so the sink's answer has nothing left to stop.
        sink(QByteArrayView(it.value()));
        return true;
    }
    return archive_ ? readArchiveFile(fileName, sink) : readFolderFile(fileName, sink);
}

// A FIFO would block the import and a device (a link to /dev/zero) never
// ends, so only a regular file is opened.
bool FeedSource::readFolderFile(const QString &fileName, const ChunkSink &sink) const
{
    const QString path = path_ + u'/' + fileName;
    QFile file;
    const helperlib::RegularFileCheck check = helperlib::openRegularFile(file, path);
    if (check.status == helperlib::RegularFileCheck::Status::Missing)
        return false;
    if (!check.isRegular())
        throw ImportError(QStringLiteral("%1 を読めません：%2").arg(path, check.reason));
    if (file.size() > kMaxFeedFileBytes)
        tooLong(path);
    QByteArray buffer(kChunkBytes, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        errno = 0;
        const qint64 got = file.read(buffer.data(), kChunkBytes);
        if (got < 0)
            throw ImportError(QStringLiteral("%1 を読めません：%2").arg(path, helperlib::fileErrorText(file)));
        if (got == 0)
            return true;
        // The file may grow while it is read.
        if ((total += got) > kMaxFeedFileBytes)
            tooLong(path);
        if (!sink(QByteArrayView(buffer.constData(), got)))
            return true;
    }
}

bool FeedSource::readArchiveFile(const QString &fileName, const ChunkSink &sink) const
{
    zip_t *zip = archive_->zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // The first entry whose name fits is used; a second one, in another folder say, is not looked
    // at.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(zip, zip_uint64_t(i), 0);
        if (!name || feedFileName(QString::fromUtf8(name)) != fileName)
            continue;
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!file)
            throw ImportError(QStringLiteral("%1：%2 を読めません（%3）。")
                                  .arg(path_, fileName, QString::fromUtf8(zip_strerror(zip))));
        QByteArray buffer(kChunkBytes, Qt::Uninitialized);
        zip_int64_t got = 0;
        qint64 total = 0;
        bool more = true;
        // more is tested first, so when the sink stops, got keeps its last positive value and a
        // negative one can only mean a failed zip_fread. total counts unpacked bytes as they come,
        // not the size the archive states.
        while (more && (got = zip_fread(file, buffer.data(), zip_uint64_t(kChunkBytes))) > 0) {
            if ((total += got) > kMaxFeedFileBytes) {
                zip_fclose(file);
                tooLong(path_ + u'/' + fileName);
            }
            try {
                more = sink(QByteArrayView(buffer.constData(), qsizetype(got)));
            } catch (...) {
                zip_fclose(file);
                throw;
            }
        }
        // The text belongs to file, so it is copied before zip_fclose.
        const QString error = got < 0 ? QString::fromUtf8(zip_file_strerror(file)) : QString();
        zip_fclose(file);
        if (got < 0)
            throw ImportError(QStringLiteral("%1：%2 を読めません（%3）。").arg(path_, fileName, error));
        return true;
    }
    return false;
}

} // namespace gtfs
