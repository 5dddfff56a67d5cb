#pragma once
// A straight line between two world points, drawn at a sorting order: ropes, tethers and beams.
// Headless, it holds what it would draw; shown while enabled.

#include <array>

#include "host/core/Component.h"
#include "host/math/Vector.h"

namespace Host {
template <class T> class TypeBuilder;

namespace Effects {

class LineRenderer : public Behaviour {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    static constexpr int kPositionCount = 2;

    int sortingOrder = 0;
    float width = 0.1f;

    // An index other than 0 or 1 is ignored (reads as the origin).
    void SetPosition(int index, Vector3 position) {
        if (index >= 0 && index < kPositionCount) _positions[static_cast<std::size_t>(index)] = position;
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < kPositionCount ? _positions[static_cast<std::size_t>(index)] : Vector3{};
    }
    int positionCount() const { return kPositionCount; }

    static void DeclareFields(TypeBuilder<LineRenderer>& builder);

private:
    std::array<Vector3, kPositionCount> _positions{};
};

}  // namespace Effects
}  // namespace Host
