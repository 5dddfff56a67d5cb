/*
 * Keeps a table of named outlines and a list of renderers that refer to them by name, and turns
 * both into one command buffer attached to the camera. Changes to the renderer or excluder lists
 * end in RefreshCommandBuffer, unless the caller asks to put it off; changes to the table alone
 * don't. The recording draws flat silhouettes, blurs them and blends the result over the camera's
 * picture. HighlightObject is the client side: it adds an outline named by its instance id, then
 * registers its renderers under that name.
 */
#include "game/features/effects/Highlights.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Renderer.h"
#include "host/ui/Screen.h"

namespace Framework::Effects {

namespace Rendering = Host::Rendering;

// ---- HighlightsFX

void HighlightsFX::Awake() {
    _buffer = std::make_shared<Rendering::CommandBuffer>(CommandBufferName);
    _highlightRTID = Rendering::PropertyToID("_HighlightRT");
    _blurredRTID = Rendering::PropertyToID("_BlurredRT");
    _temporaryRTID = Rendering::PropertyToID("_TemporaryRT");
    // The enum's values are the divisors themselves: a 1920x1080 screen at Half gives 960x540. The
    // size is taken once, here, and each later recording uses the stored numbers.
    const int divisor = static_cast<int>(m_resolution);
    m_RTWidth = Host::Screen::width() / divisor;
    m_RTHeight = Host::Screen::height() / divisor;
    if (auto* camera = gameObject().GetComponent<Host::Camera>()) {
        _camera = Host::Handle<Host::Camera>(camera);
        camera->depthTextureMode = Rendering::DepthTextureMode::Depth;
        // Attached while still empty. RefreshCommandBuffer clears and refills this same object, so
        // it never has to be attached again.
        camera->AddCommandBuffer(BufferDrawEvent, _buffer.value());
    } else {
        Host::Log::Error("HighlightsFX needs a camera on " + gameObject().name());
    }
}

void HighlightsFX::OnDestroy() {
    // The handle covers a camera that is destroyed before this component.
    if (auto* camera = _camera.get(); camera && _buffer) camera->RemoveCommandBuffer(BufferDrawEvent, *_buffer);
}

// Adding is not updating: a name already present keeps its first colour and sorting, and a change
// has to go through EditOutlineData.
void HighlightsFX::AddOutlineData(const std::string& name, Host::Color color, SortingType sortingType) {
    if (_outlineDatabase.contains(name)) {
        Host::Log::Error("Outline data with name " + name + " has already existed");
        return;
    }
    _outlineDatabase.emplace(name, OutlineData{color, sortingType});
}

// Changes the table only. Colours are written into the buffer when it is recorded, so the camera
// goes on drawing the old one until the next RefreshCommandBuffer. An unknown name is ignored.
void HighlightsFX::EditOutlineData(const std::string& name, Host::Color color, SortingType sortingType) {
    auto found = _outlineDatabase.find(name);
    if (found == _outlineDatabase.end()) return;
    found->second = {color, sortingType};
}

// The pointer leads into the map's own entry, so a later EditOutlineData shows through it.
const HighlightsFX::OutlineData* HighlightsFX::FindOutlineData(const std::string& name) const {
    auto found = _outlineDatabase.find(name);
    return found == _outlineDatabase.end() ? nullptr : &found->second;
}

// A renderer holds one outline at a time and the first registration wins; to move it to another
// outline, unregister it first.
bool HighlightsFX::RegisterRenderer(Host::Renderer& renderer, const std::string& outlineName) {
    for (const auto& [held, name] : _objectRenderers.value())
        if (held.get() == &renderer) return false;  // keeps the outline it has
    _objectRenderers.emplace_back(Host::Handle<Host::Renderer>(&renderer), outlineName);
    return true;
}

bool HighlightsFX::UnregisterRenderer(const Host::Renderer& renderer) {
    return std::erase_if(_objectRenderers.value(), [&](const auto& entry) { return entry.first.get() == &renderer; }) > 0;
}

void HighlightsFX::AddRenderers(const std::vector<Host::Renderer*>& renderers, const std::string& outlineName) {
    // The outline has to be added before its renderers. An unknown name rejects the whole batch,
    // and the buffer stays as it was.
    if (!_outlineDatabase.contains(outlineName)) {
        Host::Log::Error(outlineName + " does not exist");
        return;
    }
    for (Host::Renderer* renderer : renderers)
        if (renderer) RegisterRenderer(*renderer, outlineName);
    // One recording for the whole batch, after the last registration.
    RefreshCommandBuffer();
}

void HighlightsFX::RemoveRenderers(const std::vector<Host::Renderer*>& renderers) {
    for (Host::Renderer* renderer : renderers)
        if (renderer) UnregisterRenderer(*renderer);
    RefreshCommandBuffer();
}

// With updateBuffer false the renderer is registered but not yet drawn, so a caller can add
// several and pay for one RefreshCommandBuffer at the end.
void HighlightsFX::AddRenderer(Host::Renderer& renderer, const std::string& outlineName, bool updateBuffer) {
    if (!_outlineDatabase.contains(outlineName)) {
        Host::Log::Error(outlineName + " does not exist");
        return;
    }
    RegisterRenderer(renderer, outlineName);
    if (updateBuffer) RefreshCommandBuffer();
}

void HighlightsFX::RemoveRenderer(Host::Renderer& renderer, bool updateBuffer) {
    UnregisterRenderer(renderer);
    if (updateBuffer) RefreshCommandBuffer();
}

// Each call adds a list of its own, which RemoveExcluders later takes out as a unit.
void HighlightsFX::AddExcluders(const std::vector<Host::Renderer*>& renderers) {
    std::vector<Host::Handle<Host::Renderer>> list;
    for (Host::Renderer* renderer : renderers)
        if (renderer) list.emplace_back(renderer);
    _objectExcluders.push_back(std::move(list));
    RefreshCommandBuffer();
}

void HighlightsFX::RemoveExcluders(const std::vector<Host::Renderer*>& renderers) {
    // The list given to AddExcluders, matched renderer for renderer.
    std::erase_if(_objectExcluders.value(), [&](const std::vector<Host::Handle<Host::Renderer>>& list) {
        if (list.size() != renderers.size()) return false;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() != renderers[i]) return false;
        return true;
    });
    RefreshCommandBuffer();
}

void HighlightsFX::ClearOutlineData() {
    _objectRenderers.clear();
    _objectExcluders.clear();
    RefreshCommandBuffer();
}

// Records the whole pass anew from the current lists and settings. Changing a public setting such
// as blurSize therefore shows only after the next call. Before Awake there is no buffer and the
// call does nothing.
void HighlightsFX::RefreshCommandBuffer() {
    Rendering::CommandBuffer* buffer = _buffer.get();
    if (!buffer) return;
    // Cleared before the early return below, so that removing the last renderer also removes its
    // outline from the screen.
    buffer->Clear();
    if (_objectRenderers.empty()) return;  // no outline is drawn, excluders or not

    const int highlightRT = _highlightRTID, blurredRT = _blurredRTID, temporaryRT = _temporaryRTID;
    const int colorId = Rendering::PropertyToID("_Color");
    constexpr auto kBilinear = Rendering::FilterMode::Bilinear;
    constexpr auto kFormat = Rendering::RenderTextureFormat::ARGB32;

    buffer->GetTemporaryRT(highlightRT, m_RTWidth, m_RTHeight, 0, kBilinear, kFormat);
    // Silhouettes go to their own colour target but test against the depth already bound, which is
    // why the clear below leaves depth alone and wipes colour only.
    buffer->SetRenderTarget(highlightRT, Rendering::kCurrentDepthTarget);
    buffer->ClearRenderTarget(false, true, Host::Color::clear());

    for (const auto& [renderer, name] : _objectRenderers.value()) {
        Host::Renderer* drawn = renderer.get();
        const OutlineData* outline = FindOutlineData(name);
        if (!drawn || !outline) continue;  // a renderer destroyed since it was added draws nothing
        // A global colour holds for the draws recorded after it, so it has to be set again before
        // each renderer.
        buffer->SetGlobalColor(colorId, outline->color);
        buffer->DrawRenderer(*drawn, _highlightMaterial, 0, static_cast<int>(outline->sortingType));
    }

    // Excluders come after all the outlined renderers and are drawn in the colour the target was
    // cleared to. They have to be in place before the blur reads the target.
    buffer->SetGlobalColor(colorId, Host::Color::clear());
    for (const auto& list : _objectExcluders.value())
        for (const auto& renderer : list)
            if (Host::Renderer* drawn = renderer.get())
                buffer->DrawRenderer(*drawn, _highlightMaterial, 0, static_cast<int>(SortingType::Overlay));

    // Each step halves the size: a width of 1920 becomes 960 at downsample 1 and 480 at 2. The
    // value must not be negative, as it is used as a shift count.
    const int blurWidth = m_RTWidth >> downsample, blurHeight = m_RTHeight >> downsample;
    buffer->GetTemporaryRT(blurredRT, blurWidth, blurHeight, 0, kBilinear, kFormat);
    buffer->GetTemporaryRT(temporaryRT, blurWidth, blurHeight, 0, kBilinear, kFormat);
    buffer->Blit(highlightRT, temporaryRT, &_blurMaterial, 0);

    const bool sgx = blurType == BlurType::SgxGauss;
    // The radius shrinks with the target, so the blur covers about the same part of the screen.
    // With blurSize 3, the step is 3 at downsample 0 and 1.5 at downsample 1.
    const float step = blurSize / static_cast<float>(1 << downsample);
    const int parameterId = Rendering::PropertyToID("_Parameter");
    for (int i = 0; i < blurIterations; ++i) {
        // Widens by one each round: the defaults give offsets 3 and then 4.
        const float offset = step + static_cast<float>(i);
        buffer->SetGlobalVector(parameterId, {offset, -offset, 0.f, 0.f});
        buffer->Blit(temporaryRT, blurredRT, &_blurMaterial, sgx ? 3 : 1);
        // Two blits a round bring the result back to temporaryRT, whatever the number of rounds;
        // with none, it holds the unblurred copy made above.
        buffer->Blit(blurredRT, temporaryRT, &_blurMaterial, sgx ? 4 : 2);
    }

    const int secondaryId = Rendering::PropertyToID("_SecondaryTex");
    if (m_fillType == FillType::Outline) {
        buffer->SetGlobalTexture(secondaryId, highlightRT);
        // The blur has ended in temporaryRT, so blurredRT is free to take the combined image. The
        // sharp silhouettes are read from highlightRT through _SecondaryTex.
        buffer->Blit(temporaryRT, blurredRT, &_highlightMaterial, 2);
        buffer->SetGlobalTexture(secondaryId, blurredRT);
    } else {
        buffer->SetGlobalTexture(secondaryId, temporaryRT);
    }

    // The last blit writes the camera target and so needs a copy of it to read. highlightRT is
    // reused for that, which overwrites the silhouettes: this can't move above the fill-type
    // branch.
    buffer->Blit(Rendering::kCameraTarget, highlightRT);
    buffer->SetGlobalFloat(Rendering::PropertyToID("_ControlValue"), m_controlValue);
    buffer->Blit(highlightRT, Rendering::kCameraTarget, &_highlightMaterial, static_cast<int>(m_selectionType));

    buffer->ReleaseTemporaryRT(temporaryRT);
    buffer->ReleaseTemporaryRT(blurredRT);
    buffer->ReleaseTemporaryRT(highlightRT);
}

void HighlightsFX::DeclareFields(Host::TypeBuilder<HighlightsFX>& builder) {
    builder.Field("m_controlValue", &HighlightsFX::m_controlValue)
        .Field("downsample", &HighlightsFX::downsample)
        .Field("blurSize", &HighlightsFX::blurSize)
        .Field("blurIterations", &HighlightsFX::blurIterations);
}

// ---- HighlightObject

void HighlightObject::Awake() {
    _outlineName = std::to_string(GetInstanceID());
    // The outline has to exist and the renderer list has to be filled before SetHighlight, since
    // AddRenderers refuses an unknown name.
    if (auto* fx = _highlightsFX.get()) fx->AddOutlineData(_outlineName, _color, _depthType);
    if (_getRenderersInChildren || _renderers.empty()) FindRenderers();
    if (_activeAtStart) SetHighlight(true);
}

std::vector<Host::Renderer*> HighlightObject::Renderers() const {
    std::vector<Host::Renderer*> list;
    list.reserve(_renderers.size());
    for (const auto& renderer : _renderers)
        if (auto* r = renderer.get()) list.push_back(r);
    return list;
}

// Replaces the list, including renderers assigned by hand. While highlighted, switch the highlight
// off first: SetHighlight(false) unregisters only what the list holds at that moment.
void HighlightObject::FindRenderers() {
    std::vector<Host::Renderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    _renderers.assign(found.begin(), found.end());
}

void HighlightObject::SetHighlight(bool active) {
    // Records the request even when there is no HighlightsFX to carry it out.
    _isHighlightActive = active;
    HighlightsFX* fx = _highlightsFX.get();
    if (!fx) return;
    if (active) fx->AddRenderers(Renderers(), _outlineName);
    else fx->RemoveRenderers(Renderers());
}

// Acts on one renderer, which needn't be in the object's list, and leaves IsHighlightActive as it
// was.
void HighlightObject::SetHighlight(Host::Renderer& renderer, bool active, bool updateVisualImmediatly) {
    HighlightsFX* fx = _highlightsFX.get();
    if (!fx) return;
    if (active) fx->AddRenderer(renderer, _outlineName, updateVisualImmediatly);
    else fx->RemoveRenderer(renderer, updateVisualImmediatly);
}

// Leaves _color untouched, which is what lets ResetColor go back to it. The new colour appears
// with the next recording, for instance through UpdateHighlightVisualizationManualy.
void HighlightObject::SetColor(Host::Color color) {
    if (auto* fx = _highlightsFX.get()) fx->EditOutlineData(_outlineName, color, _depthType);
}

void HighlightObject::ResetColor() { SetColor(_color); }

void HighlightObject::UpdateHighlightVisualizationManualy() {
    if (auto* fx = _highlightsFX.get()) fx->RefreshCommandBuffer();
}

void HighlightObject::DeclareFields(Host::TypeBuilder<HighlightObject>& builder) {
    builder.Field("_highlightsFX", &HighlightObject::_highlightsFX)
        .Field("_color", &HighlightObject::_color)
        .Field("_activeAtStart", &HighlightObject::_activeAtStart)
        .Field("_getRenderersInChildren", &HighlightObject::_getRenderersInChildren);
}

}  // namespace Framework::Effects

HOST_REGISTER_TYPE(Framework::Effects::HighlightsFX, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Effects::HighlightObject, Host::Behaviour);
