#pragma once
// How an actor's skeleton is drawn, apart from what it plays: renderer visibility, skeleton alpha,
// tint, dark tint and the white hit flash, written per renderer through a property block so actors
// sharing one material differ. Also the animation engine of skeletons drawn on a UI canvas.

#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/core/engines/IGraphicEngine.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/skeleton/Material.h"
#include "host/tween/Tween.h"

namespace Host::Skeleton {
class SkeletonAnimation;
class SkeletonData;
class SkeletonGraphic;
}  // namespace Host::Skeleton

namespace Framework::Character {

class SpineGraphicEngine : public Host::Behaviour, public IGraphicEngine {
public:
    static constexpr const char* ShaderTintColor = "_Color";
    static constexpr const char* ShaderFlashAmount = "_FlashAmount";
    static constexpr const char* ShaderActiveTintBlack = "_TintBlack";
    static int Color();
    static int TintBlack();
    static int FlashAmount();

    SpineGraphicEngine() = default;

    // The skeleton drawn (template data; the skeleton below this object when unset).
    void SetSkeletonAnimation(Host::Skeleton::SkeletonAnimation* skeleton);
    Host::Skeleton::SkeletonAnimation* SkeletonAnimation() const;
    // Replaces the skeleton's data and rebuilds it from scratch.
    void SetSkeletonDataAsset(std::shared_ptr<const Host::Skeleton::SkeletonData> data);

    bool _lockColor = false;

    float GraphicAlpha() const override;
    void Initialize() override;
    void SetActiveRenderer(bool active) override;
    void SetActiveTintBlack(bool active) override;
    // The shared material's alpha: every renderer of that material changes; ignores the lock.
    void SetTintColorAlpha(float alpha) override;
    void SetTintColor(Host::Color color) override;
    void SetGraphicAlpha(float alpha) override;
    void SetFlashAmount(float amount) override;
    // Brightens from normal to full flash over each pass, `flickerAmount` passes, then normal;
    // a new flash during a running one restarts it.
    void FlashColor(float flickerDuration, int flickerAmount) override;
    // Amount 0 now; a running flash goes on writing its own values.
    void ClearFlashColor() override { SetFlashAmount(0.f); }

    Host::TweenId flashColorTweenId() const { return _flashColorTweenId; }

private:
    Host::Skeleton::MeshRenderer* Renderer() const;
    template <class Set> void WriteBlock(Set&& set);

    Host::RuntimeOnly<Host::Handle<Host::Skeleton::SkeletonAnimation>> _skeletonAnimation;
    Host::RuntimeOnly<Host::Skeleton::MaterialPropertyBlock> _propBlock;
    Host::RuntimeOnly<bool> _hasPropBlock;
    Host::RuntimeOnly<Host::TweenId> _flashColorTweenId;
};

// The animation engine of a UI skeleton (shop packages, menu figures): the set logic of the world
// engine over a SkeletonGraphic.
class SpineGraphicAnimationEngine : public SkeletonAnimationEngineBase {
public:
    // A flag of this engine only: the UI skeleton is not touched.
    void SetClearStateOnDisable(bool clear) override { _clearStateOnDisable = clear; }
    bool ClearStateOnDisable() const override { return _clearStateOnDisable; }
    // The first set (made when there is none) becomes "default" listing every animation; it is
    // indexed by Initialize, which calls this.
    void InitializeDefaultSet() override;
    Host::Skeleton::SkeletonGraphic* SkeletonGraphic() const;

protected:
    Host::Skeleton::SkeletonAnimation* FindSkeletonComponent() const override;

private:
    bool _clearStateOnDisable = false;
};

}  // namespace Framework::Character
