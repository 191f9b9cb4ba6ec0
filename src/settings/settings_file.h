#pragma once
// The settings file <executable name>.in4: eleven blocks one after another,
// little-endian, no padding, no header. A text is an unsigned 16-bit CP932
// byte count and that many bytes.
//
//   1 FolderInfo   2 PanelInfo   3 DegitInfo   4 ChimeiInfo   5 SoundInfo
//   6 SeiriPrevInfo   7 CtrlDataInfo   8 FormInfo   9 CustColors (17 x int32)
//  10 DegitPanelCount (int16, written as 70, read and not used)
//  11 DegitPanelInfo x 70 (Shift, ZeroMode, FillZero)
//
// The codec has two layers. The image holds every stored value exactly as it
// lies in the file (texts as their bytes, the block-10 count as stored, any
// bytes after block 11), so decoding and encoding an image give back the
// same bytes; the tools and the fuzz oracle rely on that. Settings are made
// from an image and back by decoding and encoding the texts.

#include "settings_records.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace settings {

inline constexpr int SettingsFileBlockCount = 11;
inline constexpr int SettingsFileTextCount = 17;
inline constexpr qint64 SettingsFileFixedBytes = 634;
// Every text empty.
inline constexpr qint64 SettingsFileEmptyBytes = SettingsFileFixedBytes + 2 * SettingsFileTextCount;
inline constexpr qint64 SettingsFileMaxTextBytes = 0xFFFF;
// The longest file the layout can describe; nothing beyond is ever read.
inline constexpr qint64 SettingsFileMaxBytes = SettingsFileEmptyBytes + SettingsFileTextCount * SettingsFileMaxTextBytes;
inline constexpr qint16 SettingsFilePanelCount = PanelCount;

enum class StoredWidth { Int16, Int32, Text };

// One stored value of the layout.
struct StoredSlot {
    int block;        // 1 to 11
    QString name;     // as SettingsModel::value takes it; "DegitPanelCount" for block 10
    FieldKind kind;   // Int16 for the block-10 count
    StoredWidth width;
};

// The 302 stored values in file order.
const std::vector<StoredSlot> &settingsFileLayout();

// "FolderInfo" ... "DegitPanelInfo" for blocks 1 to 11.
QString settingsBlockName(int block);

struct StoredValue {
    qint64 number = 0;  // integer slots, as stored (sign-extended int16/int32; colours unsigned)
    QByteArray text;    // text slots: the CP932 bytes as stored
    bool operator==(const StoredValue &) const = default;
};

struct SettingsFileImage {
    std::vector<StoredValue> values;  // one per slot of settingsFileLayout()
    QByteArray trailing;              // bytes after block 11, which the program ignores
    bool operator==(const SettingsFileImage &) const = default;
};

struct SettingsFileError {
    int block = 0;        // 1 to 11 where the file ends inside the layout
    QString field;        // the value being read there
    qint64 offset = 0;    // where that value starts in the file
    QString description;  // what is wrong and where, for the user
};

// Reads the bytes as the layout says, checking every length before it reads.
// A file that ends inside its layout fails with the block, the value and its
// offset, and gives nothing. offsets (when given) receives where each value
// starts.
std::optional<SettingsFileImage> decodeSettingsImage(const QByteArray &bytes, SettingsFileError *error,
                                                     std::vector<qint64> *offsets = nullptr);

// The exact bytes of an image. An image whose values do not match the layout
// (wrong count, a text over 65535 bytes) gives an empty array.
QByteArray encodeSettingsImage(const SettingsFileImage &image);

// The settings an image holds: texts decoded from CP932, the block-10 count
// and the trailing bytes dropped.
Settings settingsFromImage(const SettingsFileImage &image);

// The image of settings as the program writes it: texts in CP932 (a
// character CP932 lacks becomes "?"), block 10 as 70, nothing after block 11.
// Fails, naming the setting, when a text needs more than 65535 bytes.
std::optional<SettingsFileImage> imageFromSettings(const Settings &s, QString *error);

// The settings of a file that may end inside its layout, as the board loads
// it: the values the file holds, and from where it ends the values of base
// (the settings in force). complete says whether the file held them all;
// error, when given, says where a short file ends.
Settings settingsFromBytes(const QByteArray &bytes, const Settings &base, bool *complete,
                           SettingsFileError *error = nullptr);

// The two layers together.
std::optional<Settings> decodeSettingsFile(const QByteArray &bytes, SettingsFileError *error);
std::optional<QByteArray> encodeSettingsFile(const Settings &s, QString *error);

} // namespace settings
