/*
 * Converts a settings image to JSON and back, and formats single values for reading. Both
 * directions follow settingsFileLayout(), where slot i describes values[i]. The writer relies on
 * the order of that layout, while the reader fetches named fields by key, so the order of keys in
 * the JSON is free. Reading stops at the first error and gives no image. Text that would change
 * when decoded and encoded again travels as hex, which is what keeps the round trip exact to the
 * byte.
 */
#include "settings_json.h"

#include "helperlib/cp932.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace settingstool {

using settings::FieldKind;
using settings::SettingsFileImage;
using settings::StoredSlot;
using settings::StoredValue;
using settings::StoredWidth;

namespace {

// Blocks before this one are written as objects with one member a slot; these three have shapes of
// their own in imageToJson and valueOf. The keys written there as literals must equal
// settingsBlockName for the same block, since rootKeys accepts names from that function.
constexpr int CustColorsBlock = 9;
constexpr int PanelCountBlock = 10;
constexpr int PanelsBlock = 11;
const QString TrailingKey = QStringLiteral("TrailingBytes");
const QString Cp932Key = QStringLiteral("cp932");

QByteArray jsonString(const QString &text)
{
    // QJsonDocument escapes exactly as JSON wants; only the brackets go.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The compact array is ["text"], so dropping the first and last byte leaves the quoted and
    // escaped string.
    return array.mid(1, array.size() - 2);
}

// Gives eight hex digits from the low 32 bits: 255 becomes 0x000000FF. toUpper applies to the
// digits alone, so the prefix stays the lower-case 0x that convertNumber looks for.
QString colourText(qint64 number)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(quint32(number), 8, 16, QLatin1Char('0')).toUpper();
}

QByteArray jsonValue(const StoredSlot &slot, const StoredValue &value)
{
    if (slot.width == StoredWidth::Text) {
        // A plain string is used when it leads back to the same bytes. Otherwise the bytes
        // themselves are kept as hex pairs separated by blanks, the form that convertText and
        // hexBytes take back.
        if (textRoundTrips(value.text))
            return jsonString(helperlib::fromCp932(value.text));
        return "{\"" + Cp932Key.toLatin1() + "\": \"" + value.text.toHex(' ') + "\"}";
    }
    if (slot.kind == FieldKind::Colour)
        return jsonString(colourText(value.number));
    return QByteArray::number(value.number);
}

// The name of a panel entry's field: "Shift" of "DegitPanelInfo(7).Shift".
QString panelFieldName(const StoredSlot &slot)
{
    // For a name without a dot indexOf gives -1, so mid starts at 0 and the whole name comes back.
    return slot.name.mid(slot.name.indexOf(u'.') + 1);
}

} // namespace

// Stricter than asking whether the bytes can be decoded: a character with two codes may decode
// well and still come back as the other code, and that counts as a failure too.
bool textRoundTrips(const QByteArray &bytes)
{
    return helperlib::toCp932(helperlib::fromCp932(bytes)) == bytes;
}

QByteArray imageToJson(const SettingsFileImage &image)
{
    const std::vector<StoredSlot> &layout = settings::settingsFileLayout();
    QByteArray out = "{\n";
    // One index runs through all the blocks without being reset, so the layout must be sorted by
    // block and image.values must have an entry for each slot.
    std::size_t i = 0;
    for (int block = 1; block < CustColorsBlock; ++block) {
        out += "  " + jsonString(settings::settingsBlockName(block)) + ": {\n";
        // The separator goes before each member except the first, because JSON allows no comma
        // after the last one.
        for (bool first = true; i < layout.size() && layout[i].block == block; ++i, first = false)
            out += QByteArray(first ? "" : ",\n") + "    " + jsonString(layout[i].name) + ": "
                   + jsonValue(layout[i], image.values[i]);
        out += "\n  },\n";
    }
    out += "  \"CustColors\": [";
    // Ends on the first slot that is not a colour. That slot must be the panel count, which the
    // next statement writes before i steps over it; all slots after it are taken as panel fields.
    for (bool first = true; layout[i].block == CustColorsBlock; ++i, first = false)
        out += QByteArray(first ? "" : ", ") + jsonValue(layout[i], image.values[i]);
    out += "],\n  \"DegitPanelCount\": " + jsonValue(layout[i], image.values[i]) + ",\n";
    ++i;
    out += "  \"DegitPanelInfo\": [\n";
    for (bool firstPanel = true; i < layout.size(); firstPanel = false) {
        out += QByteArray(firstPanel ? "" : ",\n") + "    {";
        // Slots with the same text before the dot form one object, so DegitPanelInfo(7).Shift goes
        // under the prefix DegitPanelInfo(7). Panel slot names must contain a dot: without one the
        // inner loop would match nothing and i would stand still.
        const QString panel = layout[i].name.left(layout[i].name.indexOf(u'.'));
        for (bool first = true; i < layout.size() && layout[i].name.startsWith(panel + u'.'); ++i, first = false)
            out += QByteArray(first ? "" : ", ") + jsonString(panelFieldName(layout[i])) + ": "
                   + jsonValue(layout[i], image.values[i]);
        out += "}";
    }
    out += "\n  ]";
    // The key is left out when there are no such bytes, and readTrailing takes its absence to mean
    // none.
    if (!image.trailing.isEmpty())
        out += ",\n  " + jsonString(TrailingKey) + ": \"" + image.trailing.toHex(' ') + "\"";
    return out + "\n}\n";
}

namespace {

// Fills an image from the root object, one layout slot at a time. Helpers that fail put their
// message in error and return false or nothing, and their callers pass this straight up, so the
// message of the first failure is the one that remains.
class JsonReader {
public:
    explicit JsonReader(QJsonObject root) : root_(std::move(root)) {}

    // On failure the image may be partly filled, so the caller has to drop it, as imageFromJson
    // does.
    bool read(SettingsFileImage &image)
    {
        if (!knownKeysOnly(root_, rootKeys(), QStringLiteral("最上位")))
            return false;
        const std::vector<StoredSlot> &layout = settings::settingsFileLayout();
        image.values.resize(layout.size());
        int indexInBlock = 0;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const StoredSlot &slot = layout[i];
            // Position of the slot within its block, starting again at 0 when the block changes:
            // blocks 9, 9, 10 give 0, 1, 0. Arrays need it because their entries have no names to
            // look up.
            indexInBlock = i > 0 && layout[i - 1].block == slot.block ? indexInBlock + 1 : 0;
            const std::optional<QJsonValue> json = valueOf(slot, indexInBlock);
            // When json is empty, valueOf has already set error.
            if (!json || !convert(slot, *json, image.values[i]))
                return false;
        }
        return readTrailing(image.trailing);
    }

    QString error;

private:
    // Returns false so that a bool function can fail with one statement; functions that return an
    // optional call it and then return nullopt.
    bool fail(const QString &message)
    {
        error = message;
        return false;
    }

    // Includes the key for trailing bytes, so it is accepted where present, but nothing here
    // demands that a key exists.
    static QStringList rootKeys()
    {
        QStringList keys;
        for (int block = 1; block <= settings::SettingsFileBlockCount; ++block)
            keys << settings::settingsBlockName(block);
        return keys << TrailingKey;
    }

    // An unknown name is refused rather than skipped, so a misspelt field is reported under the
    // name the user typed. Absent fields are found later, when their slot is looked up.
    bool knownKeysOnly(const QJsonObject &object, const QStringList &known, const QString &where)
    {
        for (const QString &key : object.keys())
            if (!known.contains(key))
                return fail(QStringLiteral("%1 に知らない項目 \"%2\" があります。").arg(where, key));
        return true;
    }

    // The object of a record, checked once for names it should not have.
    std::optional<QJsonObject> recordObject(int block)
    {
        const QString name = settings::settingsBlockName(block);
        const QJsonValue value = root_.value(name);
        // A missing key gives an undefined value, which is no object either, so this one test
        // covers both cases in the message.
        if (!value.isObject()) {
            fail(QStringLiteral("\"%1\" がないか、オブジェクトではありません。").arg(name));
            return std::nullopt;
        }
        // valueOf comes here for each slot of a record. Remembering the block saves gathering its
        // field names again for the second and later slots.
        if (checkedRecords_.contains(block))
            return value.toObject();
        QStringList fields;
        for (const StoredSlot &slot : settings::settingsFileLayout())
            if (slot.block == block)
                fields << slot.name;
        if (!knownKeysOnly(value.toObject(), fields, name))
            return std::nullopt;
        checkedRecords_ << block;
        return value.toObject();
    }

    std::optional<QJsonArray> arrayOf(const QString &name, qsizetype size)
    {
        const QJsonValue value = root_.value(name);
        // The exact size is required, which keeps the later at() calls within the array and
        // refuses surplus entries as well as missing ones.
        if (!value.isArray() || value.toArray().size() != size) {
            fail(QStringLiteral("\"%1\" は %2 個の値の配列でなければなりません。").arg(name).arg(size));
            return std::nullopt;
        }
        return value.toArray();
    }

    std::optional<QJsonValue> member(const QJsonObject &object, const QString &key, const QString &where)
    {
        // Asks for the key and not for the value, so a member set to null passes here and is
        // refused by convertText or convertNumber with a message about its type.
        if (!object.contains(key)) {
            fail(QStringLiteral("%1 がありません。").arg(where));
            return std::nullopt;
        }
        return object.value(key);
    }

    // index counts the values of block 11: three to a panel.
    std::optional<QJsonValue> panelMember(const StoredSlot &slot, int index)
    {
        const std::optional<QJsonArray> panels = arrayOf(settings::settingsBlockName(PanelsBlock), settings::PanelCount);
        if (!panels)
            return std::nullopt;
        // Index 20 gives 20 / 3 + 1 = 7, the seventh panel, found at array position 6. This holds
        // as long as the layout keeps three slots to a panel, in panel order.
        const int panel = index / 3 + 1;
        const QJsonValue entry = panels->at(panel - 1);
        if (!entry.isObject()) {
            fail(QStringLiteral("DegitPanelInfo の %1 番目がオブジェクトではありません。").arg(panel));
            return std::nullopt;
        }
        if (!knownKeysOnly(entry.toObject(), {QStringLiteral("Shift"), QStringLiteral("ZeroMode"), QStringLiteral("FillZero")},
                           QStringLiteral("DegitPanelInfo の %1 番目").arg(panel)))
            return std::nullopt;
        // Within the panel the field is found by name, so Shift, ZeroMode and FillZero may stand
        // in any order. The slot's full name goes into the message.
        return member(entry.toObject(), panelFieldName(slot), slot.name);
    }

    std::optional<QJsonValue> valueOf(const StoredSlot &slot, int indexInBlock)
    {
        if (slot.block == CustColorsBlock) {
            const std::optional<QJsonArray> colours = arrayOf(QStringLiteral("CustColors"), settings::CustomColourCount);
            return colours ? std::optional(colours->at(indexInBlock)) : std::nullopt;
        }
        // The panel count is a bare number at the top level, so it is looked up in the root
        // instead of in a record object.
        if (slot.block == PanelCountBlock)
            return member(root_, slot.name, slot.name);
        if (slot.block == PanelsBlock)
            return panelMember(slot, indexInBlock);
        const std::optional<QJsonObject> object = recordObject(slot.block);
        if (!object)
            return std::nullopt;
        return member(*object, slot.name, settings::settingsBlockName(slot.block) + u'.' + slot.name);
    }

    bool convert(const StoredSlot &slot, const QJsonValue &json, StoredValue &value)
    {
        if (slot.width == StoredWidth::Text)
            return convertText(slot, json, value.text);
        return convertNumber(slot, json, value.number);
    }

    bool convertText(const StoredSlot &slot, const QJsonValue &json, QByteArray &bytes)
    {
        // The hex form must be an object with this one key and a string value. An object with
        // further keys falls through to the message that a text is expected.
        if (json.isObject() && json.toObject().keys() == QStringList{Cp932Key} && json[Cp932Key].isString()) {
            if (!hexBytes(json[Cp932Key].toString(), bytes))
                return fail(QStringLiteral("%1 の cp932 は 2 桁ずつの 16 進数でなければなりません。").arg(slot.name));
        } else if (json.isString()) {
            qsizetype bad = 0;
            const QString text = json.toString();
            // bad is a position counted from 0, and the message counts from 1, so a fault in the
            // first character is reported as character 1.
            if (!helperlib::cp932CanEncode(text, &bad))
                return fail(QStringLiteral("%1 の %2 文字目は Shift_JIS（CP932）で表せません。").arg(slot.name).arg(bad + 1));
            bytes = helperlib::toCp932(text);
        } else {
            return fail(QStringLiteral("%1 はテキストでなければなりません。").arg(slot.name));
        }
        // Measured after encoding, for both forms of input, because the limit is in bytes: ten
        // characters of two bytes each count as 20.
        if (bytes.size() > settings::SettingsFileMaxTextBytes)
            return fail(QStringLiteral("%1 は %2 バイトあり、%3 バイトまでしか入りません。")
                            .arg(slot.name)
                            .arg(bytes.size())
                            .arg(settings::SettingsFileMaxTextBytes));
        return true;
    }

    bool convertNumber(const StoredSlot &slot, const QJsonValue &json, qint64 &number)
    {
        bool ok = false;
        // The digits after 0x are read as hex; with none, or with other characters among them, ok
        // stays false. A minus sign can get through toLongLong, but the range of a colour starts
        // at 0 and refuses the result below.
        if (slot.kind == FieldKind::Colour && json.isString() && json.toString().startsWith(QStringLiteral("0x")))
            number = json.toString().mid(2).toLongLong(&ok, 16);
        else if (json.isDouble() && std::trunc(json.toDouble()) == json.toDouble() && std::abs(json.toDouble()) < 1e12) {
            // JSON numbers arrive as doubles. The conditions above let through whole values such
            // as 12.0 but not 12.5, and the bound of 1e12 keeps them where a double is exact and
            // the cast to qint64 is defined.
            number = qint64(json.toDouble());
            ok = true;
        }
        if (!ok)
            return fail(QStringLiteral("%1 は整数でなければなりません%2。")
                            .arg(slot.name, slot.kind == FieldKind::Colour ? QStringLiteral("（\"0x00BBGGRR\" でも可）") : QString()));
        // Checks against the stored width, so that encoding cannot cut a value: 70000 in a 16-bit
        // slot is refused because the highest value is 32767.
        const auto [low, high] = widthRange(slot);
        if (number < low || number > high)
            return fail(QStringLiteral("%1 の値 %2 は %3 から %4 の範囲の外です。").arg(slot.name).arg(number).arg(low).arg(high));
        return true;
    }

    static std::pair<qint64, qint64> widthRange(const StoredSlot &slot)
    {
        // Width is asked before kind, so a 16-bit slot has the signed 16-bit range whatever it
        // holds. Colours of other widths are unsigned, up to 4294967295, and the remaining numbers
        // are signed 32-bit.
        if (slot.width == StoredWidth::Int16)
            return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
        if (slot.kind == FieldKind::Colour)
            return {0, std::numeric_limits<quint32>::max()};
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }

    static bool hexBytes(QString text, QByteArray &bytes)
    {
        // Blanks are dropped wherever they stand, so "81 40" and "8140" both give two bytes.
        text.remove(u' ');
        static const QRegularExpression pairs(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
        // fromHex skips characters that are not hex digits instead of failing, so the text has to
        // be checked first. An empty text matches and gives no bytes.
        if (!pairs.match(text).hasMatch())
            return false;
        bytes = QByteArray::fromHex(text.toLatin1());
        return true;
    }

    bool readTrailing(QByteArray &trailing)
    {
        // trailing is left as it came, which is empty for the new image that imageFromJson passes
        // in.
        if (!root_.contains(TrailingKey))
            return true;
        if (!root_.value(TrailingKey).isString() || !hexBytes(root_.value(TrailingKey).toString(), trailing))
            return fail(QStringLiteral("%1 は 2 桁ずつの 16 進数のテキストでなければなりません。").arg(TrailingKey));
        return true;
    }

    QJsonObject root_;
    QList<int> checkedRecords_;
};

} // namespace

// error may be null, in which case a failure shows only as an empty result.
std::optional<SettingsFileImage> imageFromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A null document means the text did not parse, and parseError describes that. Valid JSON with
    // an array at the top gets the other message.
    if (document.isNull() || !document.isObject()) {
        if (error)
            *error = document.isNull()
                         ? QStringLiteral("JSON として読めません（%1 文字目）：%2").arg(parseError.offset).arg(parseError.errorString())
                         : QStringLiteral("JSON の最上位がオブジェクトではありません。");
        return std::nullopt;
    }
    JsonReader reader(document.object());
    SettingsFileImage image;
    if (!reader.read(image)) {
        if (error)
            *error = reader.error;
        return std::nullopt;
    }
    return image;
}

// For the reader's eye, not for reading back. The size given is that of the stored bytes, not of
// the characters. Text that does not round-trip is shown decoded, replacement characters included,
// with its bytes in hex after it so that nothing is hidden.
QString readableValue(const StoredSlot &slot, const StoredValue &value)
{
    if (slot.width == StoredWidth::Text) {
        const QString text = QStringLiteral("\"%1\"（%2 バイト）").arg(helperlib::fromCp932(value.text)).arg(value.text.size());
        return textRoundTrips(value.text) ? text : text + QStringLiteral(" 正しい Shift_JIS ではないバイト: ") + QString::fromLatin1(value.text.toHex(' '));
    }
    if (slot.kind == FieldKind::Colour)
        return colourText(value.number);
    return QString::number(value.number);
}

} // namespace settingstool
