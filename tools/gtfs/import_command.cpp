#include "gtfs/import_command.h"

#include "gtfs/import_error.h"
#include "gtfs/route_import.h"
#include "gtfs/route_listing.h"
#include "gtfs/route_output.h"

#include "fare/route_file.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

namespace gtfs {
namespace {

const QString kUsage = QStringLiteral(
    "usage: mirune-route import-gtfs FEED --list\n"
    "       mirune-route import-gtfs FEED --route ROUTE_ID [--trip TRIP_ID] --number N -o DIR [--strict]\n"
    "FEED is a GTFS-JP folder or .zip file. Writes DIR/N.hy3 and DIR/Ntp.csv.\n");

// A wrong command line, as opposed to a wrong feed.
class UsageError : public ImportError {
public:
    explicit UsageError(const QString &message) : ImportError(message + u'\n' + kUsage) {}
};

struct Arguments {
    QString feed;
    bool help = false;
    bool list = false;
    ImportRequest request;
    int routeNumber = 0;
    QString outputFolder;
};

int routeNumberOf(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        throw UsageError(QStringLiteral("--number \"%1\": a route number has 1 to 5 digits").arg(text));
    return *fare::routeNumber(text);
}

void requireFor(const QCommandLineParser &parser, const QString &option)
{
    if (!parser.isSet(option))
        throw UsageError(QStringLiteral("--route needs --%1").arg(option));
}

Arguments parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("list"), QString()},
        {QStringLiteral("route"), QString(), QStringLiteral("ROUTE_ID")},
        {QStringLiteral("trip"), QString(), QStringLiteral("TRIP_ID")},
        {QStringLiteral("number"), QString(), QStringLiteral("N")},
        {{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("DIR")},
        {QStringLiteral("strict"), QString()},
        {{QStringLiteral("h"), QStringLiteral("help")}, QString()},
    });
    if (!parser.parse(QStringList{QStringLiteral("import-gtfs")} + arguments))
        throw UsageError(parser.errorText());
    Arguments args;
    args.help = parser.isSet(QStringLiteral("help"));
    if (args.help)
        return args;
    if (parser.positionalArguments().size() != 1)
        throw UsageError(QStringLiteral("give exactly one FEED"));
    args.feed = parser.positionalArguments().front();
    args.list = parser.isSet(QStringLiteral("list"));
    if (args.list == parser.isSet(QStringLiteral("route")))
        throw UsageError(QStringLiteral("give either --list or --route"));
    if (args.list)
        return args;
    requireFor(parser, QStringLiteral("number"));
    requireFor(parser, QStringLiteral("output"));
    args.request = {parser.value(QStringLiteral("route")), parser.value(QStringLiteral("trip")),
                    parser.isSet(QStringLiteral("strict"))};
    args.routeNumber = routeNumberOf(parser.value(QStringLiteral("number")));
    args.outputFolder = parser.value(QStringLiteral("output"));
    return args;
}

void importTrip(const Arguments &args, const FeedSource &source, QTextStream &out, QTextStream &err)
{
    const ImportedRoute route = importRoute(source, args.request);
    writeRouteOutput(args.outputFolder, args.routeNumber, route);
    for (const QString &note : route.notes)
        err << "warning: " << note << '\n';
    const QDir dir(args.outputFolder);
    out << QStringLiteral("trip %1: wrote %2 (%3 stops) and %4 (%5 announcements)\n")
               .arg(route.tripId, QDir::toNativeSeparators(dir.filePath(QString::number(args.routeNumber) + ".hy3")))
               .arg(route.rows.size())
               .arg(QDir::toNativeSeparators(dir.filePath(QString::number(args.routeNumber) + "tp.csv")))
               .arg(route.tape.size());
}

void report(QTextStream &err, const ImportError &error)
{
    err << "error: " << error.message() << (error.message().endsWith(u'\n') ? "" : "\n");
    err.flush();
}

} // namespace

int runImportGtfs(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    try {
        const Arguments args = parseArguments(arguments);
        if (args.help) {
            out << kUsage;
            out.flush();
            return kExitOk;
        }
        const FeedSource source = FeedSource::open(args.feed);
        if (args.list) {
            out << routeListing(source);
            for (const QString &note : source.notes())
                err << "warning: " << note << '\n';
        } else
            importTrip(args, source, out, err);
        out.flush();
        err.flush();
        return kExitOk;
    } catch (const UsageError &e) {
        report(err, e);
        return kExitUsage;
    } catch (const ImportError &e) {
        report(err, e);
        return kExitFailed;
    }
}

int importGtfsMain(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runImportGtfs(arguments, out, err);
}

} // namespace gtfs
