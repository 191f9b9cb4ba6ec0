#pragma once
// Reads a numbered-ticket plug-in file (*.4SP, docs/ticket-plugins.md). A
// file that breaks any rule is no plug-in at all; every rule it breaks is
// kept with its place, so an author can mend them in one go.

#include "helperlib/ticket_plugin.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace helperlib {

namespace ticketlimits {
inline constexpr qint64 kMaxFileBytes = 64 * 1024;
inline constexpr int kMaxItems = 64;
inline constexpr int kMaxBarcodes = 8;
inline constexpr int kMaxCompanies = 16;
inline constexpr int kMaxCompanyChars = 32;
inline constexpr int kMaxTextChars = 64;
inline constexpr int kMaxPatternChars = 32;
inline constexpr int kMaxBarcodeDataChars = 64;
inline constexpr int kMaxCommentChars = 2000;
inline constexpr int kMaxTicketSide = 1024;
inline constexpr qint64 kMaxPictureBytes = 1024 * 1024;
inline constexpr int kMaxPictureSide = 1024;
inline constexpr int kMaxPixelSize = 200;
inline constexpr int kMaxLineWidth = 20;
inline constexpr int kMaxRouteNo = 99999;   // five route digits
inline constexpr int kMaxStopPosition = 301;
} // namespace ticketlimits

// One broken rule: where (a key path such as "items[2].width", or a line and
// column for a syntax error; empty for the file as a whole) and what.
struct PluginProblem {
    QString place;
    QString message;
};

struct PluginReadResult {
    std::optional<TicketPlugin> plugin;   // set exactly when problems is empty
    std::vector<PluginProblem> problems;

    // The problems one per line, "place: message".
    QString reason() const;
};

// Reads and checks the file at path; a background picture is looked up next
// to it.
PluginReadResult readTicketPlugin(const QString &path);

// Checks the bytes of a plug-in file; a background picture is looked up in
// pictureFolder (none can be found when it is empty).
PluginReadResult parseTicketPlugin(const QByteArray &bytes, const QString &pictureFolder);

} // namespace helperlib
