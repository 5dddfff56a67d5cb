/*
 * Runs linear float tweens from one list that is advanced once per frame after Update. TweenFloat
 * appends an entry and returns its id, while KillTween only marks the entry. Tick moves the
 * entries on, calls their callbacks and removes the marked ones at the end, so callbacks may
 * freely start or kill tweens.
 */
#include "game/actors/stats/ExpBarSeam.h"

#include <algorithm>
#include <deque>

#include "host/core/Handle.h"
#include "host/core/Service.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::ExpBarSeam {

void ProgressBar::SetProgress(float fraction) { progress_ = std::clamp(fraction, 0.f, 1.f); }

namespace {

struct RunningTween {
    TweenId id;
    Host::Handle<Host::Object> target;
    float from, to, duration, elapsed;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    bool killed;
};

struct TweenList {
    std::deque<RunningTween> running;
    TweenId nextId = 0;

    void Tick(float deltaTime) {
        // Tweens started by a callback wait for the next tick: walk the ones there now. A deque
        // keeps each entry in place while callbacks add more, so nothing is copied per tick.
        const std::size_t count = running.size();
        for (std::size_t i = 0; i < count; ++i) {
            RunningTween& tween = running[i];
            if (tween.killed) continue;
            // A dead target ends the tween before its callbacks can touch it.
            if (!tween.target) {
                tween.killed = true;
                continue;
            }
            tween.elapsed += deltaTime;
            const bool done = tween.elapsed >= tween.duration;
            // The last step takes `to` itself, free of rounding, and a zero duration never reaches
            // the division. From 0 to 10 over 2 seconds, 0.5 seconds elapsed gives 2.5.
            const float value = done ? tween.to : tween.from + (tween.to - tween.from) * (tween.elapsed / tween.duration);
            Guard([&] {
                if (tween.onUpdate) tween.onUpdate(value);
            });
            // onUpdate may have killed this very tween, and then its completion must not run.
            if (tween.killed || !done) continue;
            // Marked before the callback, so IsTweenActive already answers false inside
            // onComplete.
            tween.killed = true;
            auto onComplete = std::move(tween.onComplete);
            Guard([&] {
                if (onComplete) onComplete();
            });
        }
        while (!running.empty() && running.front().killed) running.pop_front();
        // Removal waits until the walk is over, since it would shift the indices and break the
        // reference in use.
        std::erase_if(running, [](const RunningTween& t) { return t.killed; });
    }

    RunningTween* Find(TweenId id) {
        for (auto& tween : running)
            if (tween.id == id) return &tween;
        return nullptr;
    }

    // Logs a standard exception from a callback so that the remaining tweens still advance. A
    // throwing last update does not stop the completion.
    template <class F>
    static void Guard(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Host::Log::Exception(e.what());
        }
    }
};

TweenList& Tweens() {
    static TweenList list;
    return list;
}

Host::ServiceSpec ExpBarTweensSpec() {
    Host::ServiceSpec spec;
    spec.name = "expbar-tweens";
    spec.order = Host::ServiceOrder::Services + 45;
    // Drops all tweens without their completions and restarts the ids at 1, so an id must not be
    // kept across a reset.
    spec.reset = [] { Tweens() = TweenList{}; };
    spec.hooks.push_back({Host::FramePhase::AfterUpdate, [](const Host::FrameTime& time) { Tweens().Tick(time.deltaTime); }});
    return spec;
}
HOST_INSTALL_SERVICE(ExpBarTweensSpec);

}  // namespace

TweenId TweenFloat(const Host::Object& target, float from, float to, float duration, std::function<void(float)> onUpdate,
                   std::function<void()> onComplete) {
    TweenList& list = Tweens();
    // Incremented first, so ids begin at 1 and 0 stays free to mean no tween.
    const TweenId id = ++list.nextId;
    // A negative duration becomes 0 and finishes on the next tick the tween takes part in. The
    // handle wants a non-const pointer, hence the cast.
    list.running.push_back({id, Host::Handle<Host::Object>(const_cast<Host::Object*>(&target)), from, to,
                            std::max(0.f, duration), 0.f, std::move(onUpdate), std::move(onComplete), false});
    return id;
}

void KillTween(TweenId id) {
    if (RunningTween* tween = Tweens().Find(id)) tween->killed = true;
}

bool IsTweenActive(TweenId id) {
    const RunningTween* tween = Tweens().Find(id);
    return tween && !tween->killed;
}

}  // namespace Framework::ExpBarSeam

HOST_REGISTER_TYPE(Framework::ExpBarSeam::ProgressBar, Host::Behaviour);
