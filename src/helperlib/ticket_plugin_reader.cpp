#include "helperlib/ticket_plugin_reader.h"

#include "helperlib/cp932.h"
#include "helperlib/regular_file.h"
#include "helperlib/ticket_barcode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace helperlib {

namespace {

using namespace ticketlimits;

const QString kFormatName = QStringLiteral("mirune-ticket-plugin");
constexpr int kFormatVersion = 1;
constexpr char kNoteKey[] = "//";

// The sample fields a barcode must encode at load: the widest numbers the
// plug-in declares it accepts.
constexpr qint16 kSampleTicketNo = 70;

// Pairs a word as it is written in the plug-in with the value it stands for. Words are compared
// exactly, so "Left" is not "left".
template <typename T>
struct Choice {
    const char *name;
    T value;
};

// The order of the entries in these tables is also the order in which Checker::choice lists the
// allowed words in its message.
const Choice<TicketItemKind> kKinds[] = {
    {"text", TicketItemKind::Text},
    {"stopName", TicketItemKind::StopName},
    {"date", TicketItemKind::Date},
    {"time", TicketItemKind::Time},
    {"routeNo", TicketItemKind::RouteNo},
    {"ticketNo", TicketItemKind::TicketNo},
    {"stopPosition", TicketItemKind::StopPosition},
    {"company", TicketItemKind::Company},
    {"line", TicketItemKind::Line},
    {"box", TicketItemKind::Box},
    {"barcode", TicketItemKind::Barcode},
};
const Choice<TicketFace> kFaces[] = {
    {"gothic", TicketFace::Gothic},
    {"mincho", TicketFace::Mincho},
    {"pgothic", TicketFace::PGothic},
};
const Choice<Qt::Alignment> kAligns[] = {
    {"left", Qt::AlignLeft},
    {"center", Qt::AlignHCenter},
    {"right", Qt::AlignRight},
};
const Choice<BarcodeSymbology> kSymbologies[] = {
    {"code128", BarcodeSymbology::Code128},
    {"code39", BarcodeSymbology::Code39},
    {"itf", BarcodeSymbology::Interleaved2of5},
    {"codabar", BarcodeSymbology::Codabar},
    {"qr", BarcodeSymbology::QrCode},
};
const Choice<BarcodeField> kBarcodeFields[] = {
    {"route", BarcodeField::RouteNo},
    {"stop", BarcodeField::StopPosition},
    {"ticket", BarcodeField::TicketNo},
};

// These kinds take the "digits" key in readTextLook.
bool isNumberKind(TicketItemKind kind)
{
    return kind == TicketItemKind::RouteNo || kind == TicketItemKind::TicketNo
        || kind == TicketItemKind::StopPosition;
}

QString lineAndColumn(const QByteArray &bytes, qsizetype offset)
{
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return QStringLiteral("%1 行 %2 桁目").arg(line).arg(offset - lineStart + 1);
}

// Walks the parsed document and collects every broken rule with its place.
class Checker {
public:
    // The problem list belongs to the caller and must outlive the checker, which only keeps a
    // reference and appends to it.
    Checker(std::vector<PluginProblem> &problems, QString pictureFolder)
        : problems_(problems), pictureFolder_(std::move(pictureFolder))
    {
    }

    TicketPlugin check(const QJsonObject &root);

private:
    // Only records the problem and never stops the walk; each caller decides what value to go on
    // with.
    void fail(const QString &place, const QString &message) { problems_.push_back({place, message}); }

    void checkKeys(const QJsonObject &object, const QString &prefix, std::initializer_list<const char *> allowed);
    // An empty result means the key is absent; a value of the wrong type still comes back and is
    // refused by the caller.
    std::optional<QJsonValue> take(const QJsonObject &object, const QString &prefix, const char *key, bool required);
    int integer(const QJsonObject &object, const QString &prefix, const char *key, int low, int high,
                std::optional<int> fallback);
    bool flag(const QJsonObject &object, const QString &prefix, const char *key, bool fallback);
    QString text(const QJsonObject &object, const QString &prefix, const char *key, int maxChars, bool required);
    QColor color(const QJsonObject &object, const QString &prefix, const char *key, const QColor &fallback);
    template <typename T, size_t N>
    std::optional<T> choice(const QJsonObject &object, const QString &prefix, const char *key,
                            const Choice<T> (&choices)[N], std::optional<T> fallback);

    PlgInfo readInfo(const QJsonObject &root);
    QStringList readCompanies(const QJsonObject &root);
    QImage readPicture(const QJsonObject &root);
    void readItems(const QJsonObject &root, TicketPlugin &plugin);
    std::optional<TicketItem> readItem(const QJsonObject &object, const QString &prefix, const PlgInfo &info);
    void readTextLook(const QJsonObject &object, const QString &prefix, TicketItem &item);
    void readBarcode(const QJsonObject &object, const QString &prefix, TicketItem &item, const PlgInfo &info);
    QRect readRect(const QJsonObject &object, const QString &prefix, const PlgInfo &info);
    std::vector<BarcodePart> parseBarcodeData(const QString &data, const QString &place);
    void checkCapabilities(const TicketPlugin &plugin);

    std::vector<PluginProblem> &problems_;
    // May be empty, in which case readPicture refuses any picture the plug-in names.
    QString pictureFolder_;
};

// Builds the place shown with a problem: "info" and "StopRangeTo" give "info.StopRangeTo", and a
// key of the outermost object stands alone.
QString place(const QString &prefix, const char *key)
{
    return prefix.isEmpty() ? QString::fromLatin1(key) : prefix + QLatin1Char('.') + QLatin1String(key);
}

// Reports keys outside the allowed list, so a misspelt optional key is noticed instead of quietly
// leaving its default in force. Whether a required key is there is checked by take, not here.
void Checker::checkKeys(const QJsonObject &object, const QString &prefix, std::initializer_list<const char *> allowed)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        // "//" is the author's note, in any object; the reader skips it.
        if (it.key() == QLatin1String(kNoteKey)) {
            if (!it.value().isString() || it.value().toString().size() > kMaxCommentChars)
                fail(place(prefix, kNoteKey), QStringLiteral("注記は %1 文字までの文字列にしてください").arg(kMaxCommentChars));
            continue;
        }
        bool known = false;
        for (const char *key : allowed)
            known = known || it.key() == QLatin1String(key);
        // The place is put together from the QString itself, because place() reads its key as
        // Latin-1 and an unknown key can hold any character.
        if (!known)
            fail(prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key(), QStringLiteral("知らないキーです"));
    }
}

// Looks up a key and is the one spot that reports a required key as absent, so callers add no
// second message for it. A JSON null counts as present and then fails the caller's type check.
std::optional<QJsonValue> Checker::take(const QJsonObject &object, const QString &prefix, const char *key,
                                        bool required)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd()) {
        if (required)
            fail(place(prefix, key), QStringLiteral("ありません（必ず書くキーです）"));
        return std::nullopt;
    }
    return it.value();
}

// Reads a whole number from low to high, both included. Leaving out the fallback makes the key
// required. After a fault the result is the fallback or else low, so that later checks have a
// number to work with; the recorded problem is what keeps the plug-in from being used.
int Checker::integer(const QJsonObject &object, const QString &prefix, const char *key, int low, int high,
                     std::optional<int> fallback)
{
    const std::optional<QJsonValue> value = take(object, prefix, key, !fallback);
    if (!value)
        return fallback.value_or(low);
    // JSON has only one number type, so 3.0 passes as 3, while 3.5 fails because its floor is 3. A
    // quoted "3" is refused as no number. The range test has to come before the conversion to int,
    // which is undefined for a double that doesn't fit.
    const double number = value->toDouble(std::nan(""));
    if (!value->isDouble() || number != std::floor(number) || number < low || number > high) {
        fail(place(prefix, key), QStringLiteral("%1 から %2 までの整数にしてください").arg(low).arg(high));
        return fallback.value_or(low);
    }
    return int(number);
}

// Takes JSON true or false only; 0 and 1 are refused here, unlike the CanPrint values in info,
// which are numbers.
bool Checker::flag(const QJsonObject &object, const QString &prefix, const char *key, bool fallback)
{
    const std::optional<QJsonValue> value = take(object, prefix, key, false);
    if (!value)
        return fallback;
    if (!value->isBool()) {
        fail(place(prefix, key), QStringLiteral("true か false にしてください"));
        return fallback;
    }
    return value->toBool();
}

// Returns an empty string both for an absent key and for a refused value; only the problem list
// tells the two apart. Length is counted in UTF-16 units, so a character outside the basic plane
// counts as two.
QString Checker::text(const QJsonObject &object, const QString &prefix, const char *key, int maxChars, bool required)
{
    const std::optional<QJsonValue> value = take(object, prefix, key, required);
    if (!value)
        return {};
    if (!value->isString()) {
        fail(place(prefix, key), QStringLiteral("文字列にしてください"));
        return {};
    }
    const QString result = value->toString();
    // An empty string is refused even for an optional key; to have no text, the plug-in leaves the
    // key out.
    if (result.isEmpty())
        fail(place(prefix, key), QStringLiteral("空です"));
    else if (result.size() > maxChars)
        fail(place(prefix, key), QStringLiteral("長すぎます（%1 文字、上限 %2 文字）").arg(result.size()).arg(maxChars));
    else
        return result;
    return {};
}

QColor Checker::color(const QJsonObject &object, const QString &prefix, const char *key, const QColor &fallback)
{
    const std::optional<QJsonValue> value = take(object, prefix, key, false);
    if (!value)
        return fallback;
    // QColor would also take names such as "red" and short forms such as "#abc", so the pattern
    // narrows the input to six hex digits before QColor sees it.
    static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString name = value->toString();
    if (!value->isString() || !rgb.match(name).hasMatch()) {
        fail(place(prefix, key), QStringLiteral("色は #RRGGBB の形（例 #000000）で書いてください"));
        return fallback;
    }
    return QColor::fromString(name);
}

// Finds the value for a word in one of the tables above; the array reference lets the compiler
// supply the table's length. No fallback means the key is required. The fallback serves only an
// absent key: an unknown word gives an empty result even when a fallback was passed, so callers
// with a default add value_or.
template <typename T, size_t N>
std::optional<T> Checker::choice(const QJsonObject &object, const QString &prefix, const char *key,
                                 const Choice<T> (&choices)[N], std::optional<T> fallback)
{
    const std::optional<QJsonValue> value = take(object, prefix, key, !fallback);
    if (!value)
        return fallback;
    for (const Choice<T> &entry : choices) {
        if (value->isString() && value->toString() == QLatin1String(entry.name))
            return entry.value;
    }
    QStringList names;
    for (const Choice<T> &entry : choices)
        names << QString::fromLatin1(entry.name);
    fail(place(prefix, key), QStringLiteral("次のどれかにしてください: %1").arg(names.join(QStringLiteral(", "))));
    return std::nullopt;
}

// Reads the whole document in a fixed order. readItems needs plugin.info for the ticket's size and
// the barcode sample, and checkCapabilities needs the finished items and companies. The returned
// plug-in may hold substitute values, so the caller must look at the problem list before using it.
TicketPlugin Checker::check(const QJsonObject &root)
{
    checkKeys(root, {}, {"format", "version", "info", "comment", "companies", "background", "picture", "items"});
    const std::optional<QJsonValue> format = take(root, {}, "format", true);
    // toString gives an empty string for a value that is no string, so a wrong type is reported by
    // this comparison too.
    if (format && format->toString() != kFormatName)
        fail(QStringLiteral("format"), QStringLiteral("\"%1\" にしてください").arg(kFormatName));
    // Low and high are the same, so just this one version passes. The number returned is not
    // needed, as a mismatch is already in the problem list.
    integer(root, {}, "version", kFormatVersion, kFormatVersion, std::nullopt);
    TicketPlugin plugin;
    plugin.info = readInfo(root);
    // Set from the reader's own constant; the plug-in can't write this field, since readInfo
    // doesn't allow its name as a key.
    plugin.info.PlgInfo0 = kFormatVersion;
    plugin.comment = text(root, {}, "comment", kMaxCommentChars, false);
    // bad receives the index of the character that can't be encoded, and the message quotes that
    // character.
    if (qsizetype bad = 0; !cp932CanEncode(plugin.comment, &bad))
        fail(QStringLiteral("comment"), QStringLiteral("Shift_JIS で表せない文字「%1」があります").arg(plugin.comment.mid(bad, 1)));
    plugin.companies = readCompanies(root);
    plugin.background = color(root, {}, "background", Qt::white);
    plugin.picture = readPicture(root);
    readItems(root, plugin);
    checkCapabilities(plugin);
    return plugin;
}

// Every key of info is required, so an author has to state each capability. When the object is
// absent or of the wrong type, the defaults of PlgInfo are returned and the walk goes on with
// them.
PlgInfo Checker::readInfo(const QJsonObject &root)
{
    PlgInfo info;
    const std::optional<QJsonValue> value = take(root, {}, "info", true);
    if (!value)
        return info;
    if (!value->isObject()) {
        fail(QStringLiteral("info"), QStringLiteral("オブジェクト { } にしてください"));
        return info;
    }
    const QJsonObject object = value->toObject();
    const QString prefix = QStringLiteral("info");
    checkKeys(object, prefix,
              {"PrevWidth", "PrevHeight", "CanPrintDate", "CanPrintTime", "CanPrintRouteNo", "CanPrintStopName",
               "CanPrintBarcode", "BarcodeCount", "MaxRouteNo", "BarcodeRouteMode", "StopRangeFrom", "StopRangeTo",
               "CorpSwitch"});
    info.PrevWidth = integer(object, prefix, "PrevWidth", 1, kMaxTicketSide, std::nullopt);
    info.PrevHeight = integer(object, prefix, "PrevHeight", 1, kMaxTicketSide, std::nullopt);
    info.CanPrintDate = integer(object, prefix, "CanPrintDate", 0, 1, std::nullopt);
    info.CanPrintTime = integer(object, prefix, "CanPrintTime", 0, 1, std::nullopt);
    info.CanPrintRouteNo = integer(object, prefix, "CanPrintRouteNo", 0, 1, std::nullopt);
    info.CanPrintStopName = integer(object, prefix, "CanPrintStopName", 0, 1, std::nullopt);
    info.CanPrintBarcode = integer(object, prefix, "CanPrintBarcode", 0, 1, std::nullopt);
    info.BarcodeCount = integer(object, prefix, "BarcodeCount", 0, kMaxBarcodes, std::nullopt);
    info.MaxRouteNo = integer(object, prefix, "MaxRouteNo", 1, kMaxRouteNo, std::nullopt);
    info.BarcodeRouteMode = integer(object, prefix, "BarcodeRouteMode", 0, 2, std::nullopt);
    info.StopRangeFrom = integer(object, prefix, "StopRangeFrom", 1, kMaxStopPosition, std::nullopt);
    info.StopRangeTo = integer(object, prefix, "StopRangeTo", 1, kMaxStopPosition, std::nullopt);
    info.CorpSwitch = integer(object, prefix, "CorpSwitch", 0, kMaxCompanies, std::nullopt);
    // Each end was checked alone above; this checks the pair. Equal ends are fine: from 3 to 3
    // passes, from 5 to 3 fails.
    if (info.StopRangeTo < info.StopRangeFrom)
        fail(QStringLiteral("info.StopRangeTo"), QStringLiteral("StopRangeFrom（%1）より小さくできません").arg(info.StopRangeFrom));
    return info;
}

// Reads the optional list of company names. Too many names drop the whole list at once, before any
// single name is looked at, which keeps the number of messages bounded.
QStringList Checker::readCompanies(const QJsonObject &root)
{
    const std::optional<QJsonValue> value = take(root, {}, "companies", false);
    if (!value)
        return {};
    if (!value->isArray()) {
        fail(QStringLiteral("companies"), QStringLiteral("文字列の配列 [ ] にしてください"));
        return {};
    }
    const QJsonArray array = value->toArray();
    if (array.size() > kMaxCompanies) {
        fail(QStringLiteral("companies"), QStringLiteral("社名が多すぎます（%1 件、上限 %2 件）").arg(array.size()).arg(kMaxCompanies));
        return {};
    }
    QStringList names;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString where = QStringLiteral("companies[%1]").arg(i);
        const QString name = array.at(i).toString();
        if (!array.at(i).isString() || name.isEmpty())
            fail(where, QStringLiteral("空でない文字列にしてください"));
        else if (name.size() > kMaxCompanyChars)
            fail(where, QStringLiteral("長すぎます（%1 文字、上限 %2 文字）").arg(name.size()).arg(kMaxCompanyChars));
        else if (qsizetype bad = 0; !cp932CanEncode(name, &bad))
            fail(where, QStringLiteral("Shift_JIS で表せない文字「%1」があります").arg(name.mid(bad, 1)));
        // A refused name is added all the same, so the list keeps its length and checkCapabilities
        // doesn't also complain that there are no companies.
        names << name;
    }
    return names;
}

// Loads the picture in steps that go from cheap to costly: the name, the place on disk, the size
// in bytes, the size in pixels, and only then the decoding. A null image comes back both when no
// picture is named and when one is refused; the problem list shows which it was.
QImage Checker::readPicture(const QJsonObject &root)
{
    const QString name = text(root, {}, "picture", 128, false);
    if (name.isEmpty())
        return {};
    const QString where = QStringLiteral("picture");
    // The picture sits next to the plug-in: a bare file name keeps a plug-in
    // from reaching into other folders.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.'))
        || name.contains(QLatin1Char(':'))) {
        // The leading dot is refused because of "..", and the colon because Windows reads
        // "C:a.png" as a path on a drive.
        fail(where, QStringLiteral("プラグインと同じフォルダーにある画像のファイル名だけを書いてください"));
        return {};
    }
    const QFileInfo file(QDir(pictureFolder_).filePath(name));
    // QDir takes an empty path as the current directory, so without the test for an empty folder a
    // picture could be picked up from wherever the program was started.
    if (pictureFolder_.isEmpty() || !file.isFile()) {
        fail(where, QStringLiteral("画像ファイル %1 がプラグインと同じフォルダーにありません").arg(name));
        return {};
    }
    // The name may be a symbolic link; what it leads to must lie in the
    // plug-in's folder too, or a plug-in could have any file on the system
    // opened and probed.
    const QString folder = QFileInfo(pictureFolder_).canonicalFilePath();
    const QString target = file.canonicalFilePath();
    // The slash after the folder matters: without it, the folder "/a/plug" would also accept
    // "/a/plug2/x.png". canonicalFilePath has resolved links on both sides, so a plug-in folder
    // that is itself reached through a link still matches.
    if (folder.isEmpty() || !target.startsWith(folder + QLatin1Char('/'))) {
        fail(where, QStringLiteral("画像ファイル %1 はプラグインのフォルダーの外にあるファイルを指しています").arg(name));
        return {};
    }
    if (file.size() > kMaxPictureBytes) {
        fail(where, QStringLiteral("画像ファイルが大きすぎます（%1 バイト、上限 %2 バイト）").arg(file.size()).arg(kMaxPictureBytes));
        return {};
    }
    QImageReader reader(file.filePath());
    // The format is taken from the file's bytes, not its suffix, so a PNG named "x.jpg" still
    // loads.
    reader.setDecideFormatFromContent(true);
    // For many formats the size comes from the header without decoding the pixels, so an oversized
    // picture is refused before memory is spent on it. Formats that can't tell give an invalid
    // size and pass on to the check after read.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)) {
        fail(where, QStringLiteral("画像が大きすぎます（%1 × %2 ピクセル、上限 %3 × %3）")
                        .arg(size.width()).arg(size.height()).arg(kMaxPictureSide));
        return {};
    }
    QImage picture = reader.read();
    if (picture.isNull())
        fail(where, QStringLiteral("画像として読めません: %1").arg(reader.errorString()));
    else if (picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide)
        fail(where, QStringLiteral("画像が大きすぎます（上限 %1 × %1 ピクセル）").arg(kMaxPictureSide));
    else
        return picture;
    return {};
}

// Adds the readable items to the plug-in in the order of the array. A fault in one item doesn't
// stop the others from being checked. Places count from zero, so the first item is "items[0]".
void Checker::readItems(const QJsonObject &root, TicketPlugin &plugin)
{
    const std::optional<QJsonValue> value = take(root, {}, "items", true);
    if (!value)
        return;
    if (!value->isArray()) {
        fail(QStringLiteral("items"), QStringLiteral("項目の配列 [ ] にしてください"));
        return;
    }
    const QJsonArray array = value->toArray();
    if (array.size() > kMaxItems) {
        fail(QStringLiteral("items"), QStringLiteral("項目が多すぎます（%1 個、上限 %2 個）").arg(array.size()).arg(kMaxItems));
        return;
    }
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString prefix = QStringLiteral("items[%1]").arg(i);
        if (!array.at(i).isObject()) {
            fail(prefix, QStringLiteral("オブジェクト { } にしてください"));
            continue;
        }
        // readItem gives nothing back only when the type is missing or unknown. An item with other
        // faults is still added, so checkCapabilities counts it and doesn't report it as lacking
        // as well.
        if (std::optional<TicketItem> item = readItem(array.at(i).toObject(), prefix, plugin.info))
            plugin.items.push_back(std::move(*item));
    }
}

// The type is read first because it decides which keys are allowed and which reader handles the
// rest. Without a type no other key can be judged, so the item ends there with a single problem.
std::optional<TicketItem> Checker::readItem(const QJsonObject &object, const QString &prefix, const PlgInfo &info)
{
    const std::optional<TicketItemKind> kind = choice(object, prefix, "type", kKinds, std::optional<TicketItemKind>());
    if (!kind)
        return std::nullopt;
    TicketItem item;
    item.kind = *kind;
    switch (item.kind) {
    case TicketItemKind::Line: {
        checkKeys(object, prefix, {"type", "x1", "y1", "x2", "y2", "lineWidth", "color"});
        // The ends of a line may lie on the far edge: with PrevWidth 200, x runs from 0 to 200,
        // while the x of a rectangle stops at 199.
        const int x1 = integer(object, prefix, "x1", 0, info.PrevWidth, std::nullopt);
        const int y1 = integer(object, prefix, "y1", 0, info.PrevHeight, std::nullopt);
        const int x2 = integer(object, prefix, "x2", 0, info.PrevWidth, std::nullopt);
        const int y2 = integer(object, prefix, "y2", 0, info.PrevHeight, std::nullopt);
        item.line = QLine(x1, y1, x2, y2);
        item.lineWidth = integer(object, prefix, "lineWidth", 1, kMaxLineWidth, 1);
        item.color = color(object, prefix, "color", Qt::black);
        break;
    }
    case TicketItemKind::Box:
        checkKeys(object, prefix, {"type", "x", "y", "width", "height", "lineWidth", "color", "fill"});
        item.rect = readRect(object, prefix, info);
        // Zero is accepted for a box, whereas a line needs a width of at least 1.
        item.lineWidth = integer(object, prefix, "lineWidth", 0, kMaxLineWidth, 1);
        item.color = color(object, prefix, "color", Qt::black);
        // Without the key the fill stays an invalid QColor, which isValid() tells apart from every
        // real colour, black included.
        item.fill = color(object, prefix, "fill", QColor());
        break;
    case TicketItemKind::Barcode:
        checkKeys(object, prefix, {"type", "x", "y", "width", "height", "symbology", "data"});
        // The rectangle has to be read before the barcode, because readBarcode compares the
        // encoded size with item.rect.
        item.rect = readRect(object, prefix, info);
        readBarcode(object, prefix, item, info);
        break;
    default:
        // All kinds that print text end up here; readTextLook also checks their keys, as the
        // allowed set depends on the kind.
        readTextLook(object, prefix, item);
        item.rect = readRect(object, prefix, info);
        break;
    }
    return item;
}

void Checker::readTextLook(const QJsonObject &object, const QString &prefix, TicketItem &item)
{
    // The one extra key this kind may have. Kinds without one repeat "type", which is in the list
    // already, so the list keeps its fixed length and allows nothing new.
    const char *own = item.kind == TicketItemKind::Text ? "text"
        : (item.kind == TicketItemKind::Date || item.kind == TicketItemKind::Time) ? "format"
        : isNumberKind(item.kind) ? "digits"
                                  : "type";
    checkKeys(object, prefix, {"type", "x", "y", "width", "height", "font", "size", "bold", "color", "align", own});
    // The default is given twice on purpose: the first serves an absent key, and value_or serves
    // an unknown word, for which choice returns nothing.
    item.face = choice(object, prefix, "font", kFaces, std::optional(TicketFace::Gothic)).value_or(TicketFace::Gothic);
    item.pixelSize = integer(object, prefix, "size", 4, kMaxPixelSize, 12);
    item.bold = flag(object, prefix, "bold", false);
    item.color = color(object, prefix, "color", Qt::black);
    item.align = choice(object, prefix, "align", kAligns, std::optional<Qt::Alignment>(Qt::AlignLeft))
                     .value_or(Qt::AlignLeft);
    // The pattern of a date or time is kept in the same field as the words of a fixed text, so
    // item.text has to be read together with item.kind. A pattern is optional and stays empty when
    // it is not written.
    if (item.kind == TicketItemKind::Text)
        item.text = text(object, prefix, "text", kMaxTextChars, true);
    else if (item.kind == TicketItemKind::Date || item.kind == TicketItemKind::Time)
        item.text = text(object, prefix, "format", kMaxPatternChars, false);
    else if (isNumberKind(item.kind))
        item.digits = integer(object, prefix, "digits", 0, 9, 0);
}

// Reads a rectangle that must lie wholly on the ticket. Each number is first checked against its
// own range, then position and size together, since two values that are fine alone can still reach
// past the edge.
QRect Checker::readRect(const QJsonObject &object, const QString &prefix, const PlgInfo &info)
{
    const int x = integer(object, prefix, "x", 0, info.PrevWidth - 1, std::nullopt);
    const int y = integer(object, prefix, "y", 0, info.PrevHeight - 1, std::nullopt);
    const int width = integer(object, prefix, "width", 1, info.PrevWidth, std::nullopt);
    const int height = integer(object, prefix, "height", 1, info.PrevHeight, std::nullopt);
    // With PrevWidth 200, x 150 and width 50 end exactly at the edge and pass, while width 60
    // gives 210 and fails. On a ticket of at least one pixel, a refused x counts as 0 and a
    // refused width as 1, so neither causes a second message here. The problem is placed on the
    // item, as no single key is at fault.
    if (x + width > info.PrevWidth || y + height > info.PrevHeight)
        fail(prefix, QStringLiteral("券面（%1 × %2 ピクセル）からはみ出しています（x %3 + width %4, y %5 + height %6）")
                         .arg(info.PrevWidth).arg(info.PrevHeight).arg(x).arg(width).arg(y).arg(height));
    return QRect(x, y, width, height);
}

// Besides reading the keys, this encodes a sample barcode at load, so data that the symbology
// can't carry or that is too big for the frame is reported now and not at printing. item.rect must
// be filled in already.
void Checker::readBarcode(const QJsonObject &object, const QString &prefix, TicketItem &item, const PlgInfo &info)
{
    item.symbology = choice(object, prefix, "symbology", kSymbologies, std::optional<BarcodeSymbology>())
                         .value_or(BarcodeSymbology::Code128);
    const QString where = place(prefix, "data");
    // Both text and parseBarcodeData report their own faults. Comparing the count afterwards shows
    // whether either did, and then no sample is encoded from incomplete data.
    const std::size_t before = problems_.size();
    item.data = parseBarcodeData(text(object, prefix, "data", kMaxBarcodeDataChars, true), where);
    if (problems_.size() != before || item.data.empty())
        return;
    // Large numbers tend to give the longest data, so the highest route and stop that info allows
    // are used as the sample.
    TicketFields sample;
    sample.routeNo = info.MaxRouteNo;
    sample.stopPosition = qint16(info.StopRangeTo);
    sample.ticketNo = kSampleTicketNo;
    const EncodedBarcode encoded = encodeBarcode(item.symbology, barcodeData(item.data, sample));
    const QString sampleText = QStringLiteral("見本の値（系統 %1、区間 %2、整理券番号 %3）")
                                   .arg(sample.routeNo).arg(sample.stopPosition).arg(sample.ticketNo);
    // Without the library nothing can be checked; the drawing shows why
    // there is no barcode.
    if (encoded.libraryMissing)
        return;
    // Modules are compared directly with pixels, so each module needs at least one pixel: a code
    // 101 modules wide is refused in a frame 100 pixels wide. A null image means the encoder
    // rejected the data, and its own error text is passed on.
    if (encoded.modules.isNull())
        fail(where, QStringLiteral("%1 をこの方式で符号化できません: %2").arg(sampleText, encoded.error));
    else if (encoded.modules.width() > item.rect.width() || encoded.modules.height() > item.rect.height())
        fail(prefix, QStringLiteral("%1 のバーコードは %2 × %3 モジュールで、枠（%4 × %5 ピクセル）に収まりません")
                         .arg(sampleText).arg(encoded.modules.width()).arg(encoded.modules.height())
                         .arg(item.rect.width()).arg(item.rect.height()));
}

// Splits the data into literal parts and fields. "A{route:4}-{ticket}" becomes the literal "A",
// the route number with 4 digits, the literal "-" and the ticket number with digits 0. At the
// first fault it reports the position, counted from 1, and returns an empty list, so no half-read
// data is encoded.
std::vector<BarcodePart> Checker::parseBarcodeData(const QString &data, const QString &place)
{
    std::vector<BarcodePart> parts;
    // The digit count is a single figure from 1 to 9, so "{stop:3}" matches, while "{stop:0}" and
    // "{stop:12}" don't.
    static const QRegularExpression field(QStringLiteral("\\{([a-z]+)(?::([1-9]))?\\}"));
    qsizetype at = 0;
    while (at < data.size()) {
        if (data.at(at) == QLatin1Char('{')) {
            // The match must start exactly at this brace. Without the anchor, the search could
            // find a later field, and the text in between would be lost.
            const QRegularExpressionMatch match = field.match(data, at, QRegularExpression::NormalMatch,
                                                              QRegularExpression::AnchorAtOffsetMatchOption);
            // Stays empty both when the braces are malformed and when the name is unknown, so one
            // message covers the two cases.
            std::optional<BarcodeField> known;
            for (const Choice<BarcodeField> &entry : kBarcodeFields) {
                if (match.hasMatch() && match.captured(1) == QLatin1String(entry.name))
                    known = entry.value;
            }
            if (!known) {
                fail(place, QStringLiteral("%1 文字目: {route}、{stop}、{ticket}（桁数を付けるなら {stop:3}）のどれかにしてください")
                                .arg(at + 1));
                return {};
            }
            // Without a count the second capture is empty and toInt gives 0, which marks a field
            // with no digit count written.
            parts.push_back({true, {}, *known, match.captured(2).toInt()});
            at += match.capturedLength(0);
            continue;
        }
        const QChar c = data.at(at);
        // 0x20 to 0x7E are the printable ASCII characters. A closing brace outside a field is
        // refused too, which catches a forgotten opening brace; neither brace can therefore be
        // part of a literal.
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('}')) {
            fail(place, QStringLiteral("%1 文字目「%2」: 値の外には ASCII の印字できる文字だけを書いてください").arg(at + 1).arg(c));
            return {};
        }
        // A new literal part is opened only at the start or after a field; further characters are
        // added to it, so "AB" is one part and not two.
        if (parts.empty() || parts.back().isField)
            parts.push_back({});
        parts.back().literal += c;
        ++at;
    }
    return parts;
}

bool draws(const TicketPlugin &plugin, TicketItemKind kind)
{
    for (const TicketItem &item : plugin.items) {
        if (item.kind == kind)
            return true;
    }
    return false;
}

// Looks at what the barcodes encode, for a value that can reach the ticket without being printed
// as text.
bool barcodeCarries(const TicketPlugin &plugin, BarcodeField field)
{
    for (const TicketItem &item : plugin.items) {
        for (const BarcodePart &part : item.data) {
            if (item.kind == TicketItemKind::Barcode && part.isField && part.field == field)
                return true;
        }
    }
    return false;
}

// Compares what info promises with what the items really print. This can only run once all items
// are read, and it reports every mismatch, not just the first.
void Checker::checkCapabilities(const TicketPlugin &plugin)
{
    const PlgInfo &info = plugin.info;
    // Checks both directions: a declared 1 needs at least one matching item, and a declared 0
    // allows none. CanPrintDate 1 without a date item fails, and so does 0 with one.
    const auto agree = [this](const char *key, qint32 declared, bool drawn, const QString &what) {
        if (declared == 1 && !drawn)
            fail(place(QStringLiteral("info"), key), QStringLiteral("1 ですが、%1を印字する項目がありません").arg(what));
        if (declared == 0 && drawn)
            fail(place(QStringLiteral("info"), key), QStringLiteral("0 ですが、%1を印字する項目があります").arg(what));
    };
    agree("CanPrintDate", info.CanPrintDate, draws(plugin, TicketItemKind::Date), QStringLiteral("日付"));
    agree("CanPrintTime", info.CanPrintTime, draws(plugin, TicketItemKind::Time), QStringLiteral("時刻"));
    // The route number counts as printed when it appears as text or only inside a barcode. The
    // date, time and stop name count only as items of their own.
    agree("CanPrintRouteNo", info.CanPrintRouteNo,
          draws(plugin, TicketItemKind::RouteNo) || barcodeCarries(plugin, BarcodeField::RouteNo),
          QStringLiteral("系統番号"));
    agree("CanPrintStopName", info.CanPrintStopName, draws(plugin, TicketItemKind::StopName), QStringLiteral("停名"));
    qint32 barcodes = 0;
    for (const TicketItem &item : plugin.items)
        barcodes += item.kind == TicketItemKind::Barcode ? 1 : 0;
    agree("CanPrintBarcode", info.CanPrintBarcode, barcodes > 0, QStringLiteral("バーコード"));
    // The flag above only says whether there are barcodes; this number must match exactly, so
    // BarcodeCount 2 with one barcode item fails.
    if (info.BarcodeCount != barcodes)
        fail(QStringLiteral("info.BarcodeCount"), QStringLiteral("バーコードの項目の数（%1）と合いません").arg(barcodes));
    // Only this direction is checked: company names listed while CorpSwitch is 0 are accepted.
    if (info.CorpSwitch >= 1 && plugin.companies.isEmpty())
        fail(QStringLiteral("info.CorpSwitch"), QStringLiteral("1 以上ですが、companies に社名がありません"));
    if (draws(plugin, TicketItemKind::Company) && plugin.companies.isEmpty())
        fail(QStringLiteral("companies"), QStringLiteral("社名を印字する項目がありますが、社名がありません"));
}

} // namespace

// Puts each problem on its own line as "place: message". Problems of the file as a whole have no
// place and show the message alone. Without problems the result is empty.
QString PluginReadResult::reason() const
{
    QStringList lines;
    for (const PluginProblem &problem : problems)
        lines << (problem.place.isEmpty() ? problem.message : problem.place + QStringLiteral(": ") + problem.message);
    return lines.join(QLatin1Char('\n'));
}

// Works in stages, each of which needs the one before: size, encoding, JSON syntax, outermost
// object, then the rules in Checker. The first four return at once with a single problem. The
// picture folder is only passed on to Checker.
PluginReadResult parseTicketPlugin(const QByteArray &bytes, const QString &pictureFolder)
{
    PluginReadResult result;
    // This limit also covers bytes that a caller passes in directly, and the extra byte that
    // readTicketPlugin reads to notice a file that has grown.
    if (bytes.size() > kMaxFileBytes) {
        result.problems.push_back({{}, QStringLiteral("ファイルが大きすぎます（%1 バイト、上限 %2 バイト）").arg(bytes.size()).arg(kMaxFileBytes)});
        return result;
    }
    // These three bytes are the UTF-8 byte order mark that some editors write first. Dropping them
    // here keeps the reported line and column in step with the visible text, as both the parser
    // and lineAndColumn work on body.
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // The decoded text serves only to find bad bytes; the JSON parser gets the bytes themselves.
    // Being stateless, the decoder counts a character cut off at the end as an error instead of
    // waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(body);
    if (utf8.hasError()) {
        // The decoder puts U+FFFD in place of bad bytes, so its first occurrence gives an
        // approximate position in characters.
        const qsizetype bad = decoded.indexOf(QChar::ReplacementCharacter);
        result.problems.push_back({{}, QStringLiteral("UTF-8 の文字として正しくないバイトがあります（%1 文字目あたり）").arg(bad + 1)});
        return result;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        result.problems.push_back({lineAndColumn(body, error.offset), QStringLiteral("JSON として読めません（%1）").arg(error.errorString())});
        return result;
    }
    if (!document.isObject()) {
        result.problems.push_back({{}, QStringLiteral("いちばん外側が JSON のオブジェクト { } ではありません")});
        return result;
    }
    // Checker writes straight into result.problems, so the list is complete only after check
    // returns. The plug-in is moved into the result only when that list is empty; otherwise the
    // result carries the problems and no plug-in.
    TicketPlugin plugin = Checker(result.problems, pictureFolder).check(document.object());
    if (result.problems.empty())
        result.plugin = std::move(plugin);
    return result;
}

// Opens the file, limits how much is read and leaves the rest to parseTicketPlugin. The plug-in's
// own folder is passed as an absolute path, so a picture is found beside the plug-in even when
// path is relative.
PluginReadResult readTicketPlugin(const QString &path)
{
    PluginReadResult result;
    QFile file;
    // A folder or a pipe is no plug-in; opening a pipe could wait for ever.
    if (const RegularFileCheck check = openRegularFile(file, path); !check.isRegular()) {
        // A path that leads nowhere gets a plain "no such file" message. An empty path, like every
        // other failure, shows the reason that openRegularFile gave.
        result.problems.push_back({{}, check.status == RegularFileCheck::Status::Missing && !path.isEmpty()
                                           ? QStringLiteral("ファイルがありません")
                                           : check.reason});
        return result;
    }
    // Refuses an oversized file by its reported size, before any of it is read into memory.
    if (file.size() > kMaxFileBytes) {
        result.problems.push_back({{}, QStringLiteral("ファイルが大きすぎます（%1 バイト、上限 %2 バイト）").arg(file.size()).arg(kMaxFileBytes)});
        return result;
    }
    // One byte past the limit catches a file that grew since its size was
    // taken, without reading a hostile file whole.
    return parseTicketPlugin(file.read(kMaxFileBytes + 1), QFileInfo(path).absolutePath());
}

} // namespace helperlib
