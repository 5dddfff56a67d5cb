#pragma once
// The rules every damage step of a monster's chain shares: which animation events are its own, a
// one-shot animation, the player's turn that cancels a basic attack, facing at begin, the hit
// report, the step motion on "move" and the dealer kept on the step's own object.

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/battle/actors/Actor.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "host/core/Rotation.h"
#include "host/core/TypeFields.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Tallowpine::Bullet2D {
class Bullet2D;
}

namespace Framework::Skills {

class SkillTask;

namespace StepRules {

// The event is the definition found at start and the caster's current animation is `animation`.
bool IsStepEvent(const Character::Actor& caster, const Host::Skeleton::Event& e, const Host::Skeleton::EventData* definition,
                 std::string_view animation);
// Ensures `animation` (no loop, no restart); true once it is current and complete.
bool PlayedToEnd(Character::Actor& caster, std::string_view animation);
// A player's basic attack (-1) with the stick pushed against the caster's way.
bool TurnCancels(const Character::Actor& caster, int skillId);
// An AI caster with a current target looks at it.
void FaceTargetAtBegin(Character::Actor& caster);
// "hittag" for one successful hit of the step, with the id the step reports.
void ReportHit(const SkillTask& step, Character::Actor& caster, Character::Actor& target);
// The caster moves along its facing by the event's float / 75 over its frames / 60 scaled by the
// animation speed, checking obstacles, linear; the tween id.
int StepMotion(Character::Actor& caster, const Host::Skeleton::Event& e);
// The dealer the step hits with: the one it names, else the one on its own object (made there
// when missing), so statuses and other steps reach it.
Damage::DamageDealer& StepDealer(SkillTask& step, Host::Handle<SkillDamageDealer>& named);
// Right along +x when `from` is left of (or level with) `to`, else along -x.
Host::Rotation FacingRotation(float from, float to);

// Every run of a shooting step: the final "AttackSpeed", or final over base for a step that syncs.
void ApplyAttackSpeed(Character::Actor& caster, bool overBase);
// The dealer's base follows the caster's "Damage" from now on, once per life of the step.
void FollowCasterDamage(Character::Actor& caster, Damage::DamageDealer& dealer, bool& following);
void ReleaseCasterDamage(Character::Actor* caster, Damage::DamageDealer& dealer, bool& following);

// A projectile template shot by a pooling step resets on each spawn, and its pool is warm.
void PrepareBulletPool(Host::GameObject* bulletTemplate, int size);
// The first half of a bullet launch: spawned from the pool, aimed at the caster's enemies and
// owned by the caster. Null without a template or a Bullet2D on it.
Tallowpine::Bullet2D::Bullet2D* SpawnBullet(Host::GameObject* bulletTemplate, Character::Actor& caster, Host::Vector3 at,
                                            Host::Rotation rotation);
// The second half, once the step has set the target: the step's dealer copied in, then started.
void StartBullet(Tallowpine::Bullet2D::Bullet2D& bullet, const Damage::DamageDealer* dealer);
// The dealer the step names, if any, without making one (steps that use their dealer as authored).
Damage::DamageDealer* NamedDealer(const Host::Handle<SkillDamageDealer>& named);

// A template field naming an object the step spawns: a template by its key ("projectiles/Rock"),
// or an object of the step's own template by its path.
Host::Handle<Host::GameObject> PrefabFromJson(const nlohmann::json& j, const Host::FieldContext& context);
template <class T>
void PrefabField(Host::TypeBuilder<T>& t, const char* name, Host::Handle<Host::GameObject> T::*member) {
    t.Field(
        name,
        std::function<void(T&, const nlohmann::json&, const Host::FieldContext&)>(
            [member](T& step, const nlohmann::json& j, const Host::FieldContext& context) { step.*member = PrefabFromJson(j, context); }),
        std::function<nlohmann::json(const T&)>([member](const T& step) {
            const Host::GameObject* prefab = (step.*member).get();
            if (!prefab) return nlohmann::json();
            const nlohmann::json path = Host::detail::PathFromRoot(step, (step.*member).id());
            return path.is_null() ? nlohmann::json(prefab->name()) : path;
        }),
        std::function<void(T&, const Host::HandleRemap&)>([member](T& step, const Host::HandleRemap& remap) { remap.Remap(step.*member); }));
}

// A template field holding objects (scene points, templates, components) by their paths from the
// template's root, pointed into each copy.
template <class T, class U>
void HandleListField(Host::TypeBuilder<T>& t, const char* name, std::vector<Host::Handle<U>> T::*member) {
    using Set = std::function<void(T&, const nlohmann::json&, const Host::FieldContext&)>;
    using Get = std::function<nlohmann::json(const T&)>;
    using Remap = std::function<void(T&, const Host::HandleRemap&)>;
    t.Field(
        name,
        Set([member](T& step, const nlohmann::json& paths, const Host::FieldContext& context) {
            (step.*member).clear();
            if (!paths.is_array()) return;
            for (const nlohmann::json& path : paths) {
                if (!path.is_string()) continue;
                Host::Transform& at = Host::detail::ResolveTemplatePath(context, path.get<std::string>());
                if constexpr (std::is_same_v<U, Host::Transform>) (step.*member).emplace_back(&at);
                else if constexpr (std::is_same_v<U, Host::GameObject>) (step.*member).emplace_back(&at.gameObject());
                else (step.*member).emplace_back(at.gameObject().template GetComponent<U>());
            }
        }),
        Get([member](const T& step) {
            nlohmann::json paths = nlohmann::json::array();
            for (const Host::Handle<U>& entry : step.*member) paths.push_back(Host::detail::PathFromRoot(step, entry.id()));
            return paths;
        }),
        Remap([member](T& step, const Host::HandleRemap& remap) {
            for (Host::Handle<U>& entry : step.*member) remap.Remap(entry);
        }));
}

}  // namespace StepRules
}  // namespace Framework::Skills
