/*
 * Finds the program, the dictionary and the voice files, and gives a setup only when all three are
 * there. findOpenJTalk() checks the program and the dictionary first and lists the voice folders
 * last; findHtsVoices() gathers the files folder by folder and then sorts them by the order of
 * kMeiStyles.
 */
#include "announce/open_jtalk_setup.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace announce {

namespace {

// The styles of the voice that comes with the program, in the order the
// dialog lists them.
const struct {
    const char *name;
    const char *label;
} kMeiStyles[] = {
    {"mei_normal", "メイ（ふつう）"}, {"mei_happy", "メイ（うれしい）"}, {"mei_bashful", "メイ（はずかしい）"},
    {"mei_angry", "メイ（おこる）"},  {"mei_sad", "メイ（かなしい）"},
};

// A name outside the table gets rank 5, one past the last entry: it sorts after the known styles,
// and labelFor() shows it by its own name.
int styleRank(const QString &name)
{
    for (std::size_t i = 0; i < std::size(kMeiStyles); ++i)
        if (name == QLatin1String(kMeiStyles[i].name))
            return int(i);
    return int(std::size(kMeiStyles));
}

QString labelFor(const QString &name)
{
    const int rank = styleRank(name);
    return rank < int(std::size(kMeiStyles)) ? QString::fromUtf8(kMeiStyles[rank].label) : name;
}

void addVoicesIn(const QString &folder, QSet<QString> &seen, QList<HtsVoice> &voices)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.htsvoice")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString name = file.completeBaseName();
        // An empty file is left out before its name is noted, so a filled one of the same name in
        // a later folder is still taken.
        if (file.size() == 0 || seen.contains(name))
            continue;
        seen.insert(name);
        voices.append({name, file.absoluteFilePath(), labelFor(name)});
    }
}

} // namespace

QList<HtsVoice> findHtsVoices(const QStringList &folders)
{
    QList<HtsVoice> voices;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        addVoicesIn(folder, seen, voices);
        const QStringList subfolders = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &sub : subfolders)
            addVoicesIn(folder + u'/' + sub, seen, voices);
    }
    // Stable, because all names outside the table share one rank and must keep the order in which
    // the folders gave them.
    std::stable_sort(voices.begin(), voices.end(),
                     [](const HtsVoice &a, const HtsVoice &b) { return styleRank(a.name) < styleRank(b.name); });
    return voices;
}

std::optional<OpenJTalkSetup> findOpenJTalk(const QStringList &voiceFolders, const QString &dictionary,
                                            const QString &program)
{
    OpenJTalkSetup setup;
    setup.program = program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("open_jtalk")) : program;
    if (setup.program.isEmpty() || !QFileInfo(setup.program).isExecutable())
        return std::nullopt;
    if (!QFileInfo(dictionary + QStringLiteral("/sys.dic")).isFile())
        return std::nullopt;
    setup.dictionary = dictionary;
    setup.voices = findHtsVoices(voiceFolders);
    // OpenJTalkEngine may fall back on the first voice without a check, so a setup with none must
    // not get out.
    if (setup.voices.isEmpty())
        return std::nullopt;
    return setup;
}

} // namespace announce
