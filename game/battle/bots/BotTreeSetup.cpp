/*
 * Decides, when a bot's tree loads, which behaviour trees its reference nodes stand for, and fills
 * the shared variables the rest of the tree reads. The set-up node starts from the hero, finds its
 * tree input, and through that input reaches both the database that maps weapons to paths and the
 * preloader that holds the trees. The skill node takes the same route, but picks its path by
 * weapon, skill and behaviour type. Both fall back to the database's null tree when their path
 * yields nothing, and both return their list by value while keeping a copy in external_.
 */
#include "game/battle/bots/BotTreeSetup.h"

#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "framework/util/EnumNames.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/battle/bots/BotFieldReaders.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Bots {

// ---- the helper and the hero ----

Actor* AIVariableHelper::GetMyActor(const BehaviourTree& tree) {
    // The lookup gives a pointer to the stored pointer, so two cases end in nullptr: the tree has
    // no such variable, or the variable holds no actor.
    Actor* const* actor = tree.GetVariableValue<Actor*>(MyActor);
    return actor ? *actor : nullptr;
}

Framework::PlayerData* AIVariableHelper::GetPlayerData(const BehaviourTree& tree) {
    // The type is written with its namespace because the bare name PlayerData means the
    // variable-name constant inside this class.
    Framework::PlayerData* const* data = tree.GetVariableValue<Framework::PlayerData*>(PlayerData);
    return data ? *data : nullptr;
}

Character::BehaviourTreeInput* AIVariableHelper::GetTreeInputHandler(const BehaviourTree& tree) {
    Character::BehaviourTreeInput* const* input = tree.GetVariableValue<Character::BehaviourTreeInput*>(Input);
    return input ? *input : nullptr;
}

Host::Transform* AIVariableHelper::TargetTransform(const Actor* actor) {
    // Accepts a null actor, so callers can pass the result of GetMyActor straight in.
    Actor* target = actor ? CurrentTarget(*actor) : nullptr;
    return target ? &target->CachedTransform() : nullptr;
}

Actor* CurrentTarget(const Actor& actor) { return actor.TargetFinder().CurrentTargetEnemy(); }

Character::BehaviourTreeInput* FindTreeInput(Actor& actor) {
    IInputHandler& handler = actor.InputHandler();
    // The direct case is tested first. Behind a switching handler the tree input is looked up as a
    // component of the actor's own object, which may not have one; any other kind of handler gives
    // nullptr, so callers must test the result.
    if (auto* tree = dynamic_cast<Character::BehaviourTreeInput*>(&handler)) return tree;
    if (dynamic_cast<Character::MultiInputHandler*>(&handler))
        return actor.gameObject().GetComponent<Character::BehaviourTreeInput>();
    return nullptr;
}

TreeAssetPtr PreloadedTree(const Character::BehaviourTreeInput* input, const std::string& path) {
    Tallowpine::SceneManagement::AssetPreloader* preloader = input ? input->TreePreloader() : nullptr;
    // The request is checked before the asset is fetched, so a path that was not queued for this
    // scene gives nullptr here instead of reaching GetAsset. A null input or an absent preloader
    // ends the same way.
    if (!preloader || !preloader->HasRequest<bt::TreeAsset>(path)) return nullptr;
    return preloader->GetAsset<bt::TreeAsset>(path);
}

namespace {

const Monsters::AIBehaviorDatabase* DatabaseOf(const Character::BehaviourTreeInput* input) {
    return input ? input->BehaviorDatabase() : nullptr;
}

TreeAssetPtr NullTree(const Character::BehaviourTreeInput* input) {
    // Can itself be nullptr, when there is no database or the null tree was not preloaded; OneTree
    // then turns that into an empty list.
    const Monsters::AIBehaviorDatabase* database = DatabaseOf(input);
    return database ? PreloadedTree(input, database->GetNullBehaviorPath()) : nullptr;
}

std::vector<TreeAssetPtr> OneTree(TreeAssetPtr tree) {
    std::vector<TreeAssetPtr> out;
    // A null tree is left out, so a reference node's list never holds a null entry: it has one
    // tree or none.
    if (tree) out.push_back(std::move(tree));
    return out;
}

// Step 8 of the set-up: the opponent hero's skill classes, each under its class name.
void NameOpponentSkillClasses(BehaviourTree& tree, Actor& target) {
    for (Character::BaseSkillState* state : target.gameObject().GetComponentsInChildren<Character::BaseSkillState>(true)) {
        // typeid on the dereferenced state gives its most derived class, not BaseSkillState. Two
        // states of the same class write the same variable with the same value, so repeats do no
        // harm.
        const std::type_index type = typeid(*state);
        // The value is wrapped in an optional to match SharedType, the kind of variable that nodes
        // use to read a class.
        tree.SetVariable(Host::TypeRegistry::ShortName(type), std::optional<std::type_index>(type));
    }
}

}  // namespace

// ---- the set-up node ----

std::vector<TreeAssetPtr> SetupSharedVariablesDecorator::GetExternalBehaviors(BehaviourTree& tree) {
    // Cleared first, so a tree without a hero returns an empty list and not the result of an
    // earlier call.
    external_.clear();
    Actor* hero = my_actor.Get(tree);
    if (!hero) return external_;
    Character::BehaviourTreeInput* input = FindTreeInput(*hero);
    // Written only when an input was found; otherwise the variable keeps the value it had.
    if (input) m_InputHandler.Set(tree, input);
    auto* simple = dynamic_cast<Character::SimpleMovementEngine*>(&hero->MovementEngine());
    // The exact class is required: an engine derived from SimpleMovementEngine passes the cast but
    // fails the typeid test, and the variable becomes nullptr. Nodes that read it must expect that
    // for heroes with other engines.
    m_movementEngine.Set(tree, simple && typeid(*simple) == typeid(Character::SimpleMovementEngine) ? simple : nullptr);
    my_transform.Set(tree, &hero->CachedTransform());
    Actor* target = CurrentTarget(*hero);
    // The target is stored even when it is nullptr, while target_transform is left untouched
    // without a target. Test target_actor, not the transform, to learn whether there was one at
    // load.
    target_actor.Set(tree, target);
    if (target) target_transform.Set(tree, &target->CachedTransform());

    const auto* player = dynamic_cast<const Character::PlayerActor*>(hero);
    const std::optional<Data::ItemType> weapon = player ? player->LoadoutWeapon() : std::nullopt;
    // A hero without a loadout weapon, or one that is not a PlayerActor, goes on with the enum's
    // zero value, which then serves both the database lookup and the error text.
    const Data::ItemType weaponType = weapon.value_or(static_cast<Data::ItemType>(0));
    std::string path;
    if (const Monsters::AIBehaviorDatabase* database = DatabaseOf(input))
        path = database->GetBaseBehaviorPath(weaponType).value_or("");
    // The override wins whenever the tree has this variable, even if the database already gave a
    // path for the weapon.
    if (const std::string* override = tree.GetVariableValue<std::string>("OverrideBehaviorPath")) path = *override;

    TreeAssetPtr chosen = PreloadedTree(input, path);
    // A tree that cannot be found is logged with weapon and path, and the bot runs the null tree
    // in its place.
    if (!chosen) {
        Host::Log::Error("No AI weapon for " + std::string(Tallowpine::Util::EnumName(weaponType)) + " in " + path);
        chosen = NullTree(input);
    }
    external_ = OneTree(std::move(chosen));
    // Only a PlayerActor opponent has its skill classes named; against any other target those
    // variables are not set here.
    if (target && dynamic_cast<Character::PlayerActor*>(target)) NameOpponentSkillClasses(tree, *target);
    return external_;
}

// ---- the skill reference ----

std::vector<TreeAssetPtr> SkillBehaviorTreeReference::GetExternalBehaviors(BehaviourTree& tree) {
    external_.clear();
    Actor* hero = my_actor.Get(tree);
    auto* player = dynamic_cast<Character::PlayerActor*>(hero);
    Character::BehaviourTreeInput* input = hero ? FindTreeInput(*hero) : nullptr;
    const Monsters::AIBehaviorDatabase* database = DatabaseOf(input);
    const Character::PlayerActor* loadoutOwner = player;
    // A dodge tree answers the opponent's skill, so weapon and skill ids come from the opponent's
    // loadout. If the target is not a PlayerActor, the hero's own loadout stays in use. The
    // database and preloader are the hero's in both cases.
    if (_isDodgeSkill)
        if (auto* opponent = dynamic_cast<Character::PlayerActor*>(target_actor.Get(tree))) loadoutOwner = opponent;

    std::optional<std::string> path;
    const std::optional<Data::ItemType> weapon = loadoutOwner ? loadoutOwner->LoadoutWeapon() : std::nullopt;
    if (weapon && database) {
        std::optional<int> skillId;
        switch (_skillBehaviorType) {
            // Needs no skill id, so it sets the path directly and takes no notice of
            // _isDodgeSkill.
            case BehaviorType::BasicAttack: path = database->GetBasicAttackBehaviorPath(*weapon); break;
            case BehaviorType::Ultimate:
                // The ultimate is found by a composed name: for a weapon whose enum name is Bow,
                // the key is "UltimateBow".
                skillId = loadoutOwner->LoadoutActiveSkillId("Ultimate" + std::string(Tallowpine::Util::EnumName(*weapon)));
                break;
            case BehaviorType::Skill: skillId = loadoutOwner->LoadoutSkillIdInSlot(_skillSlotForNormalSkill); break;
            default: break;
        }
        // An empty slot or an unknown ultimate leaves skillId unset, so path stays unset too and
        // the null tree is chosen below.
        if (skillId)
            path = _isDodgeSkill ? database->GetDodgeSkillBehaviorPath(*weapon, *skillId)
                                 : database->GetSkillBehaviorPath(*weapon, *skillId);
    }
    TreeAssetPtr chosen = path ? PreloadedTree(input, *path) : nullptr;
    // Unlike the set-up node, this falls back without logging, so a weapon or skill that has no
    // tree shows up only as a bot that runs the null tree.
    external_ = OneTree(chosen ? std::move(chosen) : NullTree(input));
    return external_;
}

}  // namespace Framework::Bots

// The node's input and output variables are registered by name; external_ is left out because each
// call to GetExternalBehaviors rebuilds it.
HOST_REGISTER_TASK(Framework::Bots::SetupSharedVariablesDecorator, "SetupSharedVariablesDecorator")
    .Field("my_actor", &Framework::Bots::SetupSharedVariablesDecorator::my_actor)
    .Field("target_actor", &Framework::Bots::SetupSharedVariablesDecorator::target_actor)
    .Field("m_InputHandler", &Framework::Bots::SetupSharedVariablesDecorator::m_InputHandler)
    .Field("m_movementEngine", &Framework::Bots::SetupSharedVariablesDecorator::m_movementEngine)
    .Field("my_transform", &Framework::Bots::SetupSharedVariablesDecorator::my_transform)
    .Field("target_transform", &Framework::Bots::SetupSharedVariablesDecorator::target_transform);
HOST_REGISTER_TASK(Framework::Bots::SkillBehaviorTreeReference, "SkillBehaviorTreeReference")
    .Field("my_actor", &Framework::Bots::SkillBehaviorTreeReference::my_actor)
    .Field("target_actor", &Framework::Bots::SkillBehaviorTreeReference::target_actor)
    .Field("_skillBehaviorType", &Framework::Bots::SkillBehaviorTreeReference::_skillBehaviorType)
    .Field("_skillSlotForNormalSkill", &Framework::Bots::SkillBehaviorTreeReference::_skillSlotForNormalSkill)
    .Field("_isDodgeSkill", &Framework::Bots::SkillBehaviorTreeReference::_isDodgeSkill);
