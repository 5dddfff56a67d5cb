#pragma once
// Numbered tracks of animations over one skeleton data: set, queue with a delay, empty with a mix,
// clear; track times advanced by Update, poses written by Apply; start, interrupt, end, complete
// and keyed events queued while the state changes and delivered once it is consistent again.
//
// Timing rules (the game's attack windows and movement depend on them):
// - An entry's track time starts at 0 (or where SetTrackTime puts it) and grows by
//   delta * state time scale * entry time scale.
// - A keyed event at animation time e fires when track time crosses it: on every pass of a loop,
//   in time order, also when one update crosses several events or several passes. The first
//   update of an entry includes its start time (an event at 0 fires on it).
// - An entry is complete once it has been updated and its track time has reached the duration;
//   a looping entry stays complete after its first pass. The update that starts an entry is
//   after the game code of that frame, so the frame that sets an animation never reads complete.
// - A queued entry becomes current when the entry before it reaches its delay in track time
//   (a delay <= 0 counts from the end of that entry's pass, minus the new entry's mix); the rest
//   of the frame's time goes to the new entry.
//
// TrackEntry pointers are for the moment (like lookups): an entry that ended is reused later.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/skeleton/Callbacks.h"
#include "host/skeleton/SkeletonData.h"

namespace Host::Skeleton {

class AnimationState;
class Skeleton;

enum class EventType { Start, Interrupt, End, Complete, Event };

class TrackEntry {
public:
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name(); }
    float duration() const { return animation_->duration(); }
    int trackIndex() const { return trackIndex_; }
    bool loop = false;
    float timeScale = 1.f;

    // Current entry: seconds still to wait before its track time moves. Queued entry: the track
    // time of the entry before it at which this one starts.
    float delay() const { return delay_; }

    float trackTime() const { return trackTime_; }
    // Moves the entry to `time` without firing the events in between (they were not played).
    void SetTrackTime(float time);
    // Seconds into the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const;

    float mixDuration() const { return mixDuration_; }
    float mixTime() const { return mixTime_; }
    TrackEntry* next() const { return next_; }
    TrackEntry* mixingFrom() const { return mixingFrom_; }

    // This entry's own notifications; the state's lists hear every entry after these.
    CallbackList<TrackEntry&> onStart, onInterrupt, onEnd, onComplete;
    CallbackList<TrackEntry&, const Event&> onEvent;

private:
    friend class AnimationState;
    void ResetForReuse();

    const Animation* animation_ = &Animation::Empty();
    int trackIndex_ = 0;
    float delay_ = 0.f;
    float trackTime_ = 0.f;
    float mixDuration_ = 0.f;
    float mixTime_ = 0.f;
    bool updated_ = false;   // has had its first update
    bool current_ = false;   // started on its track (not merely queued)
    TrackEntry* next_ = nullptr;
    TrackEntry* mixingFrom_ = nullptr;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }
    float timeScale = 1.f;

    // Replaces what plays on the track (queued entries are dropped). Unknown name: nullptr and
    // an error log naming the animation and the skeleton, nothing changed.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    TrackEntry* SetAnimation(int track, const Animation& animation, bool loop);
    // Queues after the track's last entry (plays at once, after `delay`, on an empty track).
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // The empty animation: the pose goes back to the setup pose over `mixDuration`.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by `delta` seconds (times the state's scale); what happened waits for
    // DeliverEvents, so handlers see the skeleton posed at the new time (the skeleton component
    // runs Update, Apply, world transforms, then DeliverEvents). Changes made through the calls
    // above deliver at once.
    void Update(float delta);
    // Poses the skeleton's bones from the tracks in index order, over what they hold.
    void Apply(Skeleton& skeleton) const;
    void DeliverEvents() { Drain(); }

    CallbackList<TrackEntry&> onStart, onInterrupt, onEnd, onComplete;
    CallbackList<TrackEntry&, const Event&> onEvent;

private:
    struct Queued {
        EventType type;
        TrackEntry* entry;
        const Event* event;
    };

    const Animation* Find(std::string_view name) const;
    TrackEntry* NewEntry(int track, const Animation& animation, bool loop);
    void EnsureTrack(int track);
    void SetCurrent(int track, TrackEntry* entry, bool interrupt);
    void DiscardQueued(TrackEntry* entry);  // entries after `entry`, never started
    void EndEntry(TrackEntry* entry);
    void UpdateTrack(int track, float delta);
    void Advance(TrackEntry& entry, float step);
    void Queue(EventType type, TrackEntry* entry, const Event* event = nullptr);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntry*> tracks_;
    std::vector<Queued> queue_;
    std::vector<TrackEntry*> disposed_;  // back to the pool once the queue is delivered
    std::vector<std::unique_ptr<TrackEntry>> owned_;
    std::vector<TrackEntry*> pool_;
    bool draining_ = false;
};

}  // namespace Host::Skeleton
