/*
 * Gives each owner its own routine list and drives all lists through one registry. A set enters
 * the registry at its first Start, when List creates and appends its list. Set and registry share
 * ownership of that list, and the set's destructor empties the entry, leaving Compact to close the
 * gap once no walk is running.
 */
#include "host/deferred/RoutineSet.h"

#include "host/time/Time.h"

#include <stdexcept>
#include <vector>

namespace Host {
namespace {

// Entries of destroyed sets are emptied, and only removed outside a tick, so a set may be
// created or destroyed by a routine while the sets are being ticked.
struct RoutineSetRegistry {
    std::vector<std::shared_ptr<detail::StrandList>> lists;
    std::size_t empty = 0;
    int busy = 0;
    std::uint64_t epoch = 0;

    void Compact() {
        if (busy > 0 || empty == 0) return;
        std::size_t out = 0;
        for (auto& list : lists) {
            if (!list) continue;
            list->registryIndex = out;
            // With no hole before it an entry moves onto itself, which shared_ptr's move
            // assignment leaves intact.
            lists[out++] = std::move(list);
        }
        lists.resize(out);
        empty = 0;
    }

    // Sets that start their first routine meanwhile are not visited.
    template <class F>
    void Each(F&& visit) {
        ++busy;
        const std::size_t count = lists.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The copied pointer keeps the list alive during the visit even if a routine destroys
            // its set. Indexing also survives a reallocation when a new set registers.
            if (auto list = lists[i]) visit(*list);
        }
        --busy;
        Compact();
    }
};

// Never destroyed: a set may die during static destruction, after any local static.
RoutineSetRegistry& Sets() {
    static auto* registry = new RoutineSetRegistry;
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

detail::StrandList& RoutineSet::List() {
    if (!list_) {
        auto& r = Sets();
        r.Compact();
        list_ = std::make_shared<detail::StrandList>();
        // A set may be paused before it has a list; the stored state is handed over here.
        list_->SetPaused(paused_);
        list_->registryIndex = r.lists.size();
        r.lists.push_back(list_);
    }
    return *list_;
}

RoutineHandle RoutineSet::Start(Task<void> routine) { return Start(routine, nullptr); }

RoutineHandle RoutineSet::Start(Task<void>& task, std::unique_ptr<detail::FactoryBase> factory) {
    auto* p = detail::TaskAccess::Get(task);
    if (!p) throw std::invalid_argument("RoutineSet::Start: empty task");
    if (p->status != TaskStatus::Created) throw std::logic_error("RoutineSet::Start: the task has already started");
    // The checks and the list's creation come before Take, so an exception from them leaves the
    // task with the caller.
    auto& list = List();
    detail::TaskAccess::Take(task);
    return RoutineHandle(list.Start(p, detail::StrandKind::Routine, {}, std::move(factory)));
}

bool RoutineSet::Stop(const RoutineHandle& handle) {
    auto s = handle.strand_.lock();
    // Comparing owners keeps a handle from another set, or from the scheduler, from killing its
    // routine here.
    if (!s || !list_ || s->owner != list_.get() || s->dead) return false;
    detail::Kill(*s);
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
    const auto epoch = detail::FrameGate::Begin(time.frameCount, r.epoch);
    r.Each([&](detail::StrandList& list) { list.Tick(time, epoch); });
}

void RoutineSet::EndFrameAll() {
    Sets().Each([](detail::StrandList& list) { list.EndFrame(); });
}

void RoutineSet::ResetAll() {
    auto& r = Sets();
    r.Each([](detail::StrandList& list) { list.KillAll(); });
    r.epoch = 0;
    detail::FrameGate::Reset();
}

// Emptied entries still occupy places: 5 entries with 2 emptied are 3 live sets.
std::size_t RoutineSet::LiveSets() { return Sets().lists.size() - Sets().empty; }

}  // namespace Host
