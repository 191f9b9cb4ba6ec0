/*
 * Converts between the bytes of the settings file, an image of raw stored values, and Settings.
 * The single walk in walkStored fixes the order of values for all of it: buildLayout records it as
 * slots, readValue and appendValue follow those slots through the bytes, and overlay and
 * imageFromSettings repeat the walk to pair the i-th value with the i-th member. Changing the walk
 * or a field table therefore changes reading and writing together. Texts remain CP932 bytes in the
 * image and are converted only on the way to or from Settings.
 */
#include "settings_file.h"

#include "settings_fields.h"

#include "helperlib/cp932.h"

#include <QtEndian>

#include <limits>

namespace settings {
namespace {

// Calls f(block, nameOf, kind, value) for every stored value of s in file
// order, where value refers to the qint16, qint32, quint32 or QString that is
// stored and nameOf() gives the value's name (built only when asked for).
// count stands for the block-10 count, which no record holds.
template <class S, class C, class F>
void walkStored(S &s, C &count, F &&f)
{
    // The eight named records take blocks 1 to 8 from this counter; the later blocks have fixed
    // numbers below.
    int block = 1;
    forEachRecord(s, [&](auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        for (const Field<R> &field : record<R>().fields) {
            auto nameOf = [&field] { return QString::fromLatin1(field.name); };
            // The member keeps the constness of s, so the same walk serves callers that only read
            // and overlay, which assigns through the reference.
            std::visit([&](auto member) { f(block, nameOf, field.kind, rec.*member); }, field.member);
        }
        ++block;
    });
    for (int i = 0; i < CustomColourCount; ++i)
        f(9, [i] { return QStringLiteral("CustColors(%1)").arg(i); }, FieldKind::Colour, s.custColors[std::size_t(i)]);
    // The caller supplies count so that this slot keeps its place in the sequence; leaving it out
    // would shift every panel value by one.
    f(10, [] { return QStringLiteral("DegitPanelCount"); }, FieldKind::Int16, count);
    for (int panel = 1; panel <= PanelCount; ++panel) {
        // Names count panels from 1 and the array from 0, so DegitPanelInfo(1) is degitPanels[0].
        auto &entry = s.degitPanels[std::size_t(panel - 1)];
        for (const Field<DegitPanelInfo> &field : record<DegitPanelInfo>().fields) {
            auto nameOf = [panel, &field] {
                return QStringLiteral("DegitPanelInfo(%1).%2").arg(panel).arg(QLatin1String(field.name));
            };
            std::visit([&](auto member) { f(11, nameOf, field.kind, entry.*member); }, field.member);
        }
    }
}

// Signed and unsigned 32-bit members share one width; the slot's kind tells them apart when a
// number is read.
template <class T>
constexpr StoredWidth widthOf()
{
    if constexpr (std::is_same_v<T, QString>)
        return StoredWidth::Text;
    else if constexpr (sizeof(T) == 2)
        return StoredWidth::Int16;
    else
        return StoredWidth::Int32;
}

std::vector<StoredSlot> buildLayout()
{
    std::vector<StoredSlot> slots;
    // The walk needs an object to refer to, but only the types of its members matter here, not
    // their values.
    const Settings s;
    const qint16 count = SettingsFilePanelCount;
    walkStored(s, count, [&slots](int block, auto nameOf, FieldKind kind, const auto &value) {
        using T = std::remove_cvref_t<decltype(value)>;
        slots.push_back({block, nameOf(), kind, widthOf<T>()});
    });
    return slots;
}

// Returns false in every case so that a reader can report and leave in one statement. A null error
// drops the details.
bool fail(SettingsFileError *error, const StoredSlot &slot, qint64 offset, const QString &description)
{
    if (error)
        *error = {slot.block, slot.name, offset, description};
    return false;
}

QString endsInside(const StoredSlot &slot, qint64 offset, qint64 size)
{
    return QStringLiteral("設定ファイルがブロック %1（%2）の %3 の途中で終わっています"
                          "（%3 はバイト位置 %4 から、ファイルの長さは %5 バイト）。")
        .arg(slot.block)
        .arg(settingsBlockName(slot.block), slot.name)
        .arg(offset)
        .arg(size);
}

// Reads one value at *at, checking first that it lies inside the bytes.
bool readValue(const QByteArray &bytes, const StoredSlot &slot, qint64 *at, StoredValue *value,
               SettingsFileError *error)
{
    // *at moves only after a value was read whole, so after a failure it still marks where that
    // value starts. It also never passes the end of the bytes.
    const qint64 start = *at;
    const qint64 size = bytes.size();
    const char *data = bytes.constData() + start;
    switch (slot.width) {
    case StoredWidth::Int16:
        if (size - start < 2)
            return fail(error, slot, start, endsInside(slot, start, size));
        value->number = qFromLittleEndian<qint16>(data);
        *at = start + 2;
        return true;
    case StoredWidth::Int32:
        if (size - start < 4)
            return fail(error, slot, start, endsInside(slot, start, size));
        // The bytes FF FF FF FF are 4294967295 as a colour but -1 as a position.
        value->number = slot.kind == FieldKind::Colour ? qint64(qFromLittleEndian<quint32>(data))
                                                       : qint64(qFromLittleEndian<qint32>(data));
        *at = start + 4;
        return true;
    case StoredWidth::Text: {
        if (size - start < 2)
            return fail(error, slot, start, endsInside(slot, start, size));
        const quint16 count = qFromLittleEndian<quint16>(data);
        // The two length bytes are taken off first. With 10 bytes in all and a text starting at 4,
        // 4 bytes remain, so a count of 5 fails. A count of 0 is valid and gives an empty text.
        if (size - start - 2 < count)
            return fail(error, slot, start,
                        QStringLiteral("設定ファイルのブロック %1（%2）の %3 は %4 バイトのテキストですが、"
                                       "ファイルはその途中で終わっています（長さはバイト位置 %5、テキストは %6 から、"
                                       "ファイルの長さは %7 バイト）。")
                            .arg(slot.block)
                            .arg(settingsBlockName(slot.block), slot.name)
                            .arg(count)
                            .arg(start)
                            .arg(start + 2)
                            .arg(size));
        value->text = bytes.mid(start + 2, count);
        *at = start + 2 + count;
        return true;
    }
    }
    return false;
}

// Tests only whether the value can be stored in the slot's width. A check box value of 5 passes
// here; the accepted ranges of the field tables are not consulted.
bool fitsSlot(const StoredSlot &slot, const StoredValue &value)
{
    switch (slot.width) {
    case StoredWidth::Int16:
        return value.number >= std::numeric_limits<qint16>::min() && value.number <= std::numeric_limits<qint16>::max();
    case StoredWidth::Int32:
        if (slot.kind == FieldKind::Colour)
            return value.number >= 0 && value.number <= std::numeric_limits<quint32>::max();
        return value.number >= std::numeric_limits<qint32>::min() && value.number <= std::numeric_limits<qint32>::max();
    case StoredWidth::Text:
        return value.text.size() <= SettingsFileMaxTextBytes;
    }
    return false;
}

// Call fitsSlot first, because the casts cut off high bits: 65536 in a 16-bit slot would be
// written as 0.
void appendValue(QByteArray &out, const StoredSlot &slot, const StoredValue &value)
{
    char le[4];
    switch (slot.width) {
    case StoredWidth::Int16:
        qToLittleEndian(qint16(value.number), le);
        out.append(le, 2);
        return;
    case StoredWidth::Int32:
        // The cast keeps the low 32 bits, which is right for both signs: position -1 and colour
        // 4294967295 each give FF FF FF FF.
        qToLittleEndian(quint32(value.number), le);
        out.append(le, 4);
        return;
    case StoredWidth::Text:
        qToLittleEndian(quint16(value.text.size()), le);
        out.append(le, 2);
        out.append(value.text);
        return;
    }
}

// The first count stored values into s, texts decoded from CP932; the
// block-10 count is dropped.
void overlay(Settings &s, const std::vector<StoredValue> &values, std::size_t count)
{
    // Takes the stored count during the walk and is then discarded.
    qint16 panelCount = 0;
    std::size_t i = 0;
    walkStored(s, panelCount, [&](int, auto, FieldKind, auto &target) {
        using T = std::remove_cvref_t<decltype(target)>;
        // Members from count onward keep what s already holds. The index still advances for them,
        // and count must not exceed the size of values.
        if (i < count) {
            const StoredValue &value = values[i];
            if constexpr (std::is_same_v<T, QString>)
                target = helperlib::fromCp932(value.text);
            else
                target = T(value.number);
        }
        ++i;
    });
}

} // namespace

const std::vector<StoredSlot> &settingsFileLayout()
{
    // Built on the first call and shared from then on, so returned references stay valid.
    static const std::vector<StoredSlot> layout = buildLayout();
    return layout;
}

QString settingsBlockName(int block)
{
    static const char *const names[SettingsFileBlockCount] = {
        "FolderInfo",   "PanelInfo", "DegitInfo",  "ChimeiInfo",      "SoundInfo",      "SeiriPrevInfo",
        "CtrlDataInfo", "FormInfo",  "CustColors", "DegitPanelCount", "DegitPanelInfo",
    };
    // A number outside 1 to 11 gives a null string.
    return block >= 1 && block <= SettingsFileBlockCount ? QString::fromLatin1(names[block - 1]) : QString();
}

std::optional<SettingsFileImage> decodeSettingsImage(const QByteArray &bytes, SettingsFileError *error,
                                                     std::vector<qint64> *offsets)
{
    const std::vector<StoredSlot> &layout = settingsFileLayout();
    SettingsFileImage image;
    image.values.resize(layout.size());
    // Slots after a failed one keep offset 0, because the loop stops there.
    if (offsets)
        offsets->assign(layout.size(), 0);
    qint64 at = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // Recorded before readValue moves the position, so the slot that fails has its start noted
        // too.
        if (offsets)
            (*offsets)[i] = at;
        if (!readValue(bytes, layout[i], &at, &image.values[i], error))
            return std::nullopt;
    }
    // Keeps the rest so that encoding restores the file exactly; it is empty when the file ends
    // with block 11.
    image.trailing = bytes.mid(at);
    return image;
}

QByteArray encodeSettingsImage(const SettingsFileImage &image)
{
    const std::vector<StoredSlot> &layout = settingsFileLayout();
    // An empty result cannot be mistaken for a file, since even one with every text empty has 668
    // bytes.
    if (image.values.size() != layout.size())
        return {};
    QByteArray out;
    // The texts are not counted here, so the array may still grow while values are appended.
    out.reserve(SettingsFileEmptyBytes + image.trailing.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (!fitsSlot(layout[i], image.values[i]))
            return {};
        appendValue(out, layout[i], image.values[i]);
    }
    out.append(image.trailing);
    return out;
}

Settings settingsFromImage(const SettingsFileImage &image)
{
    // An image with the wrong number of values leaves the defaults in place.
    Settings s;
    if (image.values.size() == settingsFileLayout().size())
        overlay(s, image.values, image.values.size());
    return s;
}

Settings settingsFromBytes(const QByteArray &bytes, const Settings &base, bool *complete, SettingsFileError *error)
{
    const std::vector<StoredSlot> &layout = settingsFileLayout();
    std::vector<StoredValue> values(layout.size());
    std::size_t read = 0;
    qint64 at = 0;
    // Stops at the first value that is cut short. If the file ends inside the value at index 5,
    // read stays 5 and values 0 to 4 are applied; a text cut short is not applied in part. Unlike
    // error, complete must not be null.
    while (read < layout.size() && readValue(bytes, layout[read], &at, &values[read], error))
        ++read;
    *complete = read == layout.size();
    Settings s = base;
    overlay(s, values, read);
    return s;
}

std::optional<SettingsFileImage> imageFromSettings(const Settings &s, QString *error)
{
    SettingsFileImage image;
    image.values.reserve(settingsFileLayout().size());
    const qint16 count = SettingsFilePanelCount;
    // Holds the message for the first text that is too long. The walk cannot stop early, so it
    // runs on and the image is dropped afterwards.
    QString tooLong;
    walkStored(s, count, [&](int, auto nameOf, FieldKind, const auto &source) {
        using T = std::remove_cvref_t<decltype(source)>;
        StoredValue value;
        if constexpr (std::is_same_v<T, QString>) {
            // The limit counts encoded bytes, not characters: 40000 kanji of two bytes each need
            // 80000 and fail.
            value.text = helperlib::toCp932(source);
            if (value.text.size() > SettingsFileMaxTextBytes && tooLong.isEmpty())
                tooLong = QStringLiteral("%1 は Shift_JIS で %2 バイトあり、設定ファイルには %3 バイトまでしか入りません。")
                              .arg(nameOf())
                              .arg(value.text.size())
                              .arg(SettingsFileMaxTextBytes);
        } else {
            value.number = source;
        }
        image.values.push_back(std::move(value));
    });
    if (!tooLong.isEmpty()) {
        if (error)
            *error = tooLong;
        return std::nullopt;
    }
    return image;
}

std::optional<Settings> decodeSettingsFile(const QByteArray &bytes, SettingsFileError *error)
{
    // A file that ends early gives nothing here, whereas settingsFromBytes keeps the values before
    // the end.
    const std::optional<SettingsFileImage> image = decodeSettingsImage(bytes, error);
    if (!image)
        return std::nullopt;
    return settingsFromImage(*image);
}

std::optional<QByteArray> encodeSettingsFile(const Settings &s, QString *error)
{
    const std::optional<SettingsFileImage> image = imageFromSettings(s, error);
    if (!image)
        return std::nullopt;
    // The image has one value per slot, each from a member of that width, and its text lengths
    // were checked, so encoding does not fall back to an empty array.
    return encodeSettingsImage(*image);
}

} // namespace settings
