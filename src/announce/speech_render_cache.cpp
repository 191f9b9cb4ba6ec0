#include "announce/speech_render_cache.h"

#include "announce/speech_text.h"

#include <QThread>

#include <algorithm>

namespace announce {

namespace {

// Two at a time where there are cores for them (the texts of the next "送り"
// and of the next "戻し"); on one core, two renders at once would make the
// one a press waits for take twice as long.
int workers()
{
    return std::clamp(QThread::idealThreadCount(), 1, 2);
}

} // namespace

SpeechRenderCache::SpeechRenderCache(OpenJTalkSetup setup) : setup_(std::move(setup))
{
    pool_.setMaxThreadCount(workers());
}

SpeechRenderCache::~SpeechRenderCache()
{
    cancel_ = true;
    pool_.clear();
    pool_.waitForDone();
}

void SpeechRenderCache::dropFailed()
{
    std::erase_if(entries_, [](const Entry &e) { return e.render->done() && !e.render->outcome().speech; });
}

std::shared_ptr<const SpeechRender> SpeechRenderCache::request(const QString &text, const SpeechStyle &style,
                                                              int priority)
{
    const QString spoken = speechText(text);
    std::lock_guard lock(mutex_);
    dropFailed();
    const auto kept = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry &e) { return e.text == spoken && e.style == style; });
    if (kept != entries_.end()) {
        Entry entry = *kept;
        entries_.erase(kept);
        entries_.push_front(entry);
        return entry.render;
    }
    auto render = std::make_shared<SpeechRender>();
    entries_.push_front({spoken, style, render});
    if (entries_.size() > kKept)
        entries_.pop_back();
    ++started_;
    pool_.start(
        [this, render, spoken, style] {
            render->outcome_ = renderSpeech(setup_, style, spoken, kRenderTimeoutMs, &cancel_);
            render->done_ = true;
        },
        priority);
    return render;
}

} // namespace announce
