/*
 * Registers both options with the parser and returns copies to query. The parser does not act on
 * them by itself, so the caller must test them and exit.
 */
#include "helperlib/standard_options.h"

#include <QCommandLineParser>

namespace helperlib {

StandardOptions addStandardOptions(QCommandLineParser &parser)
{
    StandardOptions options{
        QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("この説明を表示して終わる")),
        QCommandLineOption(QStringLiteral("version"), QStringLiteral("バージョンを表示して終わる")),
    };
    parser.addOption(options.help);
    parser.addOption(options.version);
    return options;
}

} // namespace helperlib
