// The ticket plug-in reader on any bytes: what it refuses has a reason, what
// it accepts keeps within the limits and draws without fault.

#include "fuzz_check.h"

#include "helperlib/ticket_drawing.h"
#include "helperlib/ticket_plugin_reader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace helperlib::ticketlimits;

// Runs before the drawing, so a ticket size out of range aborts here instead of reaching QImage.
void checkAccepted(const helperlib::TicketPlugin &plugin)
{
    const helperlib::PlgInfo &info = plugin.info;
    FUZZ_CHECK(info.PrevWidth >= 1 && info.PrevWidth <= kMaxTicketSide);
    FUZZ_CHECK(info.PrevHeight >= 1 && info.PrevHeight <= kMaxTicketSide);
    FUZZ_CHECK(info.StopRangeFrom >= 1 && info.StopRangeFrom <= info.StopRangeTo && info.StopRangeTo <= kMaxStopPosition);
    FUZZ_CHECK(plugin.items.size() <= size_t(kMaxItems));
    FUZZ_CHECK(plugin.companies.size() <= kMaxCompanies);
    // A nonzero CorpSwitch needs at least one company; with 0 the list may be empty or not.
    FUZZ_CHECK(info.CorpSwitch == 0 || !plugin.companies.isEmpty());
    // QRect::contains returns false for a null rectangle, so an item without one needs its own way
    // through; any other must lie wholly inside the ticket, edges included.
    for (const helperlib::TicketItem &item : plugin.items)
        FUZZ_CHECK(QRect(0, 0, info.PrevWidth, info.PrevHeight).contains(item.rect) || item.rect.isNull());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Drawing text needs the fonts of a GUI application; one for the run.
    static int argc = 1;
    // QGuiApplication keeps referring to argc and argv, so these are static like the application
    // itself and outlive the first call.
    static char name[] = "ticket_plugin_fuzzer";
    static char *argv[] = {name, nullptr};
    static const auto app = std::make_unique<QGuiApplication>(argc, argv);

    // Wraps the fuzzer's buffer without copying it, so bytes is good only during this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const helperlib::PluginReadResult result = helperlib::parseTicketPlugin(bytes, {});
    if (!result.plugin) {
        FUZZ_CHECK(!result.problems.empty() && !result.reason().isEmpty());
        return 0;
    }
    FUZZ_CHECK(result.problems.empty());
    checkAccepted(*result.plugin);
    QImage ticket(result.plugin->info.PrevWidth, result.plugin->info.PrevHeight, QImage::Format_RGB32);
    // Declared after the image, so it is destroyed first and stops painting before its device
    // goes.
    QPainter painter(&ticket);
    helperlib::TicketFields fields{QStringLiteral("停留所"), QStringLiteral("01-05-2008"), QStringLiteral("12:34:56"),
                                   -7, 70, 301, 1};
    helperlib::drawTicket(painter, *result.plugin, fields);
    return 0;
}
