#pragma once
// A priority queue that pops the lowest priority first and, among equal priorities, the value
// that came first. A plain binary heap is not stable, and an unstable order would make a path
// request queue (or an A* open list) depend on the heap's shape instead of on what was asked.
// Storage is kept between uses, so a warmed queue pushes and pops without allocating.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Host::Pathfinding {

template <class T, class Priority = int, class Less = std::less<Priority>>
class StablePriorityQueue {
public:
    StablePriorityQueue() = default;
    explicit StablePriorityQueue(Less less) : less_(std::move(less)) {}

    bool Empty() const { return heap_.empty(); }
    std::size_t Size() const { return heap_.size(); }
    std::size_t Capacity() const { return heap_.capacity(); }
    void Reserve(std::size_t count) {
        heap_.reserve(count);
        walk_.reserve(count);
    }

    // Keeps the storage. The arrival counter restarts: nothing queued can be compared with it.
    void Clear() {
        heap_.clear();
        nextSerial_ = 0;
    }

    void Push(T value, Priority priority) {
        heap_.push_back(Entry{std::move(priority), nextSerial_++, std::move(value)});
        SiftUp(heap_.size() - 1);
    }

    // The value that Pop would return. The queue must not be empty.
    const T& Top() const {
        RequireNotEmpty();
        return heap_.front().value;
    }
    const Priority& TopPriority() const {
        RequireNotEmpty();
        return heap_.front().priority;
    }

    T Pop() {
        RequireNotEmpty();
        T value = std::move(heap_.front().value);
        if (heap_.size() > 1) {
            heap_.front() = std::move(heap_.back());
            heap_.pop_back();
            SiftDown(0);
        } else {
            heap_.pop_back();
        }
        return value;
    }

    // Whether a queued value satisfies `pred` (in no particular order).
    template <class Pred>
    bool Contains(Pred pred) const {
        return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) { return pred(e.value); });
    }

    // Drops every queued value that satisfies `pred`; the others keep their priorities and their
    // arrival order. Returns how many went.
    template <class Pred>
    std::size_t RemoveIf(Pred pred) {
        const auto end = std::remove_if(heap_.begin(), heap_.end(), [&](const Entry& e) { return pred(e.value); });
        const auto removed = static_cast<std::size_t>(heap_.end() - end);
        if (removed == 0) return 0;
        heap_.erase(end, heap_.end());
        for (std::size_t i = heap_.size() / 2; i-- > 0;) SiftDown(i);
        return removed;
    }

    // Calls `fn(value, priority)` for every queued value in the order Pop would return them,
    // leaving the queue as it is. Walks a kept copy of the heap, so a warmed walk allocates nothing.
    template <class Fn>
    void ForEachInOrder(Fn fn) const {
        walk_.assign(heap_.begin(), heap_.end());
        while (!walk_.empty()) {
            const Entry& top = walk_.front();
            fn(static_cast<const T&>(top.value), static_cast<const Priority&>(top.priority));
            if (walk_.size() > 1) {
                walk_.front() = std::move(walk_.back());
                walk_.pop_back();
                SiftDown(walk_, 0);
            } else {
                walk_.pop_back();
            }
        }
    }

private:
    struct Entry {
        Priority priority;
        std::uint64_t serial;
        T value;
    };

    bool Before(const Entry& a, const Entry& b) const {
        if (less_(a.priority, b.priority)) return true;
        if (less_(b.priority, a.priority)) return false;
        return a.serial < b.serial;
    }

    // Both sifts carry the moving entry in hand and shift the others into the hole: one move per
    // level instead of a swap.
    void SiftUp(std::size_t i) {
        Entry moving = std::move(heap_[i]);
        while (i > 0) {
            const std::size_t parent = (i - 1) / 2;
            if (!Before(moving, heap_[parent])) break;
            heap_[i] = std::move(heap_[parent]);
            i = parent;
        }
        heap_[i] = std::move(moving);
    }

    void SiftDown(std::size_t i) { SiftDown(heap_, i); }
    void SiftDown(std::vector<Entry>& heap, std::size_t i) const {
        const std::size_t n = heap.size();
        Entry moving = std::move(heap[i]);
        for (;;) {
            const std::size_t left = 2 * i + 1;
            if (left >= n) break;
            std::size_t best = left;
            if (left + 1 < n && Before(heap[left + 1], heap[left])) best = left + 1;
            if (!Before(heap[best], moving)) break;
            heap[i] = std::move(heap[best]);
            i = best;
        }
        heap[i] = std::move(moving);
    }

    void RequireNotEmpty() const {
        if (heap_.empty()) throw std::logic_error("StablePriorityQueue: the queue is empty");
    }

    std::vector<Entry> heap_;
    mutable std::vector<Entry> walk_;  // ForEachInOrder's copy, kept for its storage
    std::uint64_t nextSerial_ = 0;
    [[no_unique_address]] Less less_{};
};

}  // namespace Host::Pathfinding
