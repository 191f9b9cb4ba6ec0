#pragma once
// Numbered tickets (整理券) of one trip: which number each stop issues.

#include <optional>
#include <vector>

namespace gtfs {

constexpr int kTicketNumbers = 70;  // fare panels on the board

// fares[a][b]: the fare from stop a to stop b (0-based, a < b), or nothing
// when the feed has none.
using FareMatrix = std::vector<std::vector<std::optional<int>>>;

// The ticket number of every stop, 1 first. Up to 70 stops, stop r issues
// ticket r. Beyond that, a stop shares the number of the stop before it when
// both charge the same to every later stop, the way operators number fare
// sections. The result may go past 70; the caller decides what that means.
std::vector<int> ticketNumbers(const FareMatrix &fares);

} // namespace gtfs
