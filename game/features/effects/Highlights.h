/*
 * Splits the work between a camera-side component, which owns the outline table, the renderer
 * lists and the command buffer, and an object-side component that holds a handle to it. The two
 * are joined by the outline name: renderers are stored with a name, and its colour and sorting are
 * looked up at recording time. Several enums double as shader pass numbers or size divisors, so
 * their values matter as much as their names.
 */
#pragma once
// Outlines around chosen renderers: the camera's HighlightsFX records the outline pass into a
// command list the camera replays every frame, rebuilt only when the set of outlined renderers
// changes; a HighlightObject registers its object's renderers under an outline of its own.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/ui/CommandBuffer.h"

namespace Host {
class Camera;
class Renderer;
}  // namespace Host

namespace Framework::Effects {

// Needs a camera on the same game object; without one Awake logs an error and the buffer is never
// attached.
class HighlightsFX : public Host::Behaviour {
public:
    // The value is the highlight material's pass for the final blit onto the camera's picture.
    enum class HighlightType : unsigned char { Glow = 0, Solid = 1 };
    // Fill blends in the blurred silhouettes directly; Outline first combines them with the sharp
    // ones in an extra pass.
    enum class FillType : unsigned char { Fill = 0, Outline = 1 };
    // Each value divides the screen size, so 0 must never be added here.
    enum class RTResolution : unsigned char { Full = 1, Half = 2, Quarter = 4 };
    // Chooses the pair of blur passes: 1 and 2 for StandardGauss, 3 and 4 for SgxGauss.
    enum class BlurType : unsigned char { StandardGauss = 0, SgxGauss = 1 };
    // The value is passed as the shader pass when a silhouette is drawn. Excluders use Overlay
    // whatever the outlines use.
    enum class SortingType : unsigned char { Overlay = 3, DepthFiltered = 4 };
    // Two further passes of the highlight shader, not used here.
    enum class DepthInvertPass : unsigned char { StencilMapper = 5, StencilDrawer = 6 };

    struct OutlineData {
        Host::Color color = Host::Color::white();
        SortingType sortingType = SortingType::Overlay;
    };

    static constexpr const char* CommandBufferName = "HighlightFX Command Buffer";
    static constexpr const char* HighlightShader = "Custom/Highlight";
    static constexpr const char* BlurShader = "Hidden/FastBlur";

    HighlightsFX() = default;
    HighlightsFX(const HighlightsFX&) = default;

    HighlightType m_selectionType = HighlightType::Glow;
    FillType m_fillType = FillType::Outline;
    RTResolution m_resolution = RTResolution::Full;
    // Passed to the shader as _ControlValue just before the final blit.
    float m_controlValue = 0.5f;
    // Used both to attach the buffer in Awake and to remove it in OnDestroy, so it has to keep its
    // value between the two.
    Host::Rendering::CameraEvent BufferDrawEvent = Host::Rendering::CameraEvent::BeforeImageEffects;
    BlurType blurType = BlurType::StandardGauss;
    // A shift count, not a divisor: 0 keeps the full target size, 2 means a quarter of the width
    // and height.
    int downsample = 0;
    float blurSize = 3.f;
    // Each round costs two blits, one into each of the two blur targets.
    int blurIterations = 2;
    // Placeholders until Awake overwrites both with the screen size over the resolution's divisor.
    int m_RTWidth = 512;
    int m_RTHeight = 512;

    void AddOutlineData(const std::string& name, Host::Color color, SortingType sortingType);
    void EditOutlineData(const std::string& name, Host::Color color, SortingType sortingType);
    // Null when the name is unknown; the recording then skips that renderer.
    const OutlineData* FindOutlineData(const std::string& name) const;

    void AddRenderers(const std::vector<Host::Renderer*>& renderers, const std::string& outlineName);
    void RemoveRenderers(const std::vector<Host::Renderer*>& renderers);
    void AddRenderer(Host::Renderer& renderer, const std::string& outlineName, bool updateBuffer);
    void RemoveRenderer(Host::Renderer& renderer, bool updateBuffer);
    void AddExcluders(const std::vector<Host::Renderer*>& renderers);
    void RemoveExcluders(const std::vector<Host::Renderer*>& renderers);
    // Unregisters every renderer and excluder list; the named outlines stay.
    void ClearOutlineData();
    void RefreshCommandBuffer();

    // Counts list entries, so a renderer destroyed without being removed still counts.
    int RegisteredCount() const { return static_cast<int>(_objectRenderers.size()); }
    const Host::Rendering::CommandBuffer* CommandBuffer() const { return _buffer.get(); }
    const Host::Rendering::Material& HighlightMaterial() const { return _highlightMaterial; }
    const Host::Rendering::Material& BlurMaterial() const { return _blurMaterial; }

    static void DeclareFields(Host::TypeBuilder<HighlightsFX>& builder);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Both return whether the list changed, and neither records the buffer: that is left to the
    // public callers.
    bool RegisterRenderer(Host::Renderer& renderer, const std::string& outlineName);
    bool UnregisterRenderer(const Host::Renderer& renderer);

    // Entries are added and edited but not erased, so a name stays taken as long as the component
    // lives.
    Host::RuntimeOnly<std::map<std::string, OutlineData>> _outlineDatabase;
    // In order of registration, so the recorded draws repeat; each names its outline.
    Host::RuntimeOnly<std::vector<std::pair<Host::Handle<Host::Renderer>, std::string>>> _objectRenderers;
    // One inner list for each AddExcluders call, kept apart so that it can be removed as a whole.
    Host::RuntimeOnly<std::vector<std::vector<Host::Handle<Host::Renderer>>>> _objectExcluders;
    Host::RuntimeOnly<std::shared_ptr<Host::Rendering::CommandBuffer>> _buffer;
    Host::RuntimeOnly<Host::Handle<Host::Camera>> _camera;
    Host::Rendering::Material _highlightMaterial{HighlightShader};
    Host::Rendering::Material _blurMaterial{BlurShader};
    // Shader property ids, looked up in Awake, that name the three temporary targets of the
    // recording.
    Host::RuntimeOnly<int> _highlightRTID, _blurredRTID, _temporaryRTID;
};

// Outlines its object's renderers (or the given ones) through the camera's HighlightsFX, under an
// outline named after its own instance id.
class HighlightObject : public Host::Behaviour {
public:
    HighlightObject() = default;
    HighlightObject(const HighlightObject&) = default;

    // Without it, switching highlights and changing colours do nothing.
    Host::Handle<HighlightsFX> _highlightsFX;
    // The resting colour: SetColor doesn't change it, and ResetColor returns to it.
    Host::Color _color = Host::Color::white();
    HighlightsFX::SortingType _depthType = HighlightsFX::SortingType::Overlay;
    bool _activeAtStart = false;
    // When true, Awake searches for renderers even if _renderers was filled beforehand, and the
    // result replaces that list.
    bool _getRenderersInChildren = false;
    std::vector<Host::Handle<Host::Renderer>> _renderers;

    bool IsHighlightActive() const { return _isHighlightActive; }
    Host::Color Color() const { return _color; }
    HighlightsFX::SortingType DepthType() const { return _depthType; }
    bool ActiveAtStart() const { return _activeAtStart; }
    bool GetRenderersInChildren() const { return _getRenderersInChildren; }
    const std::string& OutlineName() const { return _outlineName; }

    void SetHighlight(bool active);
    void SetHighlight(Host::Renderer& renderer, bool active, bool updateVisualImmediatly);
    void SetColor(Host::Color color);
    void ResetColor();
    void UpdateHighlightVisualizationManualy();
    void FindRenderers();

    static void DeclareFields(Host::TypeBuilder<HighlightObject>& builder);

protected:
    void Awake() override;

private:
    // Only the renderers still alive, as plain pointers for immediate use.
    std::vector<Host::Renderer*> Renderers() const;

    // The last state asked of the whole object; the overload for a single renderer doesn't touch
    // it.
    Host::RuntimeOnly<bool> _isHighlightActive;
    Host::RuntimeOnly<std::string> _outlineName;  // OUTLINE_NAME
};

}  // namespace Framework::Effects
