/*
 * Turns each drawing call into a record appended to one list, in call order, and executes nothing
 * itself. Every recorder goes through Add, which stores the kind, and then fills the fields that
 * kind needs. Several kinds share the same fields, so a reader must look at the kind before it
 * interprets the rest.
 */
#include "host/ui/CommandBuffer.h"

#include "host/ui/Renderer.h"

namespace Host::Rendering {

// No table means no collision check: two names with the same hash share an id.
int PropertyToID(std::string_view name) {
    // FNV-1a, folded to a non-negative int so it never meets the built-in targets.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte of 0x80 or above would sign-extend where char is signed, and
        // ids would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash & 0x7fffffffu);
}

// The reference holds only until the next Add, which may reallocate the vector.
RenderCommand& CommandBuffer::Add(RenderCommandKind kind) {
    RenderCommand& command = commands_.emplace_back();
    command.kind = kind;
    return command;
}

void CommandBuffer::GetTemporaryRT(int id, int width, int height, int depthBits, FilterMode filter, RenderTextureFormat format) {
    RenderCommand& c = Add(RenderCommandKind::GetTemporaryRT);
    c.target = id;
    c.width = width;
    c.height = height;
    c.depthBits = depthBits;
    c.filter = filter;
    c.format = format;
}

void CommandBuffer::ReleaseTemporaryRT(int id) { Add(RenderCommandKind::ReleaseTemporaryRT).target = id; }

void CommandBuffer::SetRenderTarget(int color, int depth) {
    RenderCommand& c = Add(RenderCommandKind::SetRenderTarget);
    c.target = color;
    c.source = depth;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color color) {
    RenderCommand& c = Add(RenderCommandKind::ClearRenderTarget);
    // The two switches travel in borrowed fields: depthBits is 1 to clear depth, value is 1 to
    // clear colour.
    c.depthBits = clearDepth ? 1 : 0;
    c.value = clearColor ? 1.f : 0.f;
    c.color = color;
}

void CommandBuffer::DrawRenderer(Renderer& renderer, const Material& material, int subMesh, int pass) {
    RenderCommand& c = Add(RenderCommandKind::DrawRenderer);
    c.renderer = &renderer;
    // Only the address is kept, so a temporary material would dangle once the call's full
    // expression ends.
    c.material = &material;
    c.subMesh = subMesh;
    c.pass = pass;
}

void CommandBuffer::Blit(int source, int target, const Material* material, int pass) {
    RenderCommand& c = Add(RenderCommandKind::Blit);
    c.source = source;
    c.target = target;
    // Null is allowed here, and is the default together with pass -1.
    c.material = material;
    c.pass = pass;
}

void CommandBuffer::SetGlobalColor(int id, Color color) {
    RenderCommand& c = Add(RenderCommandKind::SetGlobalColor);
    c.target = id;
    c.color = color;
}

void CommandBuffer::SetGlobalVector(int id, Vector4 value) {
    RenderCommand& c = Add(RenderCommandKind::SetGlobalVector);
    c.target = id;
    c.vector = value;
}

void CommandBuffer::SetGlobalFloat(int id, float value) {
    RenderCommand& c = Add(RenderCommandKind::SetGlobalFloat);
    c.target = id;
    c.value = value;
}

void CommandBuffer::SetGlobalTexture(int id, int texture) {
    RenderCommand& c = Add(RenderCommandKind::SetGlobalTexture);
    c.target = id;
    // The property goes in target and the texture's id in source.
    c.source = texture;
}

}  // namespace Host::Rendering
