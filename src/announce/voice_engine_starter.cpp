/*
 * Creates the engine on a worker thread, then queues its hand-over to the starter's thread, where
 * done runs once the event loop gets to it.
 */
#include "announce/voice_engine_starter.h"

#include "announce/qt_voice_engine.h"

#include <QThread>

namespace announce {

VoiceEngineStarter::VoiceEngineStarter(QObject *parent) : QObject(parent) {}

VoiceEngineStarter::~VoiceEngineStarter()
{
    // The worker uses this object for the queued call, so it must finish before the object goes.
    if (thread_)
        thread_->wait();
}

void VoiceEngineStarter::start(Done done, const QString &settingsPath)
{
    start(std::move(done), [settingsPath] { return QtVoiceEngine::create(settingsPath); });
}

void VoiceEngineStarter::start(Done done, Create create)
{
    // One start at a time: a running QThread must not be destroyed, and the reset below deletes
    // the previous one.
    if (thread_)
        thread_->wait();
    QThread *home = thread();
    thread_.reset(QThread::create([this, home, done = std::move(done), create = std::move(create)] {
        std::unique_ptr<QtVoiceEngine> engine = create();
        // Qt lets an object be moved only from the thread it lives in, so the worker has to do
        // this itself.
        if (engine)
            engine->moveToThread(home);
        // Shared, so that an engine whose hand-over never runs (the starter
        // went first) is still deleted.
        auto handed = std::make_shared<std::unique_ptr<QtVoiceEngine>>(std::move(engine));
        QMetaObject::invokeMethod(
            this, [done, handed] { done(std::move(*handed)); }, Qt::QueuedConnection);
    }));
    thread_->start();
}

} // namespace announce
