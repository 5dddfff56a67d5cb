#include "host/deferred/RoutineSet.h"

#include "host/time/Time.h"

#include <stdexcept>
#include <vector>

namespace Host {
namespace {

// Entries of destroyed sets are emptied, and only removed outside a tick, so a set may be
// created or destroyed by a routine while the sets are being ticked.
struct Registry {
    std::vector<std::shared_ptr<Detail::StrandList>> lists;
    std::size_t empty = 0;
    int busy = 0;
    std::uint64_t epoch = 0;

    void Compact() {
        if (busy > 0 || empty == 0) return;
        std::size_t out = 0;
        for (auto& list : lists) {
            if (!list) continue;
            list->registryIndex = out;
            lists[out++] = std::move(list);
        }
        lists.resize(out);
        empty = 0;
    }
};

// Never destroyed: a set may die during static destruction, after any local static.
Registry& Sets() {
    static auto* registry = new Registry;
    return *registry;
}

}  // namespace

RoutineSet::~RoutineSet() {
    if (!list_) return;
    list_->KillAll();
    auto& r = Sets();
    r.lists[list_->registryIndex].reset();
    ++r.empty;
    r.Compact();
}

Detail::StrandList& RoutineSet::List() {
    if (!list_) {
        auto& r = Sets();
        r.Compact();
        list_ = std::make_shared<Detail::StrandList>();
        list_->SetPaused(paused_);
        list_->registryIndex = r.lists.size();
        r.lists.push_back(list_);
    }
    return *list_;
}

RoutineHandle RoutineSet::Start(Task<void> routine) { return Start(routine, nullptr); }

RoutineHandle RoutineSet::Start(Task<void>& task, std::unique_ptr<Detail::FactoryBase> factory) {
    auto* p = Detail::TaskAccess::Get(task);
    if (!p) throw std::invalid_argument("RoutineSet::Start: empty task");
    if (p->status != TaskStatus::Created) throw std::logic_error("RoutineSet::Start: the task has already started");
    auto& list = List();
    Detail::TaskAccess::Take(task);
    return RoutineHandle(list.Start(p, Detail::StrandKind::Routine, {}, std::move(factory)));
}

bool RoutineSet::Stop(const RoutineHandle& handle) {
    auto s = handle.strand_.lock();
    if (!s || !list_ || s->owner != list_.get() || s->dead) return false;
    Detail::Kill(*s);
    return true;
}

void RoutineSet::StopAll() {
    if (list_) list_->KillAll();
}

void RoutineSet::SetPaused(bool paused) {
    paused_ = paused;
    if (list_) list_->SetPaused(paused);
}

std::size_t RoutineSet::Count() const { return list_ ? list_->Count() : 0; }

void RoutineSet::TickAll(const FrameTime& time) {
    auto& r = Sets();
    const auto epoch = Detail::FrameGate::Begin(time.frameCount, r.epoch);
    ++r.busy;
    // Sets that start their first routine during this tick are not visited.
    const std::size_t count = r.lists.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto list = r.lists[i]) list->Tick(time, epoch);
    }
    --r.busy;
    r.Compact();
}

void RoutineSet::ResetAll() {
    auto& r = Sets();
    ++r.busy;
    const std::size_t count = r.lists.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto list = r.lists[i]) list->KillAll();
    }
    --r.busy;
    r.Compact();
    r.epoch = 0;
    Detail::FrameGate::Reset();
}

std::size_t RoutineSet::LiveSets() { return Sets().lists.size() - Sets().empty; }

}  // namespace Host
