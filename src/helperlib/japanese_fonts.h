#pragma once
// The Japanese faces the windows are drawn in, each matched once: the
// Windows face where it is installed, its metric twin (IPA) otherwise, and
// any Japanese face when neither is. A font given one installed family is
// found at once; a list of families with missing names sends the font
// database looking for substitutes again for every size and weight, which
// was a sixth of the start.

#include <QFont>
#include <QString>

namespace helperlib {

enum class JapaneseFace {
    Gothic,    // ＭＳ ゴシック, IPAGothic
    PGothic,   // ＭＳ Ｐゴシック, IPAPGothic
    UIGothic,  // MS UI Gothic, IPAPGothic
    Mincho,    // ＭＳ 明朝, IPAMincho
};

// The installed family for face; needs the application's font database.
QString japaneseFamily(JapaneseFace face);

// A font of that family, in the application's default size, that takes
// every character from that face.
QFont japaneseFont(JapaneseFace face);

} // namespace helperlib
