/*
 * Keeps one process-wide table of layer names and one counter of reclaim calls, each in a
 * function-local static built on first use. Masks are computed from name lookups at the moment of
 * the call, so renaming a layer later doesn't alter a mask already handed out.
 */
#include "host/ui/Layers.h"

#include <array>

#include "host/log/Log.h"

namespace Host {

namespace {
using NameTable = std::array<std::string, Layers::kCount>;
NameTable Defaults() {
    NameTable names;
    names[0] = "Default";
    names[5] = "UI";
    return names;
}
NameTable& Names() {
    static NameTable names = Defaults();
    return names;
}
int& ReclaimCount() {
    static int count = 0;
    return count;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // When two layers share a name, the lower number wins.
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layer " + std::to_string(layer) + " does not exist: layers are 0 to 31");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // The -1 of an unknown name must not reach the shift. "Default" and "UI" under the default
        // names give 1 | 32 = 33.
        if (layer >= 0) mask |= std::uint32_t{1} << layer;
    }
    return mask;
}

void Layers::Reset() {
    Names() = Defaults();
}

void Memory::Reclaim() { ++ReclaimCount(); }
int Memory::reclaimCount() { return ReclaimCount(); }
void Memory::Reset() { ReclaimCount() = 0; }

}  // namespace Host
