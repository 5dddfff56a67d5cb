/*
 * Builds a hero's charge meter and turns templates requested earlier into the hero's states,
 * skills and perks. RequestTemplate fills a map by key, SpawnUnder looks a key up and places a
 * copy under the holder, and the functions above it take the component they need from that copy
 * and register it with the hero. MakeStateHolder has to run first, because it stores the hero that
 * the spawning functions use. A key without a template is skipped silently, while a copy without
 * the expected component is logged.
 */
#include "game/features/stages/GameplaySceneSetUp.h"

#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/IPassive.h"
#include "framework/pooling/PoolFactory.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

using namespace Character;

// A later request under the same key replaces the earlier one, but an empty path or a failed
// lookup leaves the earlier entry in place.
void BaseGameplayScene::RequestTemplate(std::string key, std::string_view templatePath) {
    if (templatePath.empty()) return;
    if (Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get(templatePath)) _requested[std::move(key)] = asset;
}

Host::GameObject* BaseGameplayScene::RequestedTemplate(std::string_view key) const {
    const auto found = _requested.find(key);
    return found == _requested.end() ? nullptr : found->second.get();
}

// The nodes are added before the hero receives the meter and before it starts, so neither happens
// with levels still lacking. The scene keeps its own pointer so that Exit can stop the meter.
void BaseGameplayScene::InitializeChargeController(PlayerActor& playerActor) {
    auto meter = std::make_shared<ChargeMeterController>(100.f);
    meter->DelayDepletionDuration = 4.f;
    meter->SetDepletePerSec(6.f);
    meter->AddNodePercentageThreshold(std::make_shared<ChargeNode>(Data::ChargeLevel::Level1, 0.3f));
    meter->AddNodePercentageThreshold(std::make_shared<ChargeNode>(Data::ChargeLevel::Level2, 0.6f));
    meter->AddNodePercentageThreshold(std::make_shared<ChargeNode>(Data::ChargeLevel::Level3, 0.9f));
    _chargeMeter = meter;
    playerActor.SetChargeController(meter);
    meter->Start();
}

// Does nothing when no charge meter was ever set up.
void BaseGameplayScene::Exit() {
    if (_chargeMeter) _chargeMeter->Stop();
}

Host::Transform& BaseGameplayScene::MakeStateHolder(PlayerActor& playerActor) {
    _hero = &playerActor;
    Host::GameObject& holder = Host::GameObject::Create(kActorStates, &playerActor.transform());
    holder.transform().SetAsFirstSibling();
    return holder.transform();
}

namespace {
// The state component the template's root carries, or nullptr (logged).
template <class S> S* SpawnedState(Host::GameObject& spawned, std::string_view key) {
    auto* state = spawned.GetComponent<S>();
    if (!state) Host::Log::Error("Template " + std::string(key) + " carries no " + std::string(typeid(S).name()));
    return state;
}
}  // namespace

// Null means there is nothing to set up, and the callers simply return. The zero position and
// identity rotation are local, so the copy sits exactly on its holder.
Host::GameObject* BaseGameplayScene::SpawnUnder(Host::Transform& holder, std::string_view key) const {
    Host::GameObject* asset = RequestedTemplate(key);
    if (!asset || !_hero.get()) return nullptr;
    return Tallowpine::Pooling::PoolFactory::SpawnLocal(*asset, &holder, Host::Vector3::zero(), Host::Rotation::identity())
        .get();
}

void BaseGameplayScene::SpawnState(Host::Transform& holder, std::string_view key, KeyOf as) {
    Host::GameObject* spawned = SpawnUnder(holder, key);
    if (!spawned) return;
    auto* state = SpawnedState<BaseCharacterState>(*spawned, key);
    if (!state) return;
    // The key is fixed by the kind of move and not by the spawned class, so each weapon's own
    // attack is found under the same key.
    switch (as) {
        case KeyOf::Dash: _hero->AddStateAs(typeid(DashState), *state); break;
        case KeyOf::LandingAttack: _hero->AddStateAs(AttackStateKey<BaseLandingAttackState>(), *state); break;
        case KeyOf::BasicAttack: _hero->AddStateAs(AttackStateKey<BasicAttackState>(), *state); break;
        case KeyOf::JumpAttack: _hero->AddStateAs(AttackStateKey<BaseJumpAttackState>(), *state); break;
        case KeyOf::SwitchWeapon: _hero->AddStateAs(typeid(SwitchWeaponState), *state); break;
    }
}

void BaseGameplayScene::SpawnSkill(Host::Transform& holder, std::string_view key, int slot, float cooldown, float upgradeValue) {
    Host::GameObject* spawned = SpawnUnder(holder, key);
    if (!spawned) return;
    auto* skill = SpawnedState<BaseSkillState>(*spawned, key);
    if (!skill) return;
    // The slot indexes this array and must be 0 to 3. The ultimate, slot 3, is filed under
    // IFourthSkill and gets SkillId 4.
    const std::type_index keys[] = {typeid(IFirstSkill), typeid(ISecondSkill), typeid(IThirdSkill), typeid(IFourthSkill)};
    _hero->AddStateAs(keys[slot], *skill);
    skill->SkillId = slot + 1;
    skill->SetCooldown(cooldown);
    skill->SetUpgradeValue(upgradeValue);
}

void BaseGameplayScene::SpawnChargePerk(Host::Transform& holder, std::string_view key, Data::ChargeLevel level,
                                        std::span<const float> values) {
    Host::GameObject* spawned = SpawnUnder(holder, key);
    if (!spawned) return;
    auto* perk = SpawnedState<IPassive>(*spawned, key);
    if (!perk) return;
    // The perk knows its hero and its values before it is filed under a charge level, so it is
    // complete once the hero can reach it.
    perk->Initialize(*_hero);
    perk->SetUpgradeValues(values);
    _hero->AddChargeSkill(level, *perk);
}

void BaseGameplayScene::SpawnPassivePerk(Host::Transform& holder, std::string_view key, float upgradeValue) {
    Host::GameObject* spawned = SpawnUnder(holder, key);
    if (!spawned) return;
    auto* perk = SpawnedState<IPassive>(*spawned, key);
    if (!perk) return;
    perk->Initialize(*_hero);
    // SetUpgradeValues takes a span, so the single value is wrapped in an array. That array ends
    // with this function, so a perk may not hold on to the span itself.
    const float values[] = {upgradeValue};
    perk->SetUpgradeValues(values);
    // Comes last, so the perk applies with the hero and the value set above.
    perk->Apply();
}

}  // namespace Framework::Stages
