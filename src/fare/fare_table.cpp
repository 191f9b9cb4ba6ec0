/*
 * Keeps the route's rows in an array and converts loosely typed values to the 16-bit numbers it
 * holds. Callers count rows from 1 and the array from 0, so each access by row number passes
 * checkRow before 1 is subtracted. A value is converted before it is assigned, so a failed
 * conversion leaves the field as it was.
 */
#include "fare/fare_table.h"

#include <cmath>
#include <limits>
#include <string>

namespace fare {

namespace {

[[noreturn]] void throwValueError(const QVariant &value)
{
    throw FareValueError("value " + value.toString().toStdString()
                         + " is not a 16-bit integer (-32768..32767)");
}

double numericValue(const QVariant &value, bool *ok)
{
    // Text is trimmed before parsing, so " 120 " gives 120; empty text fails.
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toDouble(ok);
    if (!value.canConvert<double>()) {
        *ok = false;
        return 0;
    }
    return value.toDouble(ok);
}

} // namespace

qint16 toFareInt16(const QVariant &value)
{
    // Integers are by far the most common input (a whole route is loaded
    // field by field), so they skip the conversion through double.
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Short) {
        const int v = value.toInt();
        if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
            throwValueError(value);
        return static_cast<qint16>(v);
    }
    bool ok = false;
    const double v = numericValue(value, &ok);
    // Text such as "nan" or "inf" parses successfully, so ok alone does not prove a usable number.
    if (!ok || !std::isfinite(v))
        throwValueError(value);
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
    // and throws.
    const double rounded = std::nearbyint(v);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        throwValueError(value);
    return static_cast<qint16>(rounded);
}

void FareTable::checkRow(int r)
{
    if (r < 1 || r > kFareRows)
        throw FareIndexError("row " + std::to_string(r) + " is outside 1.."
                             + std::to_string(kFareRows));
}

const FareRow &FareTable::row(int r) const
{
    checkRow(r);
    return rows_[r - 1];
}

void FareTable::ClearFareData()
{
    rows_.fill(FareRow{});
}

void FareTable::SetFareRow(int row, const FareRow &data)
{
    checkRow(row);
    rows_[row - 1] = data;
}

void FareTable::SetFareData(int row, int field, const QVariant &value)
{
    checkRow(row);
    if (field < kFieldChimei || field > kLastField)
        throw FareIndexError("field " + std::to_string(field) + " is outside 1.."
                             + std::to_string(kLastField));
    // Both numbers are checked by now, so fields 3..152 map to the indexes 0..149 of Columns.
    FareRow &target = rows_[row - 1];
    if (field == kFieldChimei)
        target.Chimei = value.toString();
    else if (field == kFieldSeiriNo)
        target.SeiriNo = toFareInt16(value);
    else
        target.Columns[field - kFirstColumnField] = toFareInt16(value);
}

} // namespace fare
