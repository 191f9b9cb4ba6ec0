#include "app/command_line.h"

#include "helperlib/qt_translation.h"
#include "helperlib/standard_options.h"
#include "helperlib/terminal_text.h"
#include "mirune_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace app {

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

QString description()
{
    return QStringLiteral("路線バスの運賃表示器（整理券番号 1～70 の運賃と次の停留所名）と\n"
                          "集中操作盤を開きます。設定はすべてウィンドウの中で変えます。");
}

int usageError(const QString &message)
{
    print(stderr, QStringLiteral("mirune: %1\n使い方は mirune --help で表示します。\n").arg(message));
    return kExitUsage;
}

} // namespace

std::optional<int> readCommandLine(int argc, char **argv)
{
    // Started as a user starts it, with nothing to read: the parser and its
    // translations would only cost the start time.
    if (argc <= 1)
        return std::nullopt;
    // A core application only, which needs no display, for the parser and
    // Qt's Japanese texts of its standard options.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirune"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(mirune::kVersion));
    helperlib::installQtJapanese(application);

    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const helperlib::StandardOptions standard = helperlib::addStandardOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(standard.help)) {
        print(stdout, helperlib::fitToColumns(parser.helpText()));
        return kExitOk;
    }
    if (parser.isSet(standard.version)) {
        print(stdout, mirune::versionText(QStringLiteral("mirune")) + u'\n');
        return kExitOk;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("引数は取りません：%1").arg(parser.positionalArguments().join(u' ')));
    return std::nullopt;
}

} // namespace app
