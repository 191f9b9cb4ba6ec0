/*
 * Numbers the stops in one pass, each taking the number before it or the next one.
 */
#include "gtfs/ticket_numbers.h"

namespace gtfs {
namespace {

bool sameFaresOnward(const FareMatrix &fares, size_t earlier, size_t later)
{
    // Fares missing on both sides compare equal. The last stop has no later stop to differ on, so
    // beyond the limit it shares the number before it.
    for (size_t b = later + 1; b < fares.size(); ++b)
        if (fares[earlier][b] != fares[later][b])
            return false;
    return true;
}

} // namespace

std::vector<int> ticketNumbers(const FareMatrix &fares)
{
    const size_t stops = fares.size();
    std::vector<int> numbers(stops);
    for (size_t r = 0; r < stops; ++r) {
        if (stops <= size_t(kTicketNumbers) || r == 0)
            numbers[r] = int(r) + 1;
        else
            numbers[r] = sameFaresOnward(fares, r - 1, r) ? numbers[r - 1] : numbers[r - 1] + 1;
    }
    return numbers;
}

} // namespace gtfs
