/*
 * Gives the feed's files by name from one of three places: a folder, a zip archive on disk or in
 * memory, or a ready map of contents. The factory functions set at most one of files_ and
 * archive_, and read() chooses its path from that; with neither set it looks in the folder at
 * path_. An absent file is an empty result, while one that is there but cannot be opened throws.
 * Notes gathered while reading are kept on the source.
 */
#include "gtfs/feed_source.h"

#include "gtfs/import_error.h"

#include "helperlib/file_error_text.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>

namespace gtfs {
namespace {

// A feed file bigger than this is refused, so that a hostile archive cannot
// inflate into all of the memory; the largest real feeds are far smaller.
constexpr zip_uint64_t kMaxFileBytes = 1024ull * 1024 * 1024;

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
    // This error object exists only to look up a text, which is copied into the QString before the
    // object is released.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The entry's name without the one folder an archive may wrap the feed in.
QString feedFileName(const QString &entry)
{
    const QStringList parts = entry.split(u'/');
    // feed/stops.txt gives stops.txt, but a/b/stops.txt has three parts and gives an empty text,
    // which matches no real file name.
    return parts.size() <= 2 ? parts.constLast() : QString();
}

} // namespace

struct FeedSource::Archive {
    zip_t *zip = nullptr;
    QByteArray bytes;  // of an archive read into memory; zip reads from them
    // The body runs before the members are destroyed, so the bytes still exist while libzip lets
    // go of them. A null zip, as when fromArchive() throws, is ignored.
    ~Archive() { zip_discard(zip); }
};

// These are defined after Archive because destroying one needs its complete type.
FeedSource::FeedSource(FeedSource &&) noexcept = default;
FeedSource &FeedSource::operator=(FeedSource &&) noexcept = default;
FeedSource::~FeedSource() = default;

FeedSource FeedSource::open(const QString &path)
{
    FeedSource source;
    source.path_ = path;
    const QFileInfo info(path);
    // A folder leaves both files_ and archive_ unset, which sends read() to the disk.
    if (info.isDir())
        return source;
    if (!info.isFile())
        throw ImportError(QStringLiteral("%1：フィードのフォルダーも .zip ファイルもありません。").arg(path));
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
    // Set even when the map is empty, so read() then reports every file as absent and does not
    // turn to the disk.
    source.files_ = std::move(files);
    return source;
}

void FeedSource::addNotes(const QStringList &notes) const
{
    // Reading the same file twice yields the same notes, so repeats are dropped.
    for (const QString &note : notes)
        if (!notes_.contains(note))
            notes_.append(note);
}

FeedSource FeedSource::fromArchive(const QString &path, const QByteArray &bytes)
{
    FeedSource source;
    source.path_ = path;
    source.archive_ = std::make_unique<Archive>();
    // libzip reads from this buffer without taking a copy, so the Archive has to hold the bytes
    // for as long as the zip is open.
    source.archive_->bytes = bytes;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *data = zip_source_buffer_create(source.archive_->bytes.constData(),
                                                  zip_uint64_t(source.archive_->bytes.size()), 0, &error);
    // On success the opened archive owns the data source; on failure it stays with the caller,
    // which has to free it.
    zip_t *zip = data ? zip_open_from_source(data, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        const QString text = zipErrorText(zip_error_code_zip(&error));
        zip_error_fini(&error);
        if (data)
            zip_source_free(data);
        throw ImportError(QStringLiteral("%1：読める .zip のフィードではありません（%2）。").arg(path, text));
    }
    zip_error_fini(&error);
    source.archive_->zip = zip;
    return source;
}

std::optional<QByteArray> FeedSource::read(const QString &fileName) const
{
    if (files_) {
        const auto it = files_->constFind(fileName);
        return it == files_->constEnd() ? std::nullopt : std::optional<QByteArray>(it.value());
    }
    if (!archive_) {
        QFile file(path_ + u'/' + fileName);
        if (!file.exists())
            return std::nullopt;
        // Cleared so that a failed open does not leave the value of some earlier call in errno.
        errno = 0;
        if (!file.open(QIODevice::ReadOnly))
            throw ImportError(QStringLiteral("%1 を読めません：%2").arg(file.fileName(), helperlib::fileErrorText(file)));
        return file.readAll();
    }
    zip_t *zip = archive_->zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // The first entry with a matching name is used, whether it lies at the top or inside one
    // folder.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(zip, zip_uint64_t(i), 0);
        if (!name || feedFileName(QString::fromUtf8(name)) != fileName)
            continue;
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!file)
            throw ImportError(QStringLiteral("%1：%2 を読めません（%3）。")
                                  .arg(path_, fileName, QString::fromUtf8(zip_strerror(zip))));
        QByteArray bytes;
        char buffer[65536];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
            // Tested before the append, so the result never grows past the limit. It counts the
            // bytes actually unpacked, not the size the archive declares.
            if (zip_uint64_t(bytes.size()) + zip_uint64_t(got) > kMaxFileBytes) {
                zip_fclose(file);
                throw ImportError(QStringLiteral("%1：%2 が %3 バイトより大きいです。").arg(path_, fileName).arg(kMaxFileBytes));
            }
            bytes.append(buffer, qsizetype(got));
        }
        // The text belongs to the open entry, so it is copied before the close. A negative count
        // is an error; zero is the normal end.
        const QString error = got < 0 ? QString::fromUtf8(zip_file_strerror(file)) : QString();
        zip_fclose(file);
        if (got < 0)
            throw ImportError(QStringLiteral("%1：%2 を読めません（%3）。").arg(path_, fileName, error));
        return bytes;
    }
    return std::nullopt;
}

} // namespace gtfs
