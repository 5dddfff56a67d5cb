/*
 * Keeps the enabled skeletons in a list sorted by creation order and steps them from there. While
 * Step walks the list its shape is frozen: Add puts newcomers in a second list and Remove only
 * marks entries dead. Step erases the dead and merges the newcomers once the walk is over. The
 * same static state holds the shared materials and the creation order counter.
 */
#include "host/skeleton/SkeletonUpdater.h"

#include <algorithm>
#include <map>
#include <vector>

#include "host/core/Handle.h"
#include "host/skeleton/Material.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Host::Skeleton {

namespace {
struct Entry {
    std::uint64_t order = 0;
    // An id instead of a pointer, so Step can find out that the component is gone.
    ObjectId id;
    bool live = true;
};
struct Updater {
    std::vector<Entry> entries;   // by creation order
    std::vector<Entry> joining;   // added during a walk
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::uint64_t nextOrder = 1;
    bool walking = false;
    // True while entries may hold dead ones that are still to be erased.
    bool holes = false;
};
Updater& TheUpdater() {
    static Updater updater;
    return updater;
}

// Keeps the list sorted and free of duplicates: 4 put into 1, 3, 5 lands before 5, while 3
// overwrites the entry already there.
void Insert(std::vector<Entry>& list, const Entry& e) {
    auto at = std::lower_bound(list.begin(), list.end(), e.order,
                               [](const Entry& x, std::uint64_t order) { return x.order < order; });
    if (at != list.end() && at->order == e.order) {
        *at = e;  // joining again after a drop or a hole
        return;
    }
    list.insert(at, e);
}

// Binary search, so the list must be sorted. The pointer holds only until the list next grows or
// shrinks.
Entry* Find(std::vector<Entry>& list, std::uint64_t order) {
    auto at = std::lower_bound(list.begin(), list.end(), order,
                               [](const Entry& x, std::uint64_t o) { return x.order < o; });
    return at != list.end() && at->order == order ? &*at : nullptr;
}
}  // namespace

void SkeletonUpdater::Add(SkeletonAnimation& skeleton) {
    Updater& u = TheUpdater();
    const Entry e{skeleton.creationOrder(), skeleton.objectId(), true};
    if (u.walking) {
        // A dead entry does not count as present: a skeleton that left and came back during the
        // walk joins anew, and is merged after its old entry is erased.
        if (Entry* found = Find(u.entries, e.order); found && found->live) return;
        Insert(u.joining, e);
        return;
    }
    Insert(u.entries, e);
}

void SkeletonUpdater::Remove(SkeletonAnimation& skeleton) {
    Updater& u = TheUpdater();
    // A dead newcomer stays in joining, where Step passes over it when merging.
    if (Entry* e = Find(u.joining, skeleton.creationOrder())) e->live = false;
    if (Entry* e = Find(u.entries, skeleton.creationOrder())) {
        e->live = false;
        u.holes = true;
    }
    // During a walk the erasing is left to Step, whose index would otherwise skip the entry that
    // moved up.
    if (!u.walking && u.holes) {
        std::erase_if(u.entries, [](const Entry& x) { return !x.live; });
        u.holes = false;
    }
}

bool SkeletonUpdater::Contains(const SkeletonAnimation& skeleton) {
    Updater& u = TheUpdater();
    const Entry* e = Find(u.entries, skeleton.creationOrder());
    const Entry* j = Find(u.joining, skeleton.creationOrder());
    return (e && e->live) || (j && j->live);
}

std::size_t SkeletonUpdater::count() {
    Updater& u = TheUpdater();
    std::size_t n = 0;
    // A skeleton that left and rejoined in one walk has a dead entry here and a live one in
    // joining, so it counts once.
    for (const Entry& e : u.entries) n += e.live ? 1 : 0;
    for (const Entry& e : u.joining) n += e.live ? 1 : 0;
    return n;
}

void SkeletonUpdater::Step(float deltaTime, float unscaledDeltaTime) {
    Updater& u = TheUpdater();
    u.walking = true;
    // Indices stay valid: nothing is inserted or erased during the walk.
    for (std::size_t i = 0; i < u.entries.size(); ++i) {
        if (!u.entries[i].live) continue;
        SkeletonAnimation* skeleton = Handle<SkeletonAnimation>::FromIdUnchecked(u.entries[i].id).get();
        if (!skeleton) {
            u.entries[i].live = false;
            u.holes = true;
            continue;
        }
        // An inactive skeleton keeps its place and is merely not stepped.
        if (skeleton->isMarkedForDestroy() || !skeleton->isActiveAndEnabled()) continue;
        skeleton->StepAnimation(skeleton->unscaledTime ? unscaledDeltaTime : deltaTime);
    }
    u.walking = false;
    if (u.holes) {
        std::erase_if(u.entries, [](const Entry& x) { return !x.live; });
        u.holes = false;
    }
    if (!u.joining.empty()) {
        for (const Entry& e : u.joining)
            if (e.live) Insert(u.entries, e);
        u.joining.clear();
    }
}

// During a walk the entries are only marked dead, because Step is still indexing the vector; it
// skips the rest and erases them at its end.
void SkeletonUpdater::DropAll() {
    Updater& u = TheUpdater();
    for (Entry& e : u.entries) e.live = false;
    u.holes = !u.entries.empty();
    u.joining.clear();
    if (!u.walking) {
        u.entries.clear();
        u.holes = false;
    }
}

std::shared_ptr<Material> SkeletonUpdater::SharedMaterial(const std::string& dataName) {
    Updater& u = TheUpdater();
    auto it = u.materials.find(dataName);
    if (it == u.materials.end()) it = u.materials.emplace(dataName, Material::MakeSkeletonDefault(dataName + "_Material")).first;
    return it->second;
}

// Hands out the current number and then advances, so the first after a Reset is 1.
std::uint64_t SkeletonUpdater::NextCreationOrder() { return TheUpdater().nextOrder++; }

void SkeletonUpdater::Reset() {
    Updater& u = TheUpdater();
    u.entries.clear();
    u.joining.clear();
    u.materials.clear();
    u.nextOrder = 1;
    u.holes = false;
    // A reset never runs inside a frame, so no walk is under way.
    u.walking = false;
}

}  // namespace Host::Skeleton
