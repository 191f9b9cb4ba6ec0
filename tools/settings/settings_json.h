#pragma once
// The readable form of a settings file: JSON with one object per record in
// stored order, the custom colours and the 70 panel entries as arrays, the
// block-10 count as stored. Colours are written as "0x00BBGGRR" hexadecimal
// texts. A text that Shift_JIS bytes do not give back exactly (an invalid
// byte, a second code of one character) is written as {"cp932": "<hex>"},
// and bytes after block 11 as "TrailingBytes", so that a file and its JSON
// turn into each other byte for byte.

#include "settings/settings_file.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace settingstool {

QByteArray imageToJson(const settings::SettingsFileImage &image);

// Every value must be there, each in the range of its stored width; unknown
// names are refused so that a misspelt one is not silently lost.
std::optional<settings::SettingsFileImage> imageFromJson(const QByteArray &json, QString *error);

// Whether the bytes decode from Shift_JIS and encode again to the same bytes.
bool textRoundTrips(const QByteArray &bytes);

// How a value reads for people: texts decoded (and marked when their bytes
// are no valid Shift_JIS), colours in hexadecimal.
QString readableValue(const settings::StoredSlot &slot, const settings::StoredValue &value);

} // namespace settingstool
