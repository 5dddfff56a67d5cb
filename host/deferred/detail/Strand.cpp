/*
 * Runs coroutines piecewise on the frame loop: Start resumes a root until it suspends, Suspend
 * records in the strand what its innermost frame waits for, and Tick or EndFrame tests that record
 * and resumes the strand once the wait is over. Control then returns to AfterResume, which retires
 * a strand that finished or was killed while running. Epochs from FrameGate keep Tick from testing
 * a wait in the frame that made it. Visit does the iterating, so a resumed coroutine may start or
 * kill strands of the same list.
 */
#include "host/deferred/detail/Strand.h"

#include "host/log/Log.h"
#include "host/time/Time.h"

#include <algorithm>

namespace Host::detail {
namespace {

// Frame durations are floats: thirty frames of 1/60 s must still reach half a second.
constexpr double kDelayTolerance = 1e-5;

struct GateState {
    std::uint64_t epoch = 0;
    std::int64_t lastFrame = 0;
    bool hasFrame = false;
};

GateState& Gate() {
    static GateState state;
    return state;
}

// The strand has ended or was killed: drop its frames (locals are destroyed here) and its callable.
void Retire(Strand& s, bool finished) {
    // The root is taken and the strand marked dead before any frame is destroyed, so a local's
    // destructor that kills this strand again finds nothing to do.
    PromiseBase* root = std::exchange(s.root, nullptr);
    s.dead = true;
    s.wait = Wait{};
    if (!root) return;
    if (finished && root->status == TaskStatus::Failed && (s.kind == StrandKind::Routine || root->detached))
        LogFailure(root->error);
    if (!finished && root->refs > 1) {
        // Someone still holds the task: it must read as ended, not as running for ever.
        root->status = TaskStatus::Cancelled;
        root->error = std::make_exception_ptr(OperationCanceled());
    }
    root->strand = nullptr;
    auto factory = std::move(s.factory);
    root->Release();  // frames first: they may still refer to the callable's captures
    factory.reset();
}

void AfterResume(Strand& s) {
    if (s.dead || !s.root) return;
    // Finishing wins over a pending kill: the task keeps its own status and result instead of
    // reading as Cancelled.
    if (s.root->IsDone()) Retire(s, true);
    else if (s.killRequested) Retire(s, false);
}

}  // namespace

void PromiseBase::Fail(std::exception_ptr e) noexcept {
    error = std::move(e);
    try {
        // Rethrowing is how the type behind an exception_ptr is found; the pointer must not be
        // null.
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        status = TaskStatus::Cancelled;
    } catch (...) {
        status = TaskStatus::Failed;
    }
}

void Suspend(PromiseBase& leaf, WaitKind kind, double seconds, bool (*poll)(void*), void* context) {
    Strand& s = *leaf.strand;
    s.wait.kind = kind;
    s.wait.cancelWake = false;
    s.wait.remaining = seconds;
    s.wait.poll = poll;
    s.wait.context = context;
    s.wait.epoch = FrameGate::Current();
    s.wait.leaf = &leaf;
    s.wait.error = nullptr;
}

void Kill(Strand& s) {
    if (s.dead) return;
    // A frame that is executing cannot be destroyed, so only the flag is set and AfterResume
    // retires the strand once control comes back.
    if (s.running) {
        s.killRequested = true;
        return;
    }
    Retire(s, false);
}

void LogFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("Unknown exception");
    }
}

std::uint64_t FrameGate::Current() { return Gate().epoch; }

std::uint64_t FrameGate::Begin(std::int64_t frameCount, std::uint64_t& driverEpoch) {
    auto& g = Gate();
    // Two drivers at epoch 0 tick frame 10: the first moves the gate to 1, the second finds the
    // same frame and also gets 1, so a wait made in the first tick is not yet due. If the first
    // ticks frame 10 again, its epoch equals the gate's and the gate moves to 2.
    if (!g.hasFrame || frameCount != g.lastFrame || driverEpoch == g.epoch) {
        ++g.epoch;
        g.lastFrame = frameCount;
        g.hasFrame = true;
    }
    driverEpoch = g.epoch;
    return g.epoch;
}

// The epoch only grows, so waits of drivers not reset yet keep their meaning.
void FrameGate::Reset() { Gate().hasFrame = false; }

void Driver::Tick(const FrameTime& time) { list->Tick(time, FrameGate::Begin(time.frameCount, epoch)); }

void Driver::Renew() {
    // If this was the last reference to the old list, its destructor kills the strands still in
    // it.
    list = std::make_shared<StrandList>();
    epoch = 0;
    FrameGate::Reset();
}

StrandList::~StrandList() { KillAll(); }

std::shared_ptr<Strand> StrandList::Start(PromiseBase* root, StrandKind kind, std::string_view tag,
                                          std::unique_ptr<FactoryBase> factory) {
    // The coroutine may drop the last outside reference to this list while it runs below.
    auto keep = shared_from_this();
    if (busy_ == 0) Compact();
    auto strand = std::make_shared<Strand>();
    strand->root = root;
    strand->owner = this;
    strand->kind = kind;
    strand->tag = tag;
    strand->factory = std::move(factory);
    strand->paused = false;
    // Listed and linked before the first resume, so that a cancel or kill issued from inside the
    // coroutine reaches it.
    strands_.push_back(strand);
    root->strand = strand.get();
    root->status = TaskStatus::Running;
    strand->running = true;
    root->frame.resume();
    strand->running = false;
    AfterResume(*strand);
    return strand;
}

void StrandList::Resume(std::shared_ptr<Strand> s, bool cancelWake) {
    PromiseBase* leaf = s->wait.leaf;
    s->wait.kind = WaitKind::None;
    s->wait.cancelWake = cancelWake;
    s->running = true;
    // Resumes the innermost frame, not the root; when that task ends, FinalAwaiter passes control
    // to its awaiter, so one call may run the whole chain to its end.
    leaf->frame.resume();
    s->running = false;
    AfterResume(*s);
}

template <class F>
void StrandList::Visit(F&& visit) {
    auto keep = weak_from_this().lock();  // empty while the list is being destroyed
    ++busy_;
    // The count is fixed up front: if the second of three strands starts a fourth, this pass still
    // ends at the third. Indices stay valid because entries are only appended while busy_ is above
    // zero.
    const std::size_t count = strands_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto s = strands_[i];  // survives a kill of its list by the strand itself
        visit(s);
    }
    --busy_;
    if (busy_ == 0) Compact();
}

void StrandList::Tick(const FrameTime& time, std::uint64_t epoch) {
    if (paused_) return;
    // Strands started during this tick already ran up to their first await and are not visited.
    Visit([&](const std::shared_ptr<Strand>& s) {
        Wait& w = s->wait;
        if (!s->Resumable() || w.epoch >= epoch) return;
        bool wake = false;
        const bool cancel = w.leaf->CancelRequested();
        // Cancellation overrides the wait, so even a strand waiting for the end of the frame wakes
        // here.
        switch (cancel ? WaitKind::None : w.kind) {
            case WaitKind::None: wake = cancel; break;
            case WaitKind::NextFrame: wake = true; break;
            case WaitKind::EndOfFrame: break;
            case WaitKind::Scaled:
                w.remaining -= time.deltaTime;
                // Delay(0.25) with frames of 0.1 s leaves 0.15, 0.05, then -0.05 and wakes on the
                // third tick; the overshoot is not carried into a later delay.
                wake = w.remaining <= kDelayTolerance;
                break;
            case WaitKind::Unscaled:
                w.remaining -= time.unscaledDeltaTime;
                wake = w.remaining <= kDelayTolerance;
                break;
            case WaitKind::Poll:
                try {
                    wake = w.poll(w.context);
                } catch (...) {
                    // Kept for PredicateAwaiter to rethrow inside the coroutine, which can catch
                    // it there; escaping from here would skip the other strands and leave busy_
                    // raised.
                    w.error = std::current_exception();
                    wake = true;
                }
                break;
        }
        if (wake) Resume(s, cancel);
    });
}

void StrandList::EndFrame() {
    if (paused_) return;
    Visit([&](const std::shared_ptr<Strand>& s) {
        // No epoch test, so a wait made during this frame's tick ends in the same frame; one made
        // again during this pass holds until the next EndFrame.
        if (s->Resumable() && s->wait.kind == WaitKind::EndOfFrame) Resume(s, s->wait.leaf->CancelRequested());
    });
}

void StrandList::KillAll() {
    Visit([](const std::shared_ptr<Strand>& s) { Kill(*s); });
}

int StrandList::KillTagged(std::string_view tag) {
    int killed = 0;
    Visit([&](const std::shared_ptr<Strand>& s) {
        // A running strand that is already flagged is not counted twice.
        if (s->dead || s->killRequested || s->tag != tag) return;
        Kill(*s);
        ++killed;
    });
    return killed;
}

// A strand on the stack only gets the flag: its next await throws.
void StrandList::CancelAll() {
    Visit([&](const std::shared_ptr<Strand>& s) {
        if (s->dead) return;
        // Nothing here clears the flag, so a coroutine that catches the exception gets it again at
        // its next await. Paused strands are woken too.
        s->cancelRequested = true;
        if (!s->running && s->wait.kind != WaitKind::None) Resume(s, true);
    });
}

std::size_t StrandList::Count() const {
    return static_cast<std::size_t>(std::count_if(strands_.begin(), strands_.end(), [](const auto& s) {
        return !s->dead && !s->killRequested;
    }));
}

void StrandList::Compact() {
    // Callers check that busy_ is zero first, since erasing shifts the indices Visit relies on.
    std::erase_if(strands_, [](const std::shared_ptr<Strand>& s) { return s->dead; });
}

}  // namespace Host::detail
