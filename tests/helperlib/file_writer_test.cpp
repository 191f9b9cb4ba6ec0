// Replacing a file: the new contents arrive whole or the old file stays, a
// full disk is reported whether the write sat in Qt's buffer or went out
// directly, the old file's mode is kept, and devices, FIFOs, folders and
// read-only files are refused before anything is written.
#include "device_node.h"
#include "helperlib/file_writer.h"
#include "helperlib/regular_file.h"

#include "support/full_disk.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace helperlib {
namespace {

using ::testing::HasSubstr;

// The reason a write gave, or a marker that it succeeded.
std::string refusal(const std::optional<QString> &reason)
{
    // The marker contains none of the expected causes, so a write that wrongly succeeds fails the
    // HasSubstr check and prints as "<written>".
    return reason ? reason->toStdString() : "<written>";
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    // The bytes may still sit in QFile's buffer here; they reach the disk when the object closes
    // at the end of the function.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t modeOf(const QString &path)
{
    // Zeroed because the result of stat is not checked: for a missing path the mode stays 0, which
    // matches no file type. stat follows links, so a link reports the type of its target.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

TEST(FileWriter, ReplacesTheFileAndKeepsItsMode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    put(path, "old");
    // 0640 is not what a new file gets under the common umask of 022, which would be 0644, so
    // finding it afterwards shows that the mode was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    EXPECT_EQ(writeFileReplacing(path, "new contents"), std::nullopt);
    EXPECT_EQ(contents(path), "new contents");
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(modeOf(path) & 07777, 0640u);
    // The target must be the only file left, so no temporary file may remain beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")});
}

TEST(FileWriter, WritesInPiecesAndCreatesAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.bin"));
    FileWriter out(path);
    EXPECT_TRUE(out.write("ab"));
    // The first piece is small enough to wait in the buffer while this one is larger than it, so
    // the order must hold across both ways of writing.
    EXPECT_TRUE(out.write(QByteArray(100000, 'c')));
    EXPECT_TRUE(out.commit());
    EXPECT_EQ(contents(path), "ab" + QByteArray(100000, 'c'));
}

// Root may write a 0444 file; the writer refuses it all the same, as it is
// refused to everyone else.
TEST(FileWriter, RefusesAReadOnlyFileEvenForRoot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.in4"));
    put(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);

    EXPECT_THAT(refusal(writeFileReplacing(path, "new")), HasSubstr("読み取り専用"));
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(modeOf(path) & 07777, 0444u);
}

TEST(FileWriter, RefusesWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Nothing reads this FIFO, so an ordinary open for writing would block forever; the refusal
    // has to come before such an open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // An empty path means that no device node could be created here, and then the whole test is
    // skipped, the FIFO and folder cases included.
    const QString device = testsupport::nullDeviceIn(dir.path());
    if (device.isEmpty())
        GTEST_SKIP() << "no device node could be made";
    const QString linkToNull = dir.filePath(QStringLiteral("null-link"));
    ASSERT_TRUE(QFile::link(device, linkToNull));

    // stillThere looks at the type after the refused write, because replacing by rename would
    // leave a regular file where the device, FIFO or folder was.
    const struct {
        QString path;
        std::string cause;
        bool (*stillThere)(mode_t);
    } cases[] = {
        {device, "デバイス", [](mode_t m) { return S_ISCHR(m); }},
        {linkToNull, "デバイス", [](mode_t m) { return S_ISCHR(m); }},
        {fifo, "FIFO", [](mode_t m) { return S_ISFIFO(m); }},
        {folder, "フォルダー", [](mode_t m) { return S_ISDIR(m); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_THAT(refusal(writeFileReplacing(c.path, "x")), HasSubstr(c.cause));
        EXPECT_TRUE(c.stillThere(modeOf(c.path)));
    }
    // modeOf looked through the link at the device, so the link itself needs its own check.
    EXPECT_TRUE(QFileInfo(linkToNull).isSymLink());
}

// Under 16 KB the bytes wait in Qt's buffer and only the flush meets the full
// disk; above, the write itself returns a short count.
TEST(FileWriter, FullDiskLeavesTheOldFileWhole)
{
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString path = disk.filePath(QStringLiteral("7.hy3"));
    // The old file has to be written before the disk is filled, as there would be no room for it
    // afterwards.
    put(path, "old route");
    disk.fill();

    // Two sizes below the 16 KB buffer and two above it, so both the flush and the direct write
    // run into the full disk.
    for (const qsizetype size : {qsizetype(2), qsizetype(4096), qsizetype(40960), qsizetype(200000)}) {
        SCOPED_TRACE(size);
        EXPECT_THAT(refusal(writeFileReplacing(path, QByteArray(size, 'n'))), HasSubstr("ディスクに空きがありません"));
        EXPECT_EQ(contents(path), "old route");
        // Checked after each size: an unfinished temporary file must be gone before the next
        // attempt.
        EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("7.hy3")});
    }
}

TEST(RegularFile, SaysWhyANameIsNoFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    put(file, "x");
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString loop = dir.filePath(QStringLiteral("loop"));
    // A link that points to itself can never be resolved, so it counts as a failure and not as a
    // missing file.
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString dangling = dir.filePath(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), dangling));

    using Status = RegularFileCheck::Status;
    // The path below a regular file cannot exist, as its parent is no folder, and it counts as
    // Missing just like the dangling link and the empty name.
    const struct {
        QString path;
        Status status;
        std::string cause;
    } cases[] = {
        {file, Status::Regular, ""},
        {dir.path(), Status::NotRegular, "フォルダーです"},
        {fifo, Status::NotRegular, "FIFO"},
        {QStringLiteral("/dev/zero"), Status::NotRegular, "デバイス"},
        {loop, Status::Failed, "循環"},
        {dangling, Status::Missing, "ありません"},
        {file + QStringLiteral("/below"), Status::Missing, "ありません"},
        {QString(), Status::Missing, "空"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const RegularFileCheck check = checkRegularFile(c.path);
        EXPECT_EQ(check.status, c.status);
        if (c.cause.empty())
            EXPECT_TRUE(check.reason.isEmpty());
        else
            EXPECT_THAT(check.reason.toStdString(), HasSubstr(c.cause));
        QFile opened;
        // Opening must reach the same verdict as the check alone, and the file may be open only
        // for Regular. The FIFO case would hang here if it were opened for reading without a
        // writer.
        EXPECT_EQ(openRegularFile(opened, c.path).status, c.status);
        EXPECT_EQ(opened.isOpen(), c.status == Status::Regular);
    }
}

} // namespace
} // namespace helperlib
