#include "cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace helperlib {
namespace {

// "windows-31j" is ICU's name for Microsoft's CP932 table: 0x8160 is U+FF5E
// and 0x817C is U+FF0D, where plain Shift_JIS would give U+301C and U+2212.
constexpr const char *kConverterName = "windows-31j";

struct ConverterCloser {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open(kConverterName, &status));
    if (U_FAILURE(status))
        qFatal("ICU has no %s converter: %s", kConverterName, u_errorName(status));
    return conv;
}

// Converters keep state between calls, so each thread gets its own.
UConverter *converter()
{
    thread_local Converter conv = [] {
        Converter c = openConverter();
        UErrorCode status = U_ZERO_ERROR;
        // Besides the "?" that Windows writes, a substitute other than SUB
        // makes ICU decode a malformed sequence to U+FFFD instead of U+001A.
        ucnv_setSubstChars(c.get(), "?", 1, &status);
        return c;
    }();
    ucnv_reset(conv.get());
    return conv.get();
}

// Linux input methods and JIS-based converters give these code points for
// characters that the Windows table holds under others (WAVE DASH for the
// full-width tilde of 0x8160, and so on). Windows writes its own codes for
// them, so text typed here is written the same way; reading the bytes back
// gives the Windows characters.
QChar windowsForm(QChar c)
{
    switch (c.unicode()) {
    case 0x301C: return QChar(0xFF5E); // WAVE DASH -> 0x8160
    case 0x2016: return QChar(0x2225); // DOUBLE VERTICAL LINE -> 0x8161
    case 0x2212: return QChar(0xFF0D); // MINUS SIGN -> 0x817C
    case 0x00A2: return QChar(0xFFE0); // CENT SIGN -> 0x8191
    case 0x00A3: return QChar(0xFFE1); // POUND SIGN -> 0x8192
    case 0x00AC: return QChar(0xFFE2); // NOT SIGN -> 0x81CA
    case 0x2014: return QChar(0x2015); // EM DASH -> 0x815C
    default: return c;
    }
}

QString inWindowsForms(const QString &text)
{
    QString out = text; // shares the data until a character changes
    for (qsizetype i = 0; i < out.size(); ++i)
        if (const QChar w = windowsForm(out.at(i)); w != out.at(i))
            out[i] = w;
    return out;
}

} // namespace

QByteArray toCp932(const QString &original)
{
    if (original.isEmpty())
        return {};
    const QString text = inWindowsForms(original);
    UConverter *conv = converter();
    const auto *src = reinterpret_cast<const UChar *>(text.utf16());
    QByteArray out(text.size() * 2 + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()), src, int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return QByteArray(text.size(), '?');
    out.truncate(n);
    return out;
}

QString fromCp932(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    UConverter *conv = converter();
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar *>(out.data()), int32_t(out.size()),
                                    bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return QString(bytes.size(), QChar::ReplacementCharacter);
    out.truncate(n);
    return out;
}

namespace {

// One that stops at the first character without a code, kept per thread
// as the other: opening a converter costs more than checking a name.
UConverter *strictConverter()
{
    thread_local Converter conv = [] {
        Converter c = openConverter();
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        return c;
    }();
    return conv.get();
}

bool encodesStrictly(UConverter *conv, const UChar *src, int32_t length)
{
    char buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(conv);
    ucnv_fromUChars(conv, buffer, sizeof buffer, src, length, &status);
    return U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING;
}

} // namespace

bool cp932CanEncode(const QString &original, qsizetype *firstBad)
{
    // One for one in UTF-16 units, so the index of the first bad character holds.
    const QString text = inWindowsForms(original);
    UConverter *conv = strictConverter();
    const auto *src = reinterpret_cast<const UChar *>(text.utf16());
    // Character by character, so that the first one without a code is known;
    // a surrogate pair is one character.
    for (qsizetype i = 0; i < text.size();) {
        const int32_t len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        if (!encodesStrictly(conv, src + i, len)) {
            if (firstBad)
                *firstBad = i;
            return false;
        }
        i += len;
    }
    return true;
}

} // namespace helperlib
