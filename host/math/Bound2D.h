#pragma once
// The axis-aligned rectangle of every movement area, camera room, spawn area and skill area.
// No invariant: a bound with XLow above XHigh is kept as given.

#include "host/math/Vector.h"

namespace Host {

class Bound2D {
public:
    float XLow = 0.f;
    float XHigh = 0.f;
    float YLow = 0.f;
    float YHigh = 0.f;

    Bound2D() = default;
    Bound2D(float xLow, float xHigh, float yLow, float yHigh) : XLow(xLow), XHigh(xHigh), YLow(yLow), YHigh(yHigh) {}

    // The shared all-zero bound; read-only.
    static const Bound2D& zero();

    void Set(float xLow, float xHigh, float yLow, float yHigh) {
        XLow = xLow;
        XHigh = xHigh;
        YLow = yLow;
        YHigh = yHigh;
    }
    void Copy(const Bound2D& bounds) { *this = bounds; }

    // Every edge inclusive; z ignored; NaN is outside.
    bool Contains(Vector3 position) const {
        return XLow <= position.x && position.x <= XHigh && YLow <= position.y && position.y <= YHigh;
    }

    float Width() const { return XHigh - XLow; }
    float Height() const { return YHigh - YLow; }
    Vector2 Center() const { return {(XLow + XHigh) * 0.5f, (YLow + YHigh) * 0.5f}; }
    float CenterX() const { return (XLow + XHigh) * 0.5f; }

    bool operator==(const Bound2D&) const = default;
};

inline const Bound2D& Bound2D::zero() {
    static const Bound2D instance;
    return instance;
}

}  // namespace Host
