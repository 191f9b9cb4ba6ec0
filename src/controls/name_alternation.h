#pragma once
// Which language the stop-name line shows, as a function of time and of the
// scroll. A stop with an English name shows the Japanese name first, then the
// English one, and so on by turns: a name that fits the line stays for the
// switching time; a name that scrolls stays until it has scrolled through
// once. Plain arithmetic on the times it is given, so tests drive it with a
// clock of their own.

#include "controls/chimei_scroll.h"

#include <QString>

namespace controls {

enum class NameLanguage { Japanese, English };

class NameAlternation {
public:
    // A new stop: the Japanese name is shown from time now. An empty English
    // name, or hold <= 0, keeps the Japanese name for good.
    void start(ScrollTime now, const QString &english, ScrollTime hold);

    // The line tells whether the name it now shows fits (and so waits for
    // the switching time) or scrolls (and so waits to have passed once).
    void setShownFits(bool fits) { shownFits_ = fits; }

    // True when, at time now, a name that fits has been shown for the
    // switching time: the caller switches with next().
    bool holdIsOver(ScrollTime now) const;

    // How long a name that fits has still to stay, at time now.
    ScrollTime holdLeft(ScrollTime now) const { return hold_ - (now - shownSince_); }

    // The other language, shown from time now.
    NameLanguage next(ScrollTime now);

    bool alternates() const { return alternates_; }
    bool shownFits() const { return shownFits_; }
    NameLanguage shown() const { return shown_; }
    const QString &english() const { return english_; }

private:
    QString english_;
    ScrollTime hold_{0};
    ScrollTime shownSince_{0};
    NameLanguage shown_ = NameLanguage::Japanese;
    bool alternates_ = false;
    bool shownFits_ = true;
};


} // namespace controls
