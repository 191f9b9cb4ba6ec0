// Every program's --help and --version, as a user types them in a terminal:
// both work without a display, the help of the program and of each of its
// subcommands fits 80 columns (a full-width character takes two), and the
// version is the build's.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <unicode/uchar.h>

#include <gmock/gmock.h>

namespace {

// The default is also what runWithoutDisplay returns for a program that does not end, so a check
// for exit code 0 fails instead of passing on empty output.
struct Outcome {
    int exitCode = -1;  // -1: crashed or did not end
    QString out;
    QString err;
};

Outcome runWithoutDisplay(const QString &program, const QStringList &args)
{
    // The child gets a copy of the environment, and the test's own stays as it is. QT_QPA_PLATFORM
    // goes too, because a platform chosen by the test runner would hide a program that needs a
    // display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/") + program, args);
    // False on a timeout of 60 seconds and also when the program could not be started. The second
    // wait lets the killed process end before QProcess is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1 here.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Columns a terminal gives the text: two for wide and full-width characters.
int displayWidth(const QString &line)
{
    int width = 0;
    // Code points, not QChars: a character outside the basic plane is a surrogate pair in a
    // QString and would be counted twice.
    for (const char32_t c : line.toUcs4()) {
        const auto eaWidth = u_getIntPropertyValue(UChar32(c), UCHAR_EAST_ASIAN_WIDTH);
        // "版 1" gives 2 + 1 + 1 = 4. Characters of ambiguous width count as one.
        width += (eaWidth == U_EA_WIDE || eaWidth == U_EA_FULLWIDTH) ? 2 : 1;
    }
    return width;
}

// The lines of text wider than 80 columns, each with its width.
std::vector<std::string> overlongLines(const QString &text)
{
    std::vector<std::string> lines;
    for (const QString &line : text.split(u'\n')) {
        // Exactly 80 still fits: 40 full-width characters pass, 41 are reported as "82: ...".
        if (displayWidth(line) > 80)
            lines.push_back(std::to_string(displayWidth(line)) + ": " + line.toStdString());
    }
    return lines;
}

// The subcommands an overview lists: the indented words under "サブコマンド:".
QStringList subcommandsOf(const QString &overview)
{
    QStringList names;
    const qsizetype start = overview.indexOf(QStringLiteral("サブコマンド:\n"));
    if (start < 0)
        return names;
    // The first piece is the heading itself, so mid(1) drops it.
    for (const QString &line : overview.mid(start).split(u'\n').mid(1)) {
        // Two spaces, the name, then at least two spaces before the summary. The first line of
        // another shape ends the list, so a summary wrapped onto a further indented line would cut
        // it short.
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^  ([a-z][a-z-]*)  ")).match(line);
        if (!match.hasMatch())
            break;
        names << match.captured(1);
    }
    return names;
}

QStringList programs()
{
    // With the variable unset this is an empty list, not a list of one empty name.
    return qEnvironmentVariable("MIRUNE_PROGRAMS").split(u',', Qt::SkipEmptyParts);
}

// The loops over programs() below would pass without running anything if the list were empty; this
// test fails then.
TEST(HelpText, EveryProgramIsListed)
{
    EXPECT_THAT(programs(), ::testing::IsSupersetOf({QStringLiteral("mirune"), QStringLiteral("mirune-route"),
                                                     QStringLiteral("mirune-settings"),
                                                     QStringLiteral("mirune-plugin"),
                                                     QStringLiteral("mirune-snapshot")}));
}

TEST(HelpText, EveryHelpFitsEightyColumns)
{
    for (const QString &program : programs()) {
        SCOPED_TRACE(program.toStdString());
        const Outcome help = runWithoutDisplay(program, {QStringLiteral("--help")});
        // A failure here ends the whole test, while a failing subcommand below lets the remaining
        // ones be checked.
        ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
        EXPECT_THAT(help.out.toStdString(), ::testing::HasSubstr(program.toStdString()));
        EXPECT_THAT(overlongLines(help.out), ::testing::IsEmpty());
        for (const QString &subcommand : subcommandsOf(help.out)) {
            SCOPED_TRACE(subcommand.toStdString());
            const Outcome subHelp = runWithoutDisplay(program, {subcommand, QStringLiteral("--help")});
            EXPECT_EQ(subHelp.exitCode, 0) << subHelp.err.toStdString();
            EXPECT_FALSE(subHelp.out.isEmpty());
            EXPECT_THAT(overlongLines(subHelp.out), ::testing::IsEmpty());
        }
    }
}

// Guards subcommandsOf: if the heading or the table's layout changed, it would return nothing and
// the loop over subcommands above would check nothing.
TEST(HelpText, SubcommandToolsListTheirSubcommands)
{
    for (const char *program : {"mirune-route", "mirune-settings", "mirune-plugin"}) {
        const Outcome help = runWithoutDisplay(QString::fromLatin1(program), {QStringLiteral("--help")});
        EXPECT_THAT(subcommandsOf(help.out), ::testing::Contains(QStringLiteral("check"))) << program;
    }
}

TEST(HelpText, EveryProgramPrintsTheBuildsVersion)
{
    for (const QString &program : programs()) {
        const Outcome version = runWithoutDisplay(program, {QStringLiteral("--version")});
        ASSERT_EQ(version.exitCode, 0) << program.toStdString() << version.err.toStdString();
        // Only the first line is compared, and it must match whole: program name, one space,
        // MIRUNE_VERSION.
        EXPECT_EQ(version.out.section(u'\n', 0, 0), program + u' ' + qEnvironmentVariable("MIRUNE_VERSION"));
        EXPECT_THAT(version.out.toStdString(), ::testing::HasSubstr("License MIT"));
    }
}

} // namespace
