#pragma once
// Renders texts ahead on worker threads and keeps the last few renders, so
// that "送り" speaks at once: the tape asks for the records its next moves
// will speak while the user is still listening to this one. Keyed by the
// text and by everything that changes how it sounds.

#include "announce/open_jtalk_render.h"

#include <QString>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace announce {

// One text being rendered or rendered; shared by the cache and whoever
// waits for it.
class SpeechRender {
public:
    bool done() const { return done_.load(); }
    // Only once done() is true.
    const RenderOutcome &outcome() const { return outcome_; }

private:
    friend class SpeechRenderCache;
    std::atomic<bool> done_ = false;
    RenderOutcome outcome_;
};

class SpeechRenderCache {
public:
    // How many renders are kept; older ones go first.
    static constexpr std::size_t kKept = 16;

    explicit SpeechRenderCache(OpenJTalkSetup setup);
    // Cancels the renders still running and waits for them to end.
    ~SpeechRenderCache();
    SpeechRenderCache(const SpeechRenderCache &) = delete;
    SpeechRenderCache &operator=(const SpeechRenderCache &) = delete;

    // The render of text in style: the kept one, or one started now; of the
    // renders waiting for a worker, those of higher priority go first. A
    // render that failed is not kept, so the next request tries again.
    std::shared_ptr<const SpeechRender> request(const QString &text, const SpeechStyle &style, int priority = 0);
    // How many times the program was started, for tests and benchmarks.
    int rendersStarted() const { return started_.load(); }

private:
    struct Entry {
        QString text;
        SpeechStyle style;
        std::shared_ptr<SpeechRender> render;
    };
    void dropFailed();

    const OpenJTalkSetup setup_;
    std::mutex mutex_;
    std::deque<Entry> entries_; // most recent first
    std::atomic<bool> cancel_ = false;
    std::atomic<int> started_ = 0;
    QThreadPool pool_;
};

} // namespace announce
