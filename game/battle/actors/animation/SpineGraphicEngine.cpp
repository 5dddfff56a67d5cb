/*
 * Controls how a skeleton looks rather than what it plays, and also supplies the animation engine
 * for skeletons drawn in the UI. Tint, black tint and flash amount share one property block, and
 * the renderer is reached through the skeleton component, which is looked up among the children on
 * first use and then kept. Overall alpha sits on the skeleton itself, and a flash is a tween that
 * drives the flash amount. The UI engine takes its playback from the shared base and differs in
 * the component it finds and in how its default set is made.
 */
#include "game/battle/actors/animation/SpineGraphicEngine.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::Character {

namespace Sk = Host::Skeleton;

int SpineGraphicEngine::Color() {
    // The shader property id is looked up once and kept for the whole run, shared by all
    // instances.
    static const int id = Sk::Shader::PropertyToID(ShaderTintColor);
    return id;
}
int SpineGraphicEngine::TintBlack() {
    static const int id = Sk::Shader::PropertyToID(ShaderActiveTintBlack);
    return id;
}
int SpineGraphicEngine::FlashAmount() {
    static const int id = Sk::Shader::PropertyToID(ShaderFlashAmount);
    return id;
}

void SpineGraphicEngine::SetSkeletonAnimation(Sk::SkeletonAnimation* skeleton) {
    _skeletonAnimation = skeleton ? Host::Handle<Sk::SkeletonAnimation>(*skeleton) : Host::Handle<Sk::SkeletonAnimation>();
}

Sk::SkeletonAnimation* SpineGraphicEngine::SkeletonAnimation() const {
    if (Sk::SkeletonAnimation* s = _skeletonAnimation.get()) return s;
    Sk::SkeletonAnimation* found = gameObject().GetComponentInChildren<Sk::SkeletonAnimation>(true);
    // Only a hit is stored, so a skeleton that appears later is still found by the next call.
    if (found) const_cast<SpineGraphicEngine*>(this)->_skeletonAnimation = Host::Handle<Sk::SkeletonAnimation>(*found);
    return found;
}

void SpineGraphicEngine::SetSkeletonDataAsset(std::shared_ptr<const Sk::SkeletonData> data) {
    if (Sk::SkeletonAnimation* s = SkeletonAnimation()) {
        s->SetSkeletonData(std::move(data));
        // The forced rebuild is what makes the component take up the new data in place of what it
        // was built from.
        s->Initialize(true);
    }
}

Sk::MeshRenderer* SpineGraphicEngine::Renderer() const {
    Sk::SkeletonAnimation* s = SkeletonAnimation();
    return s ? &s->meshRenderer() : nullptr;
}

// Read the renderer's block, set one value, write it back: values set earlier stay.
template <class Set> void SpineGraphicEngine::WriteBlock(Set&& set) {
    Sk::MeshRenderer* renderer = Renderer();
    if (!renderer) return;
    if (!_hasPropBlock) Initialize();
    // Without this read, the write below would replace the renderer's block with one holding only
    // the new value, and a flash step would drop the tint set before it.
    renderer->GetPropertyBlock(_propBlock);
    set(_propBlock);
    renderer->SetPropertyBlock(_propBlock);
}

float SpineGraphicEngine::GraphicAlpha() const {
    const Sk::SkeletonAnimation* s = SkeletonAnimation();
    return s && s->skeleton() ? s->skeleton()->a : 0.f;
}

void SpineGraphicEngine::Initialize() {
    _propBlock = Sk::MaterialPropertyBlock();
    _hasPropBlock = true;
}

void SpineGraphicEngine::SetActiveRenderer(bool active) {
    if (Sk::MeshRenderer* r = Renderer()) r->enabled = active;
}

void SpineGraphicEngine::SetActiveTintBlack(bool active) {
    WriteBlock([active](Sk::MaterialPropertyBlock& b) { b.SetInt(TintBlack(), active ? 1 : 0); });
}

void SpineGraphicEngine::SetTintColorAlpha(float alpha) {
    Sk::MeshRenderer* r = Renderer();
    if (!r || !r->sharedMaterial()) return;
    Sk::Material& shared = *r->sharedMaterial();
    // The shared material's colour keeps its red, green and blue and only alpha changes; a
    // material without the property starts from white.
    Host::Color c = shared.GetColor(Color()).value_or(Host::Color::white());
    c.a = alpha;
    shared.SetColor(Color(), c);
}

void SpineGraphicEngine::SetTintColor(Host::Color color) {
    // The lock covers this call alone; alpha, black tint and flash still go through.
    if (_lockColor) return;
    WriteBlock([color](Sk::MaterialPropertyBlock& b) { b.SetColor(Color(), color); });
}

void SpineGraphicEngine::SetGraphicAlpha(float alpha) {
    if (Sk::SkeletonAnimation* s = SkeletonAnimation(); s && s->skeleton()) s->skeleton()->a = alpha;
}

void SpineGraphicEngine::SetFlashAmount(float amount) {
    WriteBlock([amount](Sk::MaterialPropertyBlock& b) { b.SetFloat(FlashAmount(), amount); });
}

void SpineGraphicEngine::FlashColor(float flickerDuration, int flickerAmount) {
    // Two tweens running together would both write the flash amount, so the earlier one ends
    // first.
    Host::Tweens::Kill(_flashColorTweenId);
    SetTintColorAlpha(1.f);
    // The tween may outlive this component, so its callbacks hold a handle and check it on each
    // step instead of keeping a bare pointer.
    const Host::Handle<SpineGraphicEngine> self(*this);
    _flashColorTweenId = Host::Tweens::To(0.f, 1.f, flickerDuration,
                                          [self](float value) {
                                              if (SpineGraphicEngine* e = self.get()) e->SetFlashAmount(value);
                                          })
                             .SetLoops(flickerAmount)
                             .SetTarget(gameObject())
                             .OnComplete([self] {
                                 // The ramp runs up to 1, so the amount is put back to 0 to keep
                                 // the skeleton from staying in the flash colour.
                                 if (SpineGraphicEngine* e = self.get()) e->SetFlashAmount(0.f);
                             })
                             .id();
}

// ---- the UI skeleton's animation engine

Sk::SkeletonAnimation* SpineGraphicAnimationEngine::FindSkeletonComponent() const {
    return gameObject().GetComponentInChildren<Sk::SkeletonGraphic>(/*includeInactive=*/true);
}

Sk::SkeletonGraphic* SpineGraphicAnimationEngine::SkeletonGraphic() const {
    // The cast holds because the base takes its component only from FindSkeletonComponent, which
    // here returns nothing but a SkeletonGraphic; null stays null.
    return static_cast<Sk::SkeletonGraphic*>(SkeletonAnimation());
}

void SpineGraphicAnimationEngine::InitializeDefaultSet() {
    // Refills the first set in place, so a direct call overwrites a configured first set, and
    // later sets stay. Initialize gets here only with an empty list and prepares the set's runtime
    // data right after.
    if (_animationSets.empty()) _animationSets.emplace_back();
    AnimationSet& set = _animationSets.front();
    set.Clear();
    set.SetKeyword("default");
    if (const Sk::SkeletonAnimation* c = FindSkeletonComponent(); c && c->skeletonData())
        for (const Sk::Animation& a : c->skeletonData()->animations())
            set.MutableSwappableAnimations().emplace_back(a.name(), a.name());
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::SpineGraphicEngine, Host::Behaviour)
    .Field("lockColor", &Framework::Character::SpineGraphicEngine::_lockColor);
HOST_REGISTER_TYPE(Framework::Character::SpineGraphicAnimationEngine, Framework::Character::SkeletonAnimationEngineBase);
