#pragma once
// The in-memory fare table of the loaded route and the route state that goes
// with it. Plain data, no widgets.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace fare {

constexpr int kFareRows = 301;     // rows 1..301
constexpr int kFareColumns = 150;  // columns 1..150; 1..70 are the fares
constexpr int kFareColumnsShown = 70;

// Field numbers of SetFareData: 1 the name, 2 the ticket number, then column
// c as field c + 2.
constexpr int kFieldChimei = 1;
constexpr int kFieldSeiriNo = 2;
constexpr int kFirstColumnField = 3;
constexpr int kLastField = kFirstColumnField + kFareColumns - 1;  // 152

// A fare column value that late-night doubling leaves alone and the fare
// panel shows by its zero mode.
constexpr qint16 kSpecialFare = -1;

struct FareRow {
    QString Chimei;
    qint16 SeiriNo = 0;
    std::array<qint16, kFareColumns> Columns{};  // Columns[c - 1] is column c

    bool operator==(const FareRow &) const = default;
};

// Route state: written by a successful route load and by stepping.
struct RouteState {
    QString RouteDigits;  // as entered, leading zeros kept
    qint16 StartPos = 0;
    qint16 CurPos = 0;    // 0-based: the row shown is CurPos + 1
    qint16 RowCount = 0;

    bool operator==(const RouteState &) const = default;
};

// A row or field number outside the table.
class FareIndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A value that does not convert to what the field holds (a 16-bit integer).
class FareValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The 301 rows of the loaded route, indexed 1..301. Every row starts empty.
class FareTable {
public:
    // Row r, 1..301; throws FareIndexError outside that range.
    const FareRow &row(int r) const;

    // Empties every row: empty name, ticket number and all columns 0.
    void ClearFareData();

    // Writes one field of one row (see kField*). Throws FareIndexError for a
    // row outside 1..301 or a field outside 1..152, and FareValueError when
    // a number field gets a value that is not a 16-bit integer.
    void SetFareData(int row, int field, const QVariant &value);

    // Writes every field of one row at once, as SetFareData on fields 1 to
    // 152 would. Throws FareIndexError for a row outside 1..301.
    void SetFareRow(int row, const FareRow &data);

    bool operator==(const FareTable &) const = default;

private:
    static void checkRow(int r);
    std::array<FareRow, kFareRows> rows_{};
};

// The value as a signed 16-bit integer: whole numbers in range as they are,
// other numbers rounded to the nearest (ties to even), numeric text parsed.
// Throws FareValueError for anything else.
qint16 toFareInt16(const QVariant &value);

} // namespace fare
