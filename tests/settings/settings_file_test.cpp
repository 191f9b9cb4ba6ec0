// The settings file's bytes: the first-run file against a fixture laid out by
// hand from the block table, values at their offsets, texts counted in
// CP932 bytes, the block-10 count, and files that end inside their layout.
#include "settings/settings_file.h"

#include <gmock/gmock.h>

#include <QtEndian>

namespace settings {
namespace {

// Little-endian bytes appended one field at a time, as the block table
// lists them; no codec code involved.
class Bytes {
public:
    Bytes &i16(qint16 v)
    {
        char le[2];
        qToLittleEndian(v, le);
        out.append(le, 2);
        return *this;
    }
    Bytes &i32(qint64 v)
    {
        char le[4];
        qToLittleEndian(quint32(v), le);
        out.append(le, 4);
        return *this;
    }
    Bytes &text(const QByteArray &bytes = {})
    {
        i16(qint16(bytes.size()));
        out.append(bytes);
        return *this;
    }
    QByteArray out;
};

// The first-run settings with the given fixed-date bytes (every other text
// is empty on a first run).
QByteArray firstRunFixture(const QByteArray &fixedDate)
{
    Bytes b;
    b.text().text();                                          // 1 FolderInfo
    b.i16(1).i32(0xFFFFFF).i32(0xC0FFC0).i32(0xC0FFC0);       // 2 PanelInfo
    b.i16(0).i16(0).i16(-1).i16(0).i16(-1).i16(0).i16(-1).i16(0).i16(-1).i16(0);
    b.text().text().text();
    b.i32(0x808080).i32(0x969696).i32(0x72D2F8);              // 3 DegitInfo
    for (int i = 0; i < 10; ++i)
        b.i16(0);
    b.i32(0x808080).i32(0x00FFFF).i16(-1).i16(0).i16(-1);     // 4 ChimeiInfo
    b.i32(0x00FFFF).i16(-1).i16(0);
    b.text().text().i16(-1).i16(0).i16(0).i16(-1);            // 5 SoundInfo
    b.text().i16(0).text().text().text();
    b.i16(-1).i16(0).i16(-1).i16(0).text().text().text().text();
    b.i16(0).text().i16(-1).i16(0).i16(0).text(fixedDate);    // 6 SeiriPrevInfo
    b.i16(0).i32(1).i32(0).i16(0).i16(0).i32(0).i32(0);       // 7 CtrlDataInfo
    b.i32(0).i32(0);                                          // 8 FormInfo
    for (int i = 0; i < 17; ++i)                              // 9 CustColors
        b.i32(0);
    b.i16(70);                                                // 10 DegitPanelCount
    for (int i = 0; i < 70 * 3; ++i)                          // 11 DegitPanelInfo
        b.i16(0);
    return b.out;
}

Settings firstRunWithoutDate()
{
    Settings s = firstRunSettings(QDate(2026, 4, 1));
    s.seiriPrevInfo.FixedDate.clear();
    return s;
}

QByteArray encoded(const Settings &s)
{
    QString error;
    const std::optional<QByteArray> bytes = encodeSettingsFile(s, &error);
    EXPECT_TRUE(bytes) << error.toStdString();
    return bytes.value_or(QByteArray());
}

qint64 int16At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

qint64 int32At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// Every value that can differ from the first run does, texts included.
Settings richSettings()
{
    Settings s = firstRunSettings(QDate(2026, 12, 20), QPoint(13500, 9000));
    s.folderInfo = {QStringLiteral("/home/運転士/運賃"), QStringLiteral("C:\\放送\\")};
    s.panelInfo.SeiriNumStyle = 11;
    s.panelInfo.PanelAuto = NotChosen;
    s.panelInfo.PanelPerMode = Chosen;
    s.panelInfo.PanelOffBuiltIn = NotChosen;
    s.panelInfo.PanelOffUser = Chosen;
    s.panelInfo.PanelOn2File = QStringLiteral("夜.bmp");
    s.degitInfo.DataColumnNo = 149;
    s.degitInfo.DegitLitColor = 0xFF00FF;
    s.chimeiInfo.TsugiwaMode = 2;
    s.soundInfo.StepSound3 = QStringLiteral("終点.wav");
    s.soundInfo.StepSoundColumn = 70;
    s.seiriPrevInfo.SeiriPlgPath = QStringLiteral("/plugins/標準.4SP");
    s.ctrlDataInfo = {1, 2000, 3000, CheckOn, CheckOn, -450, 15000};
    s.formInfo = {-30, 0x7FFFFFFF};
    s.custColors[16] = 0xFFFFFFFF;
    s.degitPanels[69] = {-1, 2, 32767};
    return s;
}

TEST(SettingsFile, TheLayoutHas634FixedBytesAnd17Texts)
{
    qint64 fixed = 0;
    int texts = 0;
    for (const StoredSlot &slot : settingsFileLayout()) {
        fixed += slot.width == StoredWidth::Int16 ? 2 : slot.width == StoredWidth::Int32 ? 4 : 0;
        texts += slot.width == StoredWidth::Text;
    }
    EXPECT_EQ(fixed, 634);
    EXPECT_EQ(texts, 17);
    EXPECT_EQ(settingsFileLayout().size(), 2u + 17 + 13 + 8 + 19 + 6 + 7 + 2 + 17 + 1 + 70 * 3);
}

TEST(SettingsFile, FirstRunSettingsWithEveryTextEmptyAreTheFixture)
{
    const QByteArray bytes = encoded(firstRunWithoutDate());
    EXPECT_EQ(bytes.size(), 668);
    EXPECT_EQ(bytes.toHex(' '), firstRunFixture({}).toHex(' '));
}

TEST(SettingsFile, ATenCharacterFixedDateGives678Bytes)
{
    const QByteArray bytes = encoded(firstRunSettings(QDate(2026, 12, 20)));
    EXPECT_EQ(bytes.size(), 678);
    EXPECT_EQ(bytes, firstRunFixture("2026/12/20"));
}

// Offsets follow from the block table with every text empty.
TEST(SettingsFile, FieldsLieAtTheirOffsets)
{
    Settings s = firstRunWithoutDate();
    s.panelInfo.PanelOn2User = Chosen;
    s.degitInfo.DataColumnPanel = 69;
    s.chimeiInfo.TsugiwaColor = 0x123456;
    s.soundInfo.StepSoundColumn = 70;
    s.ctrlDataInfo.ScrollSpeed = 1234;
    s.ctrlDataInfo.CtlTop = -15;
    s.formInfo.BoardTop = 7500;
    s.custColors[16] = 0x00ABCDEF;
    s.degitPanels[69].FillZero = 3;
    const QByteArray bytes = encoded(s);
    ASSERT_EQ(bytes.size(), 668);
    EXPECT_EQ(int16At(bytes, 36), -1);        // PanelOn2User, the last of PanelInfo's 34 fixed bytes
    EXPECT_EQ(int16At(bytes, 74), 69);        // DataColumnPanel, the end of DegitInfo
    EXPECT_EQ(int32At(bytes, 90), 0x123456);  // TsugiwaColor, an int32 after an int16
    EXPECT_EQ(int16At(bytes, 112), 70);       // StepSoundColumn, after StepSound
    EXPECT_EQ(int32At(bytes, 150), 1234);     // ScrollSpeed
    EXPECT_EQ(int32At(bytes, 166), -15);      // CtlTop
    EXPECT_EQ(int32At(bytes, 174), 7500);     // BoardTop
    EXPECT_EQ(int32At(bytes, 242), 0xABCDEF); // CustColors(16)
    EXPECT_EQ(int16At(bytes, 246), 70);       // DegitPanelCount
    EXPECT_EQ(int16At(bytes, 666), 3);        // DegitPanelInfo(70).FillZero
}

TEST(SettingsFile, FullWidthTextsCountTheirShiftJisBytes)
{
    Settings s = firstRunWithoutDate();
    s.folderInfo.TapeDataFolder = QStringLiteral("あいうA");
    const QByteArray bytes = encoded(s);
    EXPECT_EQ(bytes.size(), 668 + 7);
    EXPECT_EQ(int16At(bytes, 2), 7);
    EXPECT_EQ(bytes.mid(4, 7), QByteArray::fromHex("82a082a282a441"));
    EXPECT_EQ(decodeSettingsFile(bytes, nullptr), s);
}

TEST(SettingsFile, EveryValueSurvivesARoundTrip)
{
    const Settings s = richSettings();
    SettingsFileError error;
    EXPECT_EQ(decodeSettingsFile(encoded(s), &error), s) << error.description.toStdString();
}

TEST(SettingsFile, ABlockTenCountOfSevenLoadsAsSeventy)
{
    const Settings s = richSettings();
    QByteArray bytes = encoded(s);
    const qint64 countAt = bytes.size() - 420 - 2;
    ASSERT_EQ(int16At(bytes, countAt), 70);
    bytes[countAt] = 7;
    EXPECT_EQ(decodeSettingsFile(bytes, nullptr), s);
    // The image keeps the count as stored, so the file can be written back as it was.
    const std::optional<SettingsFileImage> image = decodeSettingsImage(bytes, nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(encodeSettingsImage(*image), bytes);
}

TEST(SettingsFile, AnImageGivesBackTheExactBytesItCameFrom)
{
    // An invalid Shift_JIS text (a lone lead byte, 0xFF) and bytes after block 11.
    QByteArray bytes = firstRunFixture("\x81\xff" "x") + QByteArray("tail", 4);
    const std::optional<SettingsFileImage> image = decodeSettingsImage(bytes, nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->trailing, QByteArray("tail"));
    EXPECT_EQ(encodeSettingsImage(*image), bytes);
}

TEST(SettingsFile, AFileEndingInsideItsLayoutSaysWhere)
{
    // FareDataFolder holds "ab", so every later offset moves by 2.
    QByteArray full = firstRunFixture({});
    full.replace(0, 2, QByteArray("\x02\x00" "ab", 4));
    ASSERT_EQ(full.size(), 670);
    struct Case {
        qint64 length;
        int block;
        const char *field;
        qint64 offset;
    };
    const Case cases[] = {
        {0, 1, "FareDataFolder", 0},
        {1, 1, "FareDataFolder", 0},          // inside the byte count
        {3, 1, "FareDataFolder", 0},          // inside the text
        {4, 1, "TapeDataFolder", 4},
        {6, 2, "UseSeiriNum", 6},             // each block boundary from here on
        {9, 2, "SeiriNumColorOff", 8},        // inside an int32
        {46, 3, "DegitBackColor", 46},
        {78, 4, "ChimeiBackColor", 78},
        {100, 5, "RouteSetSound", 100},
        {138, 6, "UseSeiriPrev", 138},
        {148, 6, "FixedDate", 148},
        {150, 7, "KeypadIndex", 150},
        {172, 8, "BoardLeft", 172},
        {180, 9, "CustColors(0)", 180},
        {248, 10, "DegitPanelCount", 248},
        {250, 11, "DegitPanelInfo(1).Shift", 250},
        {669, 11, "DegitPanelInfo(70).FillZero", 668},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        SettingsFileError error;
        EXPECT_FALSE(decodeSettingsFile(full.left(c.length), &error));
        EXPECT_EQ(error.block, c.block);
        EXPECT_EQ(error.field, QString::fromLatin1(c.field));
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_THAT(error.description.toStdString(),
                    ::testing::HasSubstr(QStringLiteral("バイト位置 %1").arg(c.offset).toStdString()));
    }
    EXPECT_TRUE(decodeSettingsFile(full, nullptr));
}

TEST(SettingsFile, ATextCountRunningPastTheEndIsRefusedBeforeReading)
{
    QByteArray bytes = firstRunFixture({});
    const qint64 fixedDateAt = 146;
    ASSERT_EQ(int16At(bytes, fixedDateAt), 0);
    bytes[fixedDateAt] = char(0xFF);
    bytes[fixedDateAt + 1] = char(0xFF);
    SettingsFileError error;
    EXPECT_FALSE(decodeSettingsImage(bytes, &error));
    EXPECT_EQ(error.block, 6);
    EXPECT_EQ(error.field, QStringLiteral("FixedDate"));
    EXPECT_EQ(error.offset, fixedDateAt);
    EXPECT_THAT(error.description.toStdString(), ::testing::HasSubstr("65535 バイト"));
}

TEST(SettingsFile, ATextTooLongForItsCountIsNotWritten)
{
    Settings s = firstRunWithoutDate();
    s.soundInfo.TapeSound2 = QString(0x8000, QChar(u'あ'));  // 65536 bytes
    QString error;
    EXPECT_FALSE(encodeSettingsFile(s, &error));
    EXPECT_THAT(error.toStdString(), ::testing::HasSubstr("TapeSound2"));
    s.soundInfo.TapeSound2 = QString(0xFFFF, QChar(u'a'));
    EXPECT_EQ(encoded(s).size(), 668 + 0xFFFF);
}

} // namespace
} // namespace settings
