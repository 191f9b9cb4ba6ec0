#include "controls/digit_format.h"

#include "helperlib/ascii_chars.h"

#include <cmath>

namespace controls::digit_format {

namespace {

bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isRealType(int typeId) { return typeId == QMetaType::Double || typeId == QMetaType::Float; }

// The digits of text from i on: how many there are.
qsizetype digitsAt(QStringView text, qsizetype i)
{
    qsizetype end = i;
    while (end < text.size() && helperlib::isAsciiDigit(text[end]))
        ++end;
    return end - i;
}

bool isSignAt(QStringView text, qsizetype i) { return i < text.size() && (text[i] == u'+' || text[i] == u'-'); }

// A decimal number in a text: an optional sign, digits with at most one
// point among or before them, and an optional exponent; blanks around it.
bool isDecimalText(QStringView text)
{
    qsizetype i = isSignAt(text, 0) ? 1 : 0;
    const qsizetype whole = digitsAt(text, i);
    i += whole;
    qsizetype fraction = 0;
    if (i < text.size() && text[i] == u'.') {
        fraction = digitsAt(text, ++i);
        i += fraction;
    }
    if (whole + fraction == 0)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        i += isSignAt(text, i + 1) ? 2 : 1;
        const qsizetype exponent = digitsAt(text, i);
        if (exponent == 0)
            return false;
        i += exponent;
    }
    return i == text.size();
}

std::optional<double> textNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!isDecimalText(trimmed))
        return std::nullopt;
    bool ok = false;
    const double d = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

bool isEmptyText(const QVariant &value)
{
    return !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// What the zero mode makes of a value: the value itself, a 0 or nothing.
enum class ZeroOutcome { Kept, Zero, Blank };

ZeroOutcome zeroOutcome(const QVariant &value, std::optional<double> number, int zeroMode)
{
    const bool zero = number && *number == 0;
    const bool minusOne = number && *number == -1;
    const bool empty = isEmptyText(value);
    switch (zeroMode) {
    case 0:
        return zero || empty ? ZeroOutcome::Blank : ZeroOutcome::Kept;
    case 1:
        return zero || empty ? ZeroOutcome::Zero : ZeroOutcome::Kept;
    case 2:
        if (minusOne)
            return ZeroOutcome::Zero;
        return zero ? ZeroOutcome::Blank : ZeroOutcome::Kept;
    case 3:
        return zero || minusOne || empty ? ZeroOutcome::Zero : ZeroOutcome::Kept;
    default:
        return ZeroOutcome::Kept;
    }
}

} // namespace

std::optional<double> numericValue(const QVariant &value)
{
    const int type = value.typeId();
    // Every fare is an int: read as it is, without a conversion.
    if (type == QMetaType::Int)
        return *static_cast<const int *>(value.constData());
    if (isIntegerType(type))
        return value.toDouble();
    if (isRealType(type)) {
        const double d = value.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (type == QMetaType::QString)
        return textNumber(value.toString());
    return std::nullopt;
}

QString valueText(const QVariant &value)
{
    const int type = value.typeId();
    if (type == QMetaType::Int)
        return QString::number(*static_cast<const int *>(value.constData()));
    if (isIntegerType(type))
        return type == QMetaType::ULongLong ? QString::number(value.toULongLong())
                                            : QString::number(value.toLongLong());
    if (isRealType(type)) {
        const double d = value.toDouble();
        // 15 significant digits and no trailing ".0", as Visual Basic prints a Double.
        return d == 0 ? QStringLiteral("0") : QString::number(d, 'g', 15).toUpper();
    }
    return value.isValid() ? value.toString() : QString();
}

QVariant applyZeroRule(const QVariant &value, int zeroMode)
{
    switch (zeroOutcome(value, numericValue(value), zeroMode)) {
    case ZeroOutcome::Zero:
        return QVariant(0);
    case ZeroOutcome::Blank:
        return QVariant(QString());
    case ZeroOutcome::Kept:
        break;
    }
    return value;
}

QString zeroFilled(double number, int fillZero)
{
    const double whole = std::round(number); // halves away from zero
    QString digits = QString::number(std::fabs(whole), 'f', 0);
    if (digits.size() < fillZero)
        digits.prepend(QString(fillZero - digits.size(), QLatin1Char('0')));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

QString panelText(const QVariant &value, int keta, int zeroMode, int fillZero, int shift)
{
    if (keta < 1)
        return QString();
    // The text of the value the zero rule gives, made without converting
    // that value again: a step of the board formats 70 fares.
    const auto number = numericValue(value);
    QString text;
    switch (zeroOutcome(value, number, zeroMode)) {
    case ZeroOutcome::Blank:
        break;
    case ZeroOutcome::Zero:
        text = fillZero >= 1 ? zeroFilled(0, fillZero) : QStringLiteral("0");
        break;
    case ZeroOutcome::Kept:
        text = number && fillZero >= 1 ? zeroFilled(*number, fillZero) : valueText(value);
        break;
    }
    // Only the last keta characters are shown, so more blanks than cells add nothing.
    if (shift >= 1)
        text.append(QString(std::min(shift, keta), QLatin1Char(' ')));
    return text.right(keta);
}

qint16 normalizedKeta(qint16 keta) { return keta < 1 || keta > 15 ? qint16(4) : keta; }

qint16 normalizedDegitSize(qint16 size) { return size >= 1 && size <= 3 ? size : qint16(0); }

qint16 normalizedZeroMode(qint16 zeroMode) { return zeroMode >= 4 ? qint16(0) : zeroMode; }

qint16 normalizedFillZero(qint16 fillZero, qint16 keta) { return fillZero > keta ? keta : fillZero; }

qint16 normalizedShift(qint16 shift, qint16 keta)
{
    if (shift > keta - 1)
        shift = qint16(keta - 1);
    return shift < 0 ? qint16(0) : shift;
}

} // namespace controls::digit_format
