#pragma once
// What the Open JTalk voice needs on this machine: the open_jtalk program,
// its dictionary and at least one HTS voice file. Found with a few look-ups
// of the file system, nothing is started or listed beyond the voice folders,
// so the engine is ready at once.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace announce {

// Where Debian's open-jtalk-mecab-naist-jdic puts the dictionary.
inline const QString kOpenJTalkDictionary = QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");

struct HtsVoice {
    QString name;  // the file's base name, "mei_normal": what the settings keep
    QString path;
    QString label; // what the adjustment dialog lists
    bool operator==(const HtsVoice &) const = default;
};

struct OpenJTalkSetup {
    QString program;
    QString dictionary;
    QList<HtsVoice> voices; // never empty
};

// The *.htsvoice files in each folder and in its immediate subfolders, a
// name found twice taken from the first folder; sorted with the shipped
// voice's normal style first.
QList<HtsVoice> findHtsVoices(const QStringList &folders);

// The program on the PATH (or program, when given), the dictionary (a
// folder holding sys.dic) and the voices; no value when one is missing.
std::optional<OpenJTalkSetup> findOpenJTalk(const QStringList &voiceFolders,
                                            const QString &dictionary = kOpenJTalkDictionary,
                                            const QString &program = {});

} // namespace announce
