/*
 * Does the box arithmetic for renderers and registers the renderer types. A box is stored as
 * centre and size, so growing it means going to its two corners, taking the componentwise least
 * and greatest, and converting back.
 */
#include "host/ui/Renderer.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Host {

namespace {
Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
}  // namespace

// Expects lo to be no greater than hi on each axis; they aren't sorted, and a swapped pair would
// give a negative size. Corners (0, 0, 0) and (2, 4, 0) give centre (1, 2, 0).
void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
    size = hi - lo;
    center = lo + size * 0.5f;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Min(min(), point), Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(Min(min(), other.min()), Max(max(), other.max())); }

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    // Faces count as inside, so a flat box can still contain points in its own plane.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds Renderer::bounds() const {
    const Vector3 lo = localBounds.min(), hi = localBounds.max();
    // Starts from a transformed corner with zero size; a default box would drag the world origin
    // into the result.
    Bounds out{transform().TransformPoint(lo), {}};
    for (int corner = 1; corner < 8; ++corner) {
        // Each bit of the index picks low or high on one axis: corner 5 (binary 101) is hi.x,
        // lo.y, hi.z. All eight are needed because a rotation can make any of them the outermost.
        const Vector3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        out.Encapsulate(transform().TransformPoint(local));
    }
    return out;
}

void SpriteRenderer::DeclareFields(TypeBuilder<SpriteRenderer>& builder) {
    builder.Field("sprite", &SpriteRenderer::sprite).Field("flipX", &SpriteRenderer::flipX);
}

}  // namespace Host

HOST_REGISTER_TYPE(Host::Renderer, Host::Behaviour);
HOST_REGISTER_TYPE(Host::SpriteRenderer, Host::Renderer);
