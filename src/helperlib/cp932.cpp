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
        ucnv_setSubstChars(c.get(), "?", 1, &status);
        return c;
    }();
    ucnv_reset(conv.get());
    return conv.get();
}

} // namespace

QByteArray toCp932(const QString &text)
{
    if (text.isEmpty())
        return {};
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

bool encodesStrictly(UConverter *conv, const UChar *src, int32_t length)
{
    char buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(conv);
    ucnv_fromUChars(conv, buffer, sizeof buffer, src, length, &status);
    return U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING;
}

} // namespace

bool cp932CanEncode(const QString &text, qsizetype *firstBad)
{
    Converter conv = openConverter();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const auto *src = reinterpret_cast<const UChar *>(text.utf16());
    // Character by character, so that the first one without a code is known;
    // a surrogate pair is one character.
    for (qsizetype i = 0; i < text.size();) {
        const int32_t len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        if (!encodesStrictly(conv.get(), src + i, len)) {
            if (firstBad)
                *firstBad = i;
            return false;
        }
        i += len;
    }
    return true;
}

} // namespace helperlib
