// The README's table of files says what the program really does: one row per
// kind of shipped data with its build-tree and installed folders, and the
// settings file where the program keeps it.

#include "paths/file_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace paths {
namespace {

using Row = QStringList;

// The rows of the first table after the heading, without its header lines.
QList<Row> tableAfter(const QString &markdown, const QString &heading)
{
    QList<Row> rows;
    // A missing heading gives an empty list, which SetUp turns into a failure instead of letting
    // the tests pass over no rows.
    const qsizetype at = markdown.indexOf(heading);
    if (at < 0)
        return rows;
    bool inTable = false;
    for (const QString &line : markdown.mid(at).split(u'\n')) {
        // Text between the heading and the table is skipped; once a table line has been seen, the
        // first line without a leading bar ends the search, so later tables are not mixed in.
        if (!line.startsWith(u'|')) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        QStringList cells = line.split(u'|');
        // The outer bars leave an empty piece at each end: "| a | b |" splits into four, and
        // taking two from index 1 keeps a and b.
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed();
        // A line holding a single bar leaves no cells, so emptiness is tested before first() is
        // called. The cells are trimmed by now, so "| --- |" is recognised as the separator.
        if (!cells.isEmpty() && !cells.first().startsWith(QStringLiteral("---")))
            rows.append(cells);
    }
    if (!rows.isEmpty())
        rows.removeFirst();  // the header
    return rows;
}

// Reads the README anew for each test from the folder in MIRUNE_SOURCE_DIR. A failed ASSERT in
// SetUp keeps the test body from running, so the tests can count on having rows.
class ReadmeTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile readme(qEnvironmentVariable("MIRUNE_SOURCE_DIR") + QStringLiteral("/README.md"));
        ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
        rows = tableAfter(QString::fromUtf8(readme.readAll()),
                          QStringLiteral("## Where Mirune keeps its files"));
        ASSERT_FALSE(rows.isEmpty());
    }
    // The first row whose first cell begins with the text wins, so a cell may go on after it. The
    // pointer leads into rows and holds only while that list is unchanged; no match gives null.
    const Row *rowFor(const QString &what) const
    {
        for (const Row &row : rows)
            if (row.first().startsWith(what))
                return &row;
        return nullptr;
    }

    QList<Row> rows;
};

TEST_F(ReadmeTable, NamesEveryDataFolderInTheBuildTreeAndInstalled)
{
    // The installed column is written from <prefix>/bin.
    const QString installed =
        QDir::cleanPath(QStringLiteral("<prefix>/bin/") + installedDataFromExecutable());
    for (DataKind kind : allDataKinds()) {
        const Row *row = rowFor(dataDescription(kind));
        ASSERT_NE(row, nullptr) << qPrintable(dataDescription(kind));
        // Guards the at(1) and at(2) calls below, which need the build tree and installed columns
        // to be there.
        ASSERT_EQ(row->size(), 3);
        // The build tree cell may carry more text after the quoted path, while the installed cell
        // must match exactly.
        EXPECT_TRUE(row->at(1).startsWith(QStringLiteral("`build/bin/") + dataSubfolder(kind) + u'`'))
            << qPrintable(row->at(1));
        EXPECT_EQ(row->at(2), u'`' + installed + u'/' + dataSubfolder(kind) + u'`');
    }
}

TEST_F(ReadmeTable, NamesNoDataFolderTheProgramDoesNotKnow)
{
    QStringList known;
    for (DataKind kind : allDataKinds())
        known << dataSubfolder(kind);
    // Works in the opposite direction to the test above: from `<prefix>/share/mirune/sounds` it
    // captures sounds, stopping at a slash or backtick, and that name must belong to a known kind.
    static const QRegularExpression shared(QStringLiteral("share/mirune/([^`/]*)"));
    for (const Row &row : rows)
        for (const QString &cell : row)
            for (const auto &match : shared.globalMatch(cell))
                EXPECT_TRUE(known.contains(match.captured(1))) << qPrintable(cell);
}

TEST_F(ReadmeTable, PlacesTheSettingsFileWhereTheProgramWritesIt)
{
    const Row *row = rowFor(QStringLiteral("settings file `mirune.in4`"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->size(), 3);

    QTemporaryDir home;
    const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    const QString oldName = QCoreApplication::applicationName();
    // The config location depends on this variable and on the application name. Both are
    // process-wide, so they are changed only for the one query and set back before any check can
    // leave the test.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QCoreApplication::setApplicationName(QStringLiteral("mirune"));
    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QCoreApplication::setApplicationName(oldName);
    qputenv("XDG_CONFIG_HOME", oldConfigHome);

    // The program's per-user folder, written in the README as ~/.config/...
    const QString userFolder =
        QStringLiteral("~/") + QDir(home.path()).relativeFilePath(userConfig) + u'/';
    EXPECT_EQ(userFolder, QStringLiteral("~/.config/mirune/"));

    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("build/bin"))));
    QFile exe(home.filePath(QStringLiteral("build/bin/mirune")));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    // Must be built before share/mirune exists: the same executable path counts as a build tree
    // now and as installed once that folder is made below.
    const FileLocations buildTree(exe.fileName(), userConfig);
    EXPECT_TRUE(row->at(1).contains(u'`' + QDir(home.path()).relativeFilePath(buildTree.settingsFile()) + u'`'))
        << qPrintable(row->at(1));
    // The build tree cell has to name both places, since settings go to the per-user folder when
    // the executable's folder is read-only.
    EXPECT_TRUE(row->at(1).contains(u'`' + userFolder + u'`')) << qPrintable(row->at(1));

    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("build/share/mirune"))));
    const FileLocations installedTree(exe.fileName(), userConfig);
    EXPECT_EQ(row->at(2), u'`' + userFolder + installedTree.settingsFileName() + u'`');
    EXPECT_EQ(installedTree.settingsFile(), userConfig + QStringLiteral("/mirune.in4"));
}

} // namespace
} // namespace paths
