#include "helperlib/japanese_fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <mutex>
#include <optional>

namespace helperlib {

namespace {

QStringList candidates(JapaneseFace face)
{
    switch (face) {
    case JapaneseFace::Gothic:
        return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                QStringLiteral("IPA Gothic"), QStringLiteral("IPAゴシック"), QStringLiteral("IPAPGothic")};
    case JapaneseFace::PGothic:
        return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                QStringLiteral("IPA PGothic"), QStringLiteral("IPAGothic")};
    case JapaneseFace::UIGothic:
        return {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
    case JapaneseFace::Mincho:
        return {QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
                QStringLiteral("IPA Mincho"), QStringLiteral("IPA明朝")};
    }
    return {};
}

QString firstInstalled(const QStringList &names)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &name : names)
        for (const QString &family : families)
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return family;
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? names.first() : japanese.first();
}

} // namespace

QString japaneseFamily(JapaneseFace face)
{
    // The installed fonts do not change while the program runs. Pictures
    // drawn on other threads ask too.
    static std::mutex lock;
    static std::array<std::optional<QString>, 4> matched;
    const std::lock_guard guard(lock);
    std::optional<QString> &family = matched[std::size_t(face)];
    if (!family)
        family = firstInstalled(candidates(face));
    return *family;
}

QFont japaneseFont(JapaneseFace face)
{
    QFont font;
    font.setFamilies({japaneseFamily(face)});
    // The face holds every character the windows write (JIS X 0208), so no
    // other font needs to be looked for to fill in.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace helperlib
