#pragma once
// What draws in the world: a renderer with world bounds, and the sprite renderer with its colour.

#include <string>

#include "host/core/Component.h"
#include "host/math/Vector.h"

namespace Host {

template <class T> class TypeBuilder;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{};
    Vector3 size{};

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    void SetMinMax(Vector3 min, Vector3 max);
    // Grows to hold the point or the other box too.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    bool operator==(const Bounds&) const = default;
};

class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer&) = default;

    // The drawn area in the object's own space (a sprite's rectangle, around its pivot).
    Bounds localBounds{{0.f, 0.f, 0.f}, {1.f, 1.f, 0.f}};
    int sortingOrder = 0;

    // The local box through the transform (position, rotation, scale), as an axis-aligned box.
    Bounds bounds() const;
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    std::string sprite;  // the sprite's key; empty for none
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    static void DeclareFields(TypeBuilder<SpriteRenderer>& builder);
};

}  // namespace Host
