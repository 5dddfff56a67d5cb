#pragma once
// The 32 numbered layers and their names. Layer 0 is "Default" and layer 5 "UI"; the game names
// the rest at start-up. Masks have bit n for layer n.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Host {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Out-of-range layers are refused with an error log; an empty name clears the layer's name.
    static void SetName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void Reset();
};

// What the host gives back when the game asks it to reclaim memory (between scenes, after a
// large screen closes). Headless there is nothing to free: the calls are counted for tests.
class Memory {
public:
    static void Reclaim();
    static int reclaimCount();
    static void Reset();
};

}  // namespace Host
