/*
 * Plays animations on numbered tracks, with queueing, mixing and notifications. Each track slot
 * points to its current entry, which links to the queued entries after it and to the one it is
 * blending from. Update moves the times and only queues notifications, Apply writes the pose from
 * those times, and Drain calls the handlers. Calls that change the current entry drain at once,
 * unless a delivery is already running. Ended entries go back to a pool only after every queued
 * notification has been delivered.
 */
#include "host/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "host/log/Log.h"
#include "host/skeleton/Skeleton.h"

namespace Host::Skeleton {

namespace {
void NegativeTrack(int track) {
    std::string text = "Animation track must not be negative: ";
    text.append(std::to_string(track));
    Log::Error(text);
}
}  // namespace

void TrackEntry::SetTrackTime(float time) {
    // Written so that NaN, like a negative time, becomes 0.
    trackTime_ = time >= 0.f ? time : 0.f;
    updated_ = false;  // the next update starts from here, including this instant
}

// With a duration of 1 and a track time of 2.25, a loop gives 0.25 and a single play gives 1. A
// loop of zero length gives 0, because fmod by zero would give NaN.
float TrackEntry::AnimationTime() const {
    const float d = animation_->duration();
    if (loop) return d > 0.f ? std::fmod(trackTime_, d) : 0.f;
    return std::min(trackTime_, d);
}

// Without the updated_ test, a zero-length animation would read complete the moment it was set.
// SetTrackTime clears that flag, so completion also waits for the next update after a jump.
bool TrackEntry::IsComplete() const { return updated_ && trackTime_ >= animation_->duration(); }

// Clears the listeners as well, so the next animation to use this entry does not call handlers
// added for the last one.
void TrackEntry::ResetForReuse() {
    animation_ = &Animation::Empty();
    trackIndex_ = 0;
    loop = false;
    timeScale = 1.f;
    delay_ = trackTime_ = mixDuration_ = mixTime_ = 0.f;
    updated_ = current_ = false;
    next_ = mixingFrom_ = nullptr;
    onStart.Clear();
    onInterrupt.Clear();
    onEnd.Clear();
    onComplete.Clear();
    onEvent.Clear();
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    queue_.reserve(32);
    disposed_.reserve(8);
}

AnimationState::~AnimationState() = default;

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a) {
        std::string text = "Animation not found: \"";
        text.append(name).append("\" in skeleton \"").append(data_->name()).append("\"");
        Log::Error(text);
    }
    return a;
}

// owned_ keeps each entry alive as long as the state, while pool_ only lists those free for reuse.
// Pooled entries were already reset by Drain, so only the three fields below need setting.
TrackEntry* AnimationState::NewEntry(int track, const Animation& animation, bool loop) {
    TrackEntry* entry;
    if (!pool_.empty()) {
        entry = pool_.back();
        pool_.pop_back();
    } else {
        owned_.push_back(std::make_unique<TrackEntry>());
        entry = owned_.back().get();
    }
    entry->animation_ = &animation;
    entry->trackIndex_ = track;
    entry->loop = loop;
    return entry;
}

void AnimationState::EnsureTrack(int track) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(track) + 1, nullptr);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::Queue(EventType type, TrackEntry* entry, const Event* event) { queue_.push_back({type, entry, event}); }

// The entry is not reset here, because the queue still points to it and its End handlers have yet
// to run.
void AnimationState::EndEntry(TrackEntry* entry) {
    Queue(EventType::End, entry);
    disposed_.push_back(entry);
}

void AnimationState::DiscardQueued(TrackEntry* entry) {
    TrackEntry* next = entry->next_;
    // Unlinks the chain first, so the current entry no longer leads to entries on their way to the
    // pool.
    entry->next_ = nullptr;
    while (next) {
        TrackEntry* after = next->next_;
        disposed_.push_back(next);  // never started: no notifications
        next = after;
    }
}

// Puts an entry in the track's slot and queues the notifications in order: Interrupt for the old
// entry, End for whatever it was still blending from, End for the old entry itself when there is
// no mix, then Start. With a mix, the old entry's End waits until UpdateTrack finishes the blend.
// At most one older entry is ever being blended out.
void AnimationState::SetCurrent(int track, TrackEntry* entry, bool interrupt) {
    EnsureTrack(track);
    TrackEntry*& slot = tracks_[static_cast<std::size_t>(track)];
    TrackEntry* from = slot;
    if (from) {
        if (interrupt) Queue(EventType::Interrupt, from);
        // A mix still running is cut short: only the latest pose blends out.
        if (from->mixingFrom_) {
            EndEntry(from->mixingFrom_);
            from->mixingFrom_ = nullptr;
        }
        // The mix duration must be set before this call, as SetEmptyAnimation does; set later, it
        // finds the old entry already ended.
        if (entry->mixDuration_ > 0.f) {
            entry->mixingFrom_ = from;
        } else {
            EndEntry(from);
        }
    }
    entry->current_ = true;
    slot = entry;
    Queue(EventType::Start, entry);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    const Animation* a = Find(animationName);
    return a ? SetAnimation(track, *a, loop) : nullptr;
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0) {
        NegativeTrack(track);
        return nullptr;
    }
    EnsureTrack(track);
    if (TrackEntry* current = tracks_[static_cast<std::size_t>(track)]) DiscardQueued(current);
    TrackEntry* entry = NewEntry(track, animation, loop);
    SetCurrent(track, entry, true);
    // Outside a delivery, the Start handlers run before this returns, so a handler the caller then
    // adds to the entry's own onStart does not hear this start.
    Drain();
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    const Animation* a = Find(animationName);
    return a ? AddAnimation(track, *a, loop, delay) : nullptr;
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (track < 0) {
        NegativeTrack(track);
        return nullptr;
    }
    EnsureTrack(track);
    TrackEntry* last = tracks_[static_cast<std::size_t>(track)];
    while (last && last->next_) last = last->next_;
    TrackEntry* entry = NewEntry(track, animation, loop);
    if (!last) {
        // With nothing before it, the delay is a plain wait and a negative one counts as 0. Start
        // is still notified right away; only the entry's time and pose wait.
        entry->delay_ = std::max(0.f, delay);
        SetCurrent(track, entry, true);
        Drain();
        return entry;
    }
    if (delay <= 0.f) {
        // From the end of the pass the last entry will be in when it gets there.
        const float d = last->duration();
        float end = d;
        // For a loop of 2 seconds now at 4.5, the current pass ends at 6, so a delay of -0.5
        // starts the new entry at 5.5. A last entry that is itself still queued has time 0, which
        // gives the end of its first pass.
        if (last->loop && d > 0.f) end = d * (std::floor(std::max(last->trackTime_, 0.f) / d) + 1.f);
        delay = std::max(0.f, end + delay);
    }
    entry->delay_ = delay;
    // From here the delay is measured in the last entry's track time, not in seconds of waiting.
    last->next_ = entry;
    return entry;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (track < 0) return nullptr;
    EnsureTrack(track);
    if (TrackEntry* current = tracks_[static_cast<std::size_t>(track)]) DiscardQueued(current);
    TrackEntry* entry = NewEntry(track, Animation::Empty(), false);
    entry->mixDuration_ = std::max(0.f, mixDuration);
    SetCurrent(track, entry, true);
    Drain();
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    const float mix = std::max(0.f, mixDuration);
    TrackEntry* last = GetCurrent(track);
    while (last && last->next_) last = last->next_;
    // A delay counted from the end lets the mix finish when the entry before it does.
    TrackEntry* entry = AddAnimation(track, Animation::Empty(), false, last && delay <= 0.f ? delay - mix : delay);
    // Setting the mix afterwards is enough: a queued entry reads it only when it becomes current,
    // and on an empty track there is nothing to blend from.
    if (entry) entry->mixDuration_ = mix;
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        if (tracks_[static_cast<std::size_t>(i)]) SetEmptyAnimation(i, mixDuration);
}

// Queues End without Interrupt. The slot stays as an empty track, so the track count does not
// change.
void AnimationState::ClearTrack(int track) {
    TrackEntry* current = GetCurrent(track);
    if (!current) return;
    DiscardQueued(current);
    if (current->mixingFrom_) {
        EndEntry(current->mixingFrom_);
        current->mixingFrom_ = nullptr;
    }
    EndEntry(current);
    tracks_[static_cast<std::size_t>(track)] = nullptr;
    Drain();
}

void AnimationState::ClearTracks() {
    const bool wasDraining = draining_;
    // Holding the flag makes the Drain inside each ClearTrack return at once. Handlers therefore
    // run only after the track list is emptied, and an animation they set is not wiped by the
    // clear. When called from a handler, the old flag is restored and the outer walk delivers
    // these notifications.
    draining_ = true;  // one delivery for all tracks
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
    draining_ = wasDraining;
    tracks_.clear();
    Drain();
}

void AnimationState::Update(float delta) {
    // The negated test also turns a NaN delta into 0.
    if (!(delta > 0.f)) delta = 0.f;
    delta *= timeScale;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) UpdateTrack(i, delta);
}

void AnimationState::UpdateTrack(int track, float delta) {
    TrackEntry* entry = tracks_[static_cast<std::size_t>(track)];
    if (!entry) return;

    // A mix runs on the state's time; when it is over the old entry ends.
    if (TrackEntry* from = entry->mixingFrom_) {
        // Only the time of the outgoing entry moves; it does not go through Advance, so its keyed
        // events and completion no longer fire while it fades. The mix itself ignores the entries'
        // own time scales.
        from->trackTime_ += delta * from->timeScale;
        entry->mixTime_ += delta;
        if (entry->mixTime_ >= entry->mixDuration_) {
            entry->mixingFrom_ = nullptr;
            EndEntry(from);
        }
    }

    float remaining = delta;
    // Loops because one update can cross several queued entries, each receiving what is left of
    // the frame.
    for (;;) {
        if (entry->delay_ > 0.f) {
            // With a delay of 0.3 and 0.5 left, the entry waits out 0.3 and plays the other 0.2 in
            // this update.
            const float wait = std::min(entry->delay_, remaining);
            entry->delay_ -= wait;
            remaining -= wait;
            if (entry->delay_ > 0.f) return;
        }
        const float step = remaining * entry->timeScale;
        TrackEntry* next = entry->next_;
        // The time scale must be above 0 because it divides below; a paused entry never hands over
        // to the next.
        if (next && entry->timeScale > 0.f && entry->trackTime_ + step >= next->delay_) {
            const float toSwitch = std::max(0.f, next->delay_ - entry->trackTime_);
            Advance(*entry, toSwitch);
            // Converts track time back to state time. At scale 2, time 0.9 and a switch at 1, with
            // 0.1 left: the step would be 0.2, 0.1 of it reaches the switch and costs 0.05, so the
            // next entry gets 0.05.
            remaining = std::max(0.f, remaining - toSwitch / entry->timeScale);
            entry->next_ = nullptr;
            // The queued delay has been used up; left in place it would be read as a wait by the
            // new current entry.
            next->delay_ = 0.f;
            SetCurrent(track, next, true);
            entry = next;
            continue;
        }
        // Runs even for a step of 0, so a first update without elapsed time still fires an event
        // keyed at the start time.
        Advance(*entry, step);
        return;
    }
}

void AnimationState::Advance(TrackEntry& entry, float step) {
    const float t0 = entry.trackTime_;
    const float t1 = t0 + step;
    const bool first = !entry.updated_;
    entry.trackTime_ = t1;
    entry.updated_ = true;

    const float d = entry.duration();
    const auto& events = entry.animation_->events();
    // The window leaves out its start and includes its end, so an event exactly on the border of
    // two updates fires in the first one only. An entry's first update includes the start as well,
    // since no earlier window covered it.
    auto inWindow = [&](float t) { return (first ? t >= t0 : t > t0) && t <= t1; };

    if (!entry.loop) {
        for (const Event& e : events)
            if (inWindow(e.time)) Queue(EventType::Event, &entry, &e);
        // Track time keeps growing past the duration, but it crosses it once, so Complete is not
        // repeated on later updates.
        if (inWindow(d)) Queue(EventType::Complete, &entry);
        return;
    }
    if (d <= 0.f) {  // every update is one whole pass
        for (const Event& e : events) Queue(EventType::Event, &entry, &e);
        Queue(EventType::Complete, &entry);
        return;
    }
    const double firstPass = std::floor(static_cast<double>(t0) / d);
    const double lastPass = std::floor(static_cast<double>(t1) / d);
    // Moving from 0.9 to 2.1 in a loop of 1 second visits passes 0, 1 and 2: Complete is queued at
    // 1 and 2, and an event keyed at 0.25 fires once, at 1.25.
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        const float base = static_cast<float>(pass * d);
        for (const Event& e : events)
            if (inWindow(base + e.time)) Queue(EventType::Event, &entry, &e);
        const float end = static_cast<float>((pass + 1.0) * d);
        if (end > t0 && end <= t1) Queue(EventType::Complete, &entry);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const TrackEntry* entry : tracks_) {
        if (!entry || entry->delay_ > 0.f) continue;
        if (const TrackEntry* from = entry->mixingFrom_) {
            const float m = entry->mixDuration_ > 0.f ? std::min(1.f, entry->mixTime_ / entry->mixDuration_) : 1.f;
            // An animation without timelines has no pose to blend towards, so the old one is
            // applied with falling weight: 0.05 into a mix of 0.2 leaves it at 0.75.
            if (entry->animation_->timelines().empty()) {
                from->animation_->Apply(skeleton, from->AnimationTime(), 1.f - m);
                continue;
            }
            // Otherwise the old pose goes on in full first and the new one is laid over it by the
            // mix share; the order matters.
            from->animation_->Apply(skeleton, from->AnimationTime(), 1.f);
            entry->animation_->Apply(skeleton, entry->AnimationTime(), m);
            continue;
        }
        entry->animation_->Apply(skeleton, entry->AnimationTime(), 1.f);
    }
}

void AnimationState::Drain() {
    // A handler that changes a track ends up here again; returning leaves its notifications to the
    // walk already running.
    if (draining_) return;
    draining_ = true;
    // Handlers may change the tracks: what they cause is appended and delivered in this walk.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Copied, because a handler that queues more can make the vector reallocate. The entry
        // reference stays valid, since entries are allocated one by one.
        const Queued q = queue_[i];
        TrackEntry& e = *q.entry;
        switch (q.type) {
        case EventType::Start:
            e.onStart.Invoke(e);
            onStart.Invoke(e);
            break;
        case EventType::Interrupt:
            e.onInterrupt.Invoke(e);
            onInterrupt.Invoke(e);
            break;
        case EventType::End:
            e.onEnd.Invoke(e);
            onEnd.Invoke(e);
            break;
        case EventType::Complete:
            e.onComplete.Invoke(e);
            onComplete.Invoke(e);
            break;
        case EventType::Event:
            e.onEvent.Invoke(e, *q.event);
            onEvent.Invoke(e, *q.event);
            break;
        }
    }
    queue_.clear();
    // Only now, with the whole queue walked, does nothing queued point to these entries, so they
    // can be reset and reused.
    for (TrackEntry* entry : disposed_) {
        entry->ResetForReuse();
        pool_.push_back(entry);
    }
    disposed_.clear();
    draining_ = false;
}

}  // namespace Host::Skeleton
