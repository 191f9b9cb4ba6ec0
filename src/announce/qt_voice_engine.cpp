#include "announce/qt_voice_engine.h"

#include "announce/speech_service_probe.h"
#include "announce/speech_text.h"
#include "announce/voice_adjust_dialog.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSet>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>

#include <QDeadlineTimer>

#include <atomic>
#include <optional>

namespace announce {

namespace {

// How long a running speech service may take to answer before it counts as
// wedged.
constexpr int kServiceAnswerMs = 2000;
// Creating Qt's speech-dispatcher engine lists every voice of every
// synthesiser: seconds with espeak-ng.
constexpr int kStartMs = 30000;
// How often the watch asks the service.
constexpr int kWatchMs = 2000;
const QString kSpeechd = QStringLiteral("speechd");

std::unique_ptr<QTextToSpeech> startEngine(const QString &name)
{
    if (name == kSpeechd && !speechServiceAnswers(kServiceAnswerMs))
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

// An English locale the engine offers: American English where there is one,
// else the first (espeak-ng has British, American, Caribbean and Scottish).
std::optional<QLocale> englishLocale(const QTextToSpeech &speech)
{
    std::optional<QLocale> first;
    for (const QLocale &locale : speech.availableLocales()) {
        if (locale.language() != QLocale::English)
            continue;
        if (locale.territory() == QLocale::UnitedStates)
            return locale;
        if (!first)
            first = locale;
    }
    return first;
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

// What lives on the speech thread. Only the thread touches tts; the other
// members are set once or atomic. Deleted from outside once its thread has
// ended; a thread wedged inside the service's client library can neither be
// stopped nor waited for, so its Speech is left to the end of the process
// (release() instead of delete), and tasks still queued find it alive.
struct QtVoiceEngine::Speech {
    QThread thread;
    QObject context; // on the thread; the tasks run in its name
    std::unique_ptr<QTextToSpeech> tts;
    VoiceChoice choice;
    // Only the latest text is spoken when several queued up behind a stall.
    std::atomic<quint64> latestText = 0;
    // The newest text that has been spoken to its end, cut off or dropped.
    std::atomic<quint64> endedText = 0;
    // Only on the thread: the text last handed to the service, and whether
    // the service has said that it began.
    quint64 saying = 0;
    bool begun = false;
    // The watch's questions: the number of the last one answered, and the
    // answer.
    std::atomic<quint64> answered = 0;
    std::atomic<bool> answer = true;

    Speech()
    {
        thread.setObjectName(QStringLiteral("mirune-speech"));
        context.moveToThread(&thread);
        thread.start();
    }
    ~Speech() = default;

    void post(std::function<void()> task) { QMetaObject::invokeMethod(&context, std::move(task), Qt::QueuedConnection); }

    // Runs task on the thread and waits for it at most timeoutMs; false when
    // it did not end in time (it still runs later).
    bool run(std::function<void()> task, int timeoutMs)
    {
        auto done = std::make_shared<QSemaphore>();
        post([task = std::move(task), done] {
            task();
            done->release();
        });
        return done->tryAcquire(1, timeoutMs);
    }

    // Ends the thread within timeoutMs, the engine going with it; false
    // when the thread is stuck.
    bool finish(int timeoutMs)
    {
        post([this] {
            tts.reset();
            thread.quit();
        });
        return thread.wait(QDeadlineTimer(timeoutMs));
    }

    bool start(const QString &engine)
    {
        std::unique_ptr<QTextToSpeech> next = startEngine(engine);
        if (!next)
            return false;
        // A text the engine before was saying will never be reported spoken.
        endedText = saying;
        begun = false;
        tts = std::move(next);
        QObject::connect(tts.get(), &QTextToSpeech::stateChanged, &context,
                         [this](QTextToSpeech::State now) { stateChanged(now); });
        return true;
    }

    void say(const QString &text, quint64 number)
    {
        if (number != latestText || !tts || text.isEmpty()) {
            endedText = number; // never said
            return;
        }
        saying = number;
        begun = false;
        tts->say(text);
    }

    // The service reports a text's beginning and its end (or cancel) some
    // time after say(); the Ready of a text cut off before comes first. Qt's
    // speech-dispatcher engine cannot tell its own client's reports from
    // those of another in the same program (the English voice's), and hands
    // every engine all of them: so only a report that follows this engine's
    // own say() counts, and the engine's state is that of its own texts.
    void stateChanged(QTextToSpeech::State now)
    {
        if (now == QTextToSpeech::Speaking) {
            begun = true;
        } else if (now == QTextToSpeech::Error || (begun && now == QTextToSpeech::Ready)) {
            endedText = saying;
            begun = false;
        }
    }

    void applyVoice(const VoiceChoice &wanted)
    {
        tts->setLocale(chooseLocale(*tts, wanted.locale));
        if (!wanted.voice.isEmpty()) {
            const QList<QVoice> voices = tts->availableVoices();
            for (const QVoice &voice : voices)
                if (voice.name() == wanted.voice) {
                    tts->setVoice(voice);
                    break;
                }
        }
        tts->setRate(wanted.rate);
        tts->setPitch(wanted.pitch);
        tts->setVolume(wanted.volume);
        choice = wanted;
        choice.locale = tts->locale().name();
        choice.voice = tts->voice().name();
    }

    // Whether the service answers; a service that answers after it did not
    // is connected to anew.
    bool answers(bool wasAnswering)
    {
        if (choice.engine == kSpeechd && probeSpeechService(kServiceAnswerMs) != SpeechServiceState::Answers)
            return false;
        if (wasAnswering && tts && tts->state() != QTextToSpeech::Error)
            return true;
        const VoiceChoice kept = choice;
        if (!start(kept.engine))
            return false;
        applyVoice(kept);
        return true;
    }

    QList<VoiceEntry> listVoices()
    {
        const QLocale current = tts->locale();
        const QVoice currentVoice = tts->voice();
        QList<QLocale> order;
        for (const QLocale &locale : tts->availableLocales())
            if (isJapanese(locale))
                order.append(locale);
        if (!isJapanese(current))
            order.append(current);

        QList<VoiceEntry> entries;
        QSet<QString> seen;
        for (const QLocale &locale : order) {
            tts->setLocale(locale);
            for (const QVoice &voice : tts->availableVoices()) {
                const QString key = locale.name() + u'/' + voice.name();
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                entries.append({locale.name(), voice.name(),
                                QStringLiteral("%1（%2）").arg(voice.name(), languageLabel(locale))});
            }
        }
        tts->setLocale(current);
        tts->setVoice(currentVoice);
        return entries;
    }
};

// On the user-interface thread: asks the service every few seconds and
// reads the answers the speech thread leaves in Speech.
struct QtVoiceEngine::Watch {
    QObject context;
    QTimer timer{&context};
    QElapsedTimer asked;
    quint64 question = 0;
    bool answering = true;
};

QtVoiceEngine::QtVoiceEngine(std::unique_ptr<Speech> speech, VoiceChoice choice, QString settingsPath)
    : speech_(std::move(speech)), watch_(std::make_unique<Watch>()), choice_(std::move(choice)),
      settingsPath_(std::move(settingsPath))
{
    watch_->timer.setInterval(kWatchMs);
    QObject::connect(&watch_->timer, &QTimer::timeout, &watch_->context, [this] { watchService(); });
    // Started by the thread the watch ends up on.
    QMetaObject::invokeMethod(&watch_->context, [this] { watch_->timer.start(); }, Qt::QueuedConnection);
}

QtVoiceEngine::~QtVoiceEngine()
{
    watch_.reset();
    if (!speech_->finish(kServiceAnswerMs))
        speech_.release();
}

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
    return startFirst(
        names,
        [stored](const QTextToSpeech &, const QString &name) -> std::optional<VoiceChoice> {
            if (name == stored.engine)
                return stored;
            return VoiceChoice{name, {}, {}, stored.rate, stored.pitch, stored.volume};
        },
        settingsPath);
}

std::unique_ptr<QtVoiceEngine> QtVoiceEngine::createEnglish()
{
    return startFirst(
        qtEngineNames(),
        [](const QTextToSpeech &speech, const QString &name) -> std::optional<VoiceChoice> {
            const std::optional<QLocale> english = englishLocale(speech);
            if (!english)
                return std::nullopt;
            VoiceChoice choice;
            choice.engine = name;
            choice.locale = english->name();
            return choice;
        },
        QString());
}

std::unique_ptr<QtVoiceEngine> QtVoiceEngine::startFirst(const QStringList &names, const Choose &choose,
                                                         const QString &settingsPath)
{
    auto speech = std::make_unique<Speech>();
    auto started = std::make_shared<std::atomic<bool>>(false);
    Speech *const on = speech.get();
    const bool answered = on->run(
        [speech = on, names, choose, started] {
            for (const QString &name : names) {
                if (!speech->start(name))
                    continue;
                const std::optional<VoiceChoice> choice = choose(*speech->tts, name);
                if (!choice)
                    continue;
                speech->applyVoice(*choice);
                if (!speech->tts->availableVoices().isEmpty()) {
                    *started = true;
                    return;
                }
            }
            speech->tts.reset();
        },
        kStartMs);
    if (!answered) {
        speech.release(); // stuck in the service: see Speech
        return nullptr;
    }
    if (!*started) {
        if (!speech->finish(kServiceAnswerMs))
            speech.release();
        return nullptr;
    }
    const VoiceChoice choice = speech->choice;
    return std::unique_ptr<QtVoiceEngine>(new QtVoiceEngine(std::move(speech), choice, settingsPath));
}

void QtVoiceEngine::moveToThread(QThread *thread)
{
    watch_->context.moveToThread(thread);
}

void QtVoiceEngine::watchService()
{
    Speech *const speech = speech_.get();
    if (watch_->question != 0 && speech->answered != watch_->question) {
        // The speech thread has not come to the question: it is stuck in a
        // call to the service.
        if (watch_->asked.elapsed() > 2 * kServiceAnswerMs)
            setAnswering(false);
        return;
    }
    if (watch_->question != 0)
        setAnswering(speech->answer);
    const quint64 question = ++watch_->question;
    watch_->asked.start();
    const bool wasAnswering = watch_->answering;
    speech->post([speech, question, wasAnswering] {
        speech->answer = speech->answers(wasAnswering);
        speech->answered = question;
    });
}

void QtVoiceEngine::setAnswering(bool answering)
{
    if (answering == watch_->answering)
        return;
    watch_->answering = answering;
    notifyUsableChanged();
}

bool QtVoiceEngine::usable() const
{
    return watch_->answering;
}

bool QtVoiceEngine::use(const VoiceChoice &choice)
{
    auto changed = std::make_shared<std::optional<VoiceChoice>>();
    Speech *const speech = speech_.get();
    const bool answered = speech->run(
        [speech, choice, changed] {
            if (choice.engine != speech->choice.engine) {
                std::unique_ptr<QTextToSpeech> previous = std::move(speech->tts);
                const VoiceChoice before = speech->choice;
                if (!speech->start(choice.engine) || (speech->applyVoice(choice), speech->tts->availableVoices().isEmpty())) {
                    speech->tts = std::move(previous);
                    speech->choice = before;
                    return;
                }
            } else {
                speech->applyVoice(choice);
            }
            *changed = speech->choice;
        },
        choice.engine != choice_.engine ? kStartMs : kServiceAnswerMs);
    if (!answered || !changed->has_value())
        return false;
    choice_ = **changed;
    return true;
}

QList<VoiceEntry> QtVoiceEngine::voices()
{
    auto entries = std::make_shared<QList<VoiceEntry>>();
    Speech *const speech = speech_.get();
    if (!speech->run([speech, entries] { *entries = speech->listVoices(); }, kServiceAnswerMs))
        return {};
    return *entries;
}

bool QtVoiceEngine::saveChoice() const
{
    return writeVoiceChoice(settingsPath_, choice_);
}

void QtVoiceEngine::speak(const QString &text)
{
    const QString spoken = speechText(text);
    const quint64 number = ++speech_->latestText;
    speaking_ = number;
    Speech *const speech = speech_.get();
    speech->post([speech, spoken, number] { speech->say(spoken, number); });
}

void QtVoiceEngine::stop()
{
    ++speech_->latestText;
    speaking_ = 0;
    Speech *const speech = speech_.get();
    speech->post([speech] {
        if (speech->tts)
            speech->tts->stop();
    });
}

int QtVoiceEngine::state() const
{
    if (!usable())
        return kVoiceFailed;
    // The service has not yet said that the last text ended.
    return speaking_ > speech_->endedText ? kVoiceSpeaking : kVoiceReady;
}

void QtVoiceEngine::showAdjustDialog(QWidget *owner, const QString &title)
{
    VoiceAdjustDialog dialog(*this, owner);
    dialog.setWindowTitle(title);
    dialog.exec();
}

} // namespace announce
