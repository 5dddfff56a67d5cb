/*
 * Maps animation names to replacements through a serialisable-style list of pairs and a lookup
 * table built from it. The table answers queries, so InitializeRuntime has to run after the list
 * is filled by other means than AddSwapAnimation.
 */
#include "game/battle/actors/animation/AnimationSet.h"

#include <unordered_set>

namespace Framework::Character {

void AnimationSet::InitializeRuntime() {
    _swapDict.clear();
    // For a repeated original the first pair wins, since emplace keeps an existing key.
    for (const SwappableAnimation& s : _swapAnimations) _swapDict.emplace(s.Original, s.NewAnimation);
}

void AnimationSet::AddSwapAnimation(std::string original, std::string swap) {
    _swapDict.emplace(original, swap);
    _swapAnimations.emplace_back(std::move(original), std::move(swap));
}

// A name without a swap comes back as the caller's own view; a swapped one points into the table
// and lasts until that is rebuilt.
std::string_view AnimationSet::GetSwapAnimation(std::string_view name) const {
    const auto it = _swapDict.find(name);
    return it == _swapDict.end() ? name : std::string_view(it->second);
}

void AnimationSet::AddAnimationNamePrefix(std::string_view prefix) {
    _swapDict.clear();
    for (SwappableAnimation& s : _swapAnimations) {
        s.NewAnimation = std::string(prefix) + s.Original;
        _swapDict.emplace(s.Original, s.NewAnimation);
    }
}

void AnimationSet::RemoveDuplicate() {
    std::vector<SwappableAnimation> kept;
    std::unordered_set<std::string_view> seen;
    // Copied, not moved: the set's views still point into the old strings.
    for (SwappableAnimation& s : _swapAnimations)
        if (seen.insert(s.Original).second) kept.push_back(s);
    _swapAnimations = std::move(kept);
}

std::string_view LastNameSegment(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace Framework::Character
