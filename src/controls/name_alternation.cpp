/*
 * Keeps no clock: start() resets the turn, holdIsOver() only compares times, and next() does the
 * switching.
 */
#include "controls/name_alternation.h"

namespace controls {

void NameAlternation::start(ScrollTime now, const QString &english, ScrollTime hold)
{
    english_ = english;
    hold_ = hold;
    shownSince_ = now;
    shown_ = NameLanguage::Japanese;
    alternates_ = !english.isEmpty() && hold > ScrollTime{0};
    shownFits_ = true;
}

bool NameAlternation::holdIsOver(ScrollTime now) const
{
    return alternates_ && shownFits_ && now - shownSince_ >= hold_;
}

NameLanguage NameAlternation::next(ScrollTime now)
{
    if (alternates_) {
        shown_ = shown_ == NameLanguage::Japanese ? NameLanguage::English : NameLanguage::Japanese;
        // Counted from now, so a late switch still gets its full hold.
        shownSince_ = now;
    }
    // shownFits_ still describes the previous name until setShownFits() is called.
    return shown_;
}

} // namespace controls
