#include "announce/qt_voice_engine.h"

#include "announce/speech_service_probe.h"
#include "announce/voice_adjust_dialog.h"

#include <QSet>
#include <QTextToSpeech>

namespace announce {

namespace {

// How long a running speech service may take to answer before it counts as
// wedged.
constexpr int kServiceAnswerMs = 2000;

std::unique_ptr<QTextToSpeech> startEngine(const QString &name)
{
    if (name == QStringLiteral("speechd") && !speechServiceAnswers(kServiceAnswerMs))
        return nullptr;
    auto speech = name.isEmpty() ? std::make_unique<QTextToSpeech>() : std::make_unique<QTextToSpeech>(name);
    if (speech->state() == QTextToSpeech::Error)
        return nullptr;
    return speech;
}

bool isJapanese(const QLocale &locale)
{
    return locale.language() == QLocale::Japanese;
}

// The stored locale where the engine offers it, else a Japanese one, else
// the engine's own.
QLocale chooseLocale(const QTextToSpeech &speech, const QString &stored)
{
    const QList<QLocale> locales = speech.availableLocales();
    for (const QLocale &locale : locales)
        if (!stored.isEmpty() && locale.name() == stored)
            return locale;
    for (const QLocale &locale : locales)
        if (isJapanese(locale))
            return locale;
    return speech.locale();
}

QString languageLabel(const QLocale &locale)
{
    const QString native = locale.nativeLanguageName();
    return native.isEmpty() ? QLocale::languageToString(locale.language()) : native;
}

} // namespace

QtVoiceEngine::QtVoiceEngine(std::unique_ptr<QTextToSpeech> speech, VoiceChoice choice, QString settingsPath)
    : speech_(std::move(speech)), choice_(std::move(choice)), settingsPath_(std::move(settingsPath))
{
}

QtVoiceEngine::~QtVoiceEngine() = default;

QStringList QtVoiceEngine::qtEngineNames()
{
    return QTextToSpeech::availableEngines();
}

std::unique_ptr<QtVoiceEngine> QtVoiceEngine::create(const QString &settingsPath)
{
    const VoiceChoice stored = readVoiceChoice(settingsPath);
    QStringList names = qtEngineNames();
    if (names.removeAll(stored.engine) > 0)
        names.prepend(stored.engine);
    for (const QString &name : names) {
        std::unique_ptr<QTextToSpeech> speech = startEngine(name);
        if (!speech)
            continue;
        std::unique_ptr<QtVoiceEngine> engine(new QtVoiceEngine(std::move(speech), {}, settingsPath));
        VoiceChoice choice = stored;
        if (name != stored.engine)
            choice = VoiceChoice{name, {}, {}, stored.rate, stored.pitch, stored.volume};
        engine->applyVoice(choice);
        if (!engine->speech_->availableVoices().isEmpty())
            return engine;
    }
    return nullptr;
}

void QtVoiceEngine::applyVoice(const VoiceChoice &choice)
{
    speech_->setLocale(chooseLocale(*speech_, choice.locale));
    if (!choice.voice.isEmpty()) {
        const QList<QVoice> voices = speech_->availableVoices();
        for (const QVoice &voice : voices)
            if (voice.name() == choice.voice) {
                speech_->setVoice(voice);
                break;
            }
    }
    speech_->setRate(choice.rate);
    speech_->setPitch(choice.pitch);
    speech_->setVolume(choice.volume);
    choice_ = choice;
    choice_.locale = speech_->locale().name();
    choice_.voice = speech_->voice().name();
}

bool QtVoiceEngine::use(const VoiceChoice &choice)
{
    if (choice.engine == choice_.engine) {
        applyVoice(choice);
        return true;
    }
    std::unique_ptr<QTextToSpeech> next = startEngine(choice.engine);
    if (!next)
        return false;
    std::swap(speech_, next);
    const VoiceChoice previous = choice_;
    applyVoice(choice);
    if (!speech_->availableVoices().isEmpty())
        return true;
    std::swap(speech_, next);
    choice_ = previous;
    return false;
}

QList<VoiceEntry> QtVoiceEngine::voices()
{
    const QLocale current = speech_->locale();
    const QVoice currentVoice = speech_->voice();
    QList<QLocale> order;
    for (const QLocale &locale : speech_->availableLocales())
        if (isJapanese(locale))
            order.append(locale);
    if (!isJapanese(current))
        order.append(current);

    QList<VoiceEntry> entries;
    QSet<QString> seen;
    for (const QLocale &locale : order) {
        speech_->setLocale(locale);
        for (const QVoice &voice : speech_->availableVoices()) {
            const QString key = locale.name() + u'/' + voice.name();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            entries.append({locale.name(), voice.name(),
                            QStringLiteral("%1（%2）").arg(voice.name(), languageLabel(locale))});
        }
    }
    speech_->setLocale(current);
    speech_->setVoice(currentVoice);
    return entries;
}

void QtVoiceEngine::moveToThread(QThread *thread)
{
    speech_->moveToThread(thread);
}

bool QtVoiceEngine::saveChoice() const
{
    return writeVoiceChoice(settingsPath_, choice_);
}

void QtVoiceEngine::speak(const QString &text)
{
    speech_->say(text);
}

void QtVoiceEngine::stop()
{
    speech_->stop();
}

int QtVoiceEngine::state() const
{
    switch (speech_->state()) {
    case QTextToSpeech::Ready:
        return kVoiceReady;
    case QTextToSpeech::Speaking:
        return kVoiceSpeaking;
    case QTextToSpeech::Paused:
        return kVoicePaused;
    default:
        return kVoiceFailed;
    }
}

void QtVoiceEngine::showAdjustDialog(QWidget *owner, const QString &title)
{
    VoiceAdjustDialog dialog(*this, owner);
    dialog.setWindowTitle(title);
    dialog.exec();
}

} // namespace announce
