#include "announce/speech_render_cache.h"

#include "announce/speech_text.h"

#include <algorithm>

namespace announce {

namespace {

// Two at a time: the texts of the next "送り" and of the next "戻し".
constexpr int kWorkers = 2;

} // namespace

SpeechRenderCache::SpeechRenderCache(OpenJTalkSetup setup) : setup_(std::move(setup))
{
    pool_.setMaxThreadCount(kWorkers);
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

std::shared_ptr<const SpeechRender> SpeechRenderCache::request(const QString &text, const SpeechStyle &style)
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
    // The newest request is the one a press waits for: it goes first.
    pool_.start(
        [this, render, spoken, style] {
            render->outcome_ = renderSpeech(setup_, style, spoken, kRenderTimeoutMs, &cancel_);
            render->done_ = true;
        },
        int(started_.load()));
    return render;
}

} // namespace announce
