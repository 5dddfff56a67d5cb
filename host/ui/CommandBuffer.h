#pragma once
// Recorded render commands: what a camera is asked to draw beyond its scene at a chosen moment
// (temporary targets, renderers drawn with a material pass, copies through shader passes, global
// shader parameters). Headless, a list is only kept: the shaders are render assets a windowed
// back end brings, and tests read the recorded steps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Host {
class Renderer;
}

namespace Host::Rendering {

// When a camera runs an attached list.
enum class CameraEvent : unsigned char {
    BeforeDepthTexture,
    AfterDepthTexture,
    BeforeForwardOpaque,
    AfterForwardOpaque,
    BeforeSkybox,
    AfterSkybox,
    BeforeForwardAlpha,
    AfterForwardAlpha,
    BeforeImageEffects,
    AfterImageEffects,
    AfterEverything,
};

enum class DepthTextureMode : unsigned char { None = 0, Depth = 1 };
enum class FilterMode : unsigned char { Point, Bilinear, Trilinear };
enum class RenderTextureFormat : unsigned char { ARGB32, Default };

// A shader as a name; the program behind it is a render asset.
struct Material {
    std::string shader;
    bool operator==(const Material&) const = default;
};

struct Vector4 {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
    bool operator==(const Vector4&) const = default;
};

// A shader property or temporary target named by its id: the same name gives the same id on
// every run and every machine (a hash of the name, no table).
int PropertyToID(std::string_view name);

// Targets that are not temporary ones.
inline constexpr int kCameraTarget = -1;        // the camera's image
inline constexpr int kCurrentDepthTarget = -2;  // the camera's current depth buffer

enum class RenderCommandKind : unsigned char {
    GetTemporaryRT,
    ReleaseTemporaryRT,
    SetRenderTarget,
    ClearRenderTarget,
    DrawRenderer,
    Blit,
    SetGlobalColor,
    SetGlobalVector,
    SetGlobalFloat,
    SetGlobalTexture,
};

// One recorded step; the fields its kind does not use keep their defaults.
struct RenderCommand {
    RenderCommandKind kind{};
    int target = 0;        // property id or one of the targets above
    int source = 0;        // Blit's source, SetGlobalTexture's texture, SetRenderTarget's depth
    int width = 0, height = 0, depthBits = 0;
    FilterMode filter = FilterMode::Point;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    Color color{};
    Vector4 vector{};
    float value = 0.f;
    Handle<Renderer> renderer;
    int subMesh = 0;
    const Material* material = nullptr;  // owned by the recorder, which outlives its list
    int pass = -1;
};

class CommandBuffer {
public:
    explicit CommandBuffer(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<RenderCommand>& commands() const { return commands_; }
    void Clear() { commands_.clear(); }

    void GetTemporaryRT(int id, int width, int height, int depthBits, FilterMode filter, RenderTextureFormat format);
    void ReleaseTemporaryRT(int id);
    void SetRenderTarget(int color, int depth);
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color color);
    void DrawRenderer(Renderer& renderer, const Material& material, int subMesh, int pass);
    void Blit(int source, int target, const Material* material = nullptr, int pass = -1);
    void SetGlobalColor(int id, Color color);
    void SetGlobalVector(int id, Vector4 value);
    void SetGlobalFloat(int id, float value);
    void SetGlobalTexture(int id, int texture);

private:
    RenderCommand& Add(RenderCommandKind kind);
    std::string name_;
    std::vector<RenderCommand> commands_;
};

}  // namespace Host::Rendering
