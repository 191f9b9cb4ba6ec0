// Texts from announcement files reach the speech program safely, and the
// program's wave is read with every length checked.
#include "announce/speech_text.h"
#include "announce/speech_wave.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace announce;

namespace {

// Feeds fixed inputs to the text cleaning, the sentence splitter and the wave reader, and compares
// the results exactly. The text tests run tables of input and expected output; the wave tests
// assemble RIFF bytes in memory with a small chunk builder, so a damaged file is made by leaving
// out, reordering or mislabelling a chunk. The tests share no state and may run in any order.
struct TextCase {
    const char *what;
    QString text;
    QString spoken;
};

TEST(SpeechText, DropsControlsTurnsBreaksIntoSpacesAndKeepsTheRest)
{
    // CR and LF each become a space of their own, so "\r\n" leaves two, while the space from a
    // trailing break is trimmed. Of the escape sequence only the ESC goes: "[2J" is printable and
    // stays. The last row shows both rules together: two controls dropped, one break trimmed,
    // nothing left.
    const TextCase cases[] = {
        {"kanji as they are", QStringLiteral("次は、市役所前です。"), QStringLiteral("次は、市役所前です。")},
        {"quotes stay text", QStringLiteral("\"次は\" '終点'"), QStringLiteral("\"次は\" '終点'")},
        {"a leading dash stays text", QStringLiteral("-x 次は"), QStringLiteral("-x 次は")},
        {"line breaks", QStringLiteral("次は\r\n市役所前\n"), QStringLiteral("次は  市役所前")},
        {"NUL and escapes", QStringLiteral("次は") + QChar(0) + QStringLiteral("\x1b[2J終点"),
         QStringLiteral("次は[2J終点")},
        {"format characters", QStringLiteral("終\u200b点\ufeff"), QStringLiteral("終点")},
        {"outside Shift_JIS", QStringLiteral("次は😀한국어"), QStringLiteral("次は😀한국어")},
        {"an unpaired surrogate", QStringLiteral("次は") + QChar(0xd800) + QStringLiteral("終点"),
         QStringLiteral("次は終点")},
        {"only controls", QStringLiteral("\x01\x02\n"), QString()},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(speechText(c.text), c.spoken) << c.what;
}

TEST(SpeechText, SentencesKeepTheirClosingMarks)
{
    // A space after a closing mark belongs to neither sentence, and text after the last mark forms
    // a sentence without one. Two marks in a row give two sentences, so marks are not merged; an
    // empty text gives an empty list, not a list holding an empty string.
    const struct {
        QString text;
        QStringList sentences;
    } cases[] = {
        {QStringLiteral("次は、市役所前です。おおりの方はお知らせください。"),
         {QStringLiteral("次は、市役所前です。"), QStringLiteral("おおりの方はお知らせください。")}},
        {QStringLiteral("発車します！ ご注意ください？終点"),
         {QStringLiteral("発車します！"), QStringLiteral("ご注意ください？"), QStringLiteral("終点")}},
        {QStringLiteral("。。 "), {QStringLiteral("。"), QStringLiteral("。")}},
        {QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(speechSentences(c.text), c.sentences) << qPrintable(c.text);
}

TEST(SpeechText, IsCutAtACharacterBoundaryWithinTheByteLimit)
{
    // At one byte a character the cut can land exactly on the limit, so the result has to fill it;
    // the kana below can only reach 333 * 3 = 999 bytes.
    const QString long4096 = QString(4096, u'a');
    EXPECT_EQ(speechText(long4096).toUtf8().size(), kSpeechTextMaxBytes);
    // Three bytes a character: 333 fit in 1000 bytes, the 334th does not.
    const QString kana(2000, QChar(0x3042));
    EXPECT_EQ(speechText(kana), QString(333, QChar(0x3042)));
    // Four bytes a character, and never half of a pair.
    QString emoji;
    for (int i = 0; i < 300; ++i)
        emoji += QStringLiteral("😀");
    const QString cut = speechText(emoji);
    // size() counts UTF-16 units: 1000 / 4 = 250 emoji, each a surrogate pair, makes 500.
    EXPECT_EQ(cut.size(), 2 * 250);
    // Ending on a high surrogate would mean the last pair was split.
    EXPECT_TRUE(cut.back().isLowSurrogate());
}

// A RIFF/WAVE file of chunks, built as the test needs it.
class Riff {
public:
    // Appends a chunk in call order. A claimed size of 0 or more goes into the header in place of
    // the true one while the body stays as it is, which is how a chunk comes to promise more bytes
    // than follow.
    Riff &chunk(const char id[4], const QByteArray &body, qint64 claimed = -1)
    {
        body_ += QByteArray(id, 4);
        append32(quint32(claimed < 0 ? body.size() : claimed));
        body_ += body;
        // RIFF chunks start at even offsets, and the pad byte is not counted in the chunk's size:
        // "odd" is stored as four bytes with a size of 3. A reader that does not round up misses
        // the chunk after it.
        if (body.size() % 2)
            body_ += '\0';
        return *this;
    }
    // Fills the 16-byte PCM layout by offset: tag at 0, channels at 2, rate at 4, bits at 14. Byte
    // rate and block align stay zero, so the files that must be read also require the reader to
    // accept that.
    Riff &format(int tag, int channels, int rate, int bits)
    {
        QByteArray f(16, '\0');
        qToLittleEndian<quint16>(quint16(tag), f.data());
        qToLittleEndian<quint16>(quint16(channels), f.data() + 2);
        qToLittleEndian<quint32>(quint32(rate), f.data() + 4);
        qToLittleEndian<quint16>(quint16(bits), f.data() + 14);
        return chunk("fmt ", f);
    }
    QByteArray bytes() const
    {
        QByteArray out("RIFF");
        QByteArray size(4, '\0');
        // The RIFF size covers what follows the size field: four bytes of "WAVE" plus the chunks
        // as really stored, whatever they claim.
        qToLittleEndian<quint32>(quint32(body_.size() + 4), size.data());
        return out + size + "WAVE" + body_;
    }

private:
    void append32(quint32 v)
    {
        QByteArray b(4, '\0');
        qToLittleEndian<quint32>(v, b.data());
        body_ += b;
    }
    QByteArray body_;
};

QByteArray samples(std::initializer_list<qint16> values)
{
    QByteArray b;
    for (qint16 v : values) {
        QByteArray s(2, '\0');
        qToLittleEndian<qint16>(v, s.data());
        b += s;
    }
    return b;
}

TEST(SpeechWave, ReadsPcmPastOtherChunksAndRefusesWhatItCannotPlay)
{
    const QByteArray pcm = samples({1, -2, 300, -32768});
    const auto good = readSpeechWave(Riff().chunk("LIST", "odd").format(1, 1, 48000, 16).chunk("data", pcm).bytes());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->rate, 48000);
    EXPECT_EQ(good->samples, (std::vector<std::int16_t>{1, -2, 300, -32768}));

    // A data chunk that claims more than the file holds gives what is there.
    const auto cut = readSpeechWave(Riff().format(1, 1, 22050, 16).chunk("data", pcm, 1 << 30).bytes());
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->rate, 22050);
    // Four samples take eight bytes, and those eight are read although the header claims 1 << 30.
    EXPECT_EQ(cut->samples.size(), 4u);

    // Each row breaks one thing the reader depends on. The first swaps only the four tag bytes,
    // since mid(4) keeps the rest; the oversized LIST leaves no way to reach the format behind it;
    // the short format holds 8 of the 16 bytes.
    const struct {
        const char *what;
        QByteArray file;
    } refused[] = {
        {"not RIFF", QByteArray("RIFX") + Riff().format(1, 1, 48000, 16).chunk("data", pcm).bytes().mid(4)},
        {"float samples", Riff().format(3, 1, 48000, 16).chunk("data", pcm).bytes()},
        {"8-bit samples", Riff().format(1, 1, 48000, 8).chunk("data", pcm).bytes()},
        {"stereo", Riff().format(1, 2, 48000, 16).chunk("data", pcm).bytes()},
        {"rate 0", Riff().format(1, 1, 0, 16).chunk("data", pcm).bytes()},
        {"data before its format", Riff().chunk("data", pcm).format(1, 1, 48000, 16).bytes()},
        {"no data", Riff().format(1, 1, 48000, 16).bytes()},
        {"a chunk longer than the file", Riff().chunk("LIST", "x", 1 << 30).format(1, 1, 48000, 16).bytes()},
        {"a short format", Riff().chunk("fmt ", QByteArray(8, '\1')).chunk("data", pcm).bytes()},
        {"only the header", QByteArray("RIFF\4\0\0\0WAVE")},
        {"nothing", QByteArray()},
    };
    for (const auto &r : refused)
        EXPECT_FALSE(readSpeechWave(r.file)) << r.what;
}

TEST(SpeechWave, LeadingSilenceGoesBeforeTheFirstLoudSample)
{
    // With a threshold of 64 the samples 3 and -5 count as silence, so the first loud sample is
    // 900 at index 6. Keeping two samples before it removes the first 6 - 2 = 4; the quiet ones
    // after it stay.
    sound::Pcm16Mono speech{{0, 3, -5, 0, 0, 0, 900, 10, 0}, 1000};
    trimLeadingSilence(speech, 64, 2); // 2 ms at 1 kHz: two samples kept
    EXPECT_EQ(speech.samples, (std::vector<std::int16_t>{0, 0, 900, 10, 0}));
    // No sample reaches the threshold, so there is no word to keep silence for and the whole
    // speech goes.
    sound::Pcm16Mono quiet{{0, 3, -5}, 1000};
    trimLeadingSilence(quiet, 64, 2);
    EXPECT_TRUE(quiet.samples.empty());
}

} // namespace
