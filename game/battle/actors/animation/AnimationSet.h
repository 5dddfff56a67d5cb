#pragma once
// Named repertoires of an animation engine: logical names ("idle", "run") mapped to the skeleton
// animations that play them, so a stance or weapon swaps every animation without the callers
// knowing.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Framework::Character {

struct SwappableAnimation {
    SwappableAnimation() = default;
    SwappableAnimation(std::string original, std::string newAnimation)
        : Original(std::move(original)), NewAnimation(std::move(newAnimation)) {}
    std::string Original;      // the logical name callers use
    std::string NewAnimation;  // the skeleton animation played for it
};

// Lookups by string_view without building a string: per-frame playback resolves names here.
struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using AnimationNameMap = std::unordered_map<std::string, std::string, TransparentStringHash, std::equal_to<>>;

class AnimationSet {
public:
    AnimationSet() = default;
    explicit AnimationSet(std::string keyword) : _keyword(std::move(keyword)) {}

    const std::string& Keyword() const { return _keyword; }
    void SetKeyword(std::string keyword) { _keyword = std::move(keyword); }
    const std::vector<SwappableAnimation>& SwappableAnimations() const { return _swapAnimations; }
    std::vector<SwappableAnimation>& MutableSwappableAnimations() { return _swapAnimations; }

    // A fresh index from the list, in list order. A repeated name keeps its first entry.
    void InitializeRuntime();
    // Empties the list; the index stays as it was until the next InitializeRuntime.
    void Clear() { _swapAnimations.clear(); }
    void AddSwapAnimation(std::string original, std::string swap);
    bool HasAnimation(std::string_view name) const { return _swapDict.find(name) != _swapDict.end(); }
    // The indexed swap, else `name` itself.
    std::string_view GetSwapAnimation(std::string_view name) const;
    // Every entry plays prefix + its logical name; the index is rebuilt.
    void AddAnimationNamePrefix(std::string_view prefix);
    // One entry per logical name, the first of each in list order; the index is not rebuilt.
    void RemoveDuplicate();

private:
    std::string _keyword;
    std::vector<SwappableAnimation> _swapAnimations;
    AnimationNameMap _swapDict;  // Original -> NewAnimation
};

// The part of a name after its last "/" (the whole name without one): "W2/idle" -> "idle".
std::string_view LastNameSegment(std::string_view name);

}  // namespace Framework::Character
