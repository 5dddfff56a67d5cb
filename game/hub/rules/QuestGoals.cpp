/*
 * Turns game activity into quest progress and pays out quest rewards. On activation a goal
 * subscribes to one bus event, and its handler filters the event and passes matches to the shared
 * counter, which reports success once the target is reached. Deactivation drops that subscription,
 * so events in between activations are not counted. The level requirement listens to the hero's
 * experience handler instead. Rewards reach the wallet, bags or stamina through the hub, and skip
 * payment when the part of the hub they need is absent. The registrations at the end tie each type
 * to its base.
 */
#include "game/hub/rules/QuestGoals.h"

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/localization/LocalizationService.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/Actor.h"
#include "game/core/CombatEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Quests {

// An empty key is answered with an empty handle before the registry is asked, so callers must test
// the handle either way.
Host::Handle<Host::GameObject> QuestData::QuestTemplate() const {
    return _questTemplate.empty() ? Host::Handle<Host::GameObject>()
                                  : Host::TemplateRegistry::Get(_questTemplate);
}

namespace QuestGoalsFile {

using KillCallback = Damage::DamageResultCallback;

// A true result also guarantees that both pointers are non-null. The kill handlers rely on this
// and read the defender's tags straight after the call, so the null tests must stay here or move
// into them.
bool PlayerKill(const Character::Actor* attacker, const Character::Actor* defender) {
    return attacker && defender && attacker->Tags().HasTag("Player");
}

// The difficulty's display name, as the localization key table gives it.
std::string DifficultyDisplayName(Data::Difficulty difficulty) {
    // Without a running localization service the name is an empty string, and the description is
    // still built around it.
    const auto manager = Tallowpine::Localization::LocalizationService::Current();
    return manager ? Tallowpine::Localization::LocalizationKeyHelper::GetDifficultyName(*manager, difficulty) : std::string();
}

}  // namespace QuestGoalsFile

using QuestGoalsFile::KillCallback;
using QuestGoalsFile::PlayerKill;

// ---- goals ----

void CountedQuestGoal::Count() {
    // With _amount 3, the first two events only raise the counter; the third makes it 3, sets
    // Success and raises OnSuccess. SetCurrentStep writes the counter without coming through here,
    // so restoring step 3 raises nothing until the next event.
    ++_counter;
    if (_counter < _amount) return;
    // Set before the event goes out, so that a listener reading Success already sees true.
    Success = true;
    OnSuccess.Invoke();
}

// The text receives the target amount, not the progress; progress is read through CurrentStep.
std::string CountedQuestGoal::BuildDescription(std::string_view localizationId) {
    return ServiceLocatorUtils::LocalizeFormat(localizationId, std::to_string(_amount));
}

void EventCountQuestGoal::OnActivate() {
    // The handler captures this goal by raw pointer, so the subscription is kept in _listening,
    // where OnDeactivate can end it. EventName is asked at activation, and the event then counts
    // with no further filter.
    _listening = Tallowpine::EventSystem::Subscription(
        EventName(), Tallowpine::EventSystem::Callback<>::Lambda(this, 0, [this] { Count(); }), true);
}

std::string KillBossGoal::BuildDescription(std::string_view localizationId) {
    // Two values fill the text, in this order: the amount, then the difficulty. The difficulty
    // comes from a "Dif_" key here, while the kill and stage goals take it from the key helper.
    return ServiceLocatorUtils::LocalizeFormat(localizationId, std::to_string(_amount),
                                               ServiceLocatorUtils::Localize("Dif_" + std::string(Tallowpine::Util::EnumName(_requireDifficulty))));
}

void KillBossGoal::OnActivate() {
    _listening = Tallowpine::EventSystem::Subscription(
        Damage::Events::KilledBy,
        KillCallback::Lambda(this, 0, [this](Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource&, Damage::HitResult) {
            // The tag test comes second because PlayerKill is what rules out a null defender.
            if (!PlayerKill(attacker, defender) || !defender->Tags().HasTag("Boss")) return;
            // The difficulty is looked up at each kill rather than at activation, so a switch
            // during the quest affects the next boss. Without player data the kill is treated as
            // one on Normal.
            const PlayerData* player = GameManager ? GameManager->PlayerData.get() : nullptr;
            const Data::Difficulty current = player ? player->AdventureProgression.CurrentDifficulty : Data::Difficulty::Normal;
            // The comparison follows the order of the enum's values, so reordering Difficulty
            // changes which kills count.
            if (current <= _requireDifficulty) Count();
        }),
        true);
}

std::string KillMonsterGoal::BuildDescription(std::string_view localizationId) {
    return ServiceLocatorUtils::LocalizeFormat(localizationId, std::to_string(_amount), QuestGoalsFile::DifficultyDisplayName(_requireDifficulty));
}

void KillMonsterGoal::OnActivate() {
    _listening = Tallowpine::EventSystem::Subscription(
        Damage::Events::KilledBy,
        KillCallback::Lambda(this, 0, [this](Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource&, Damage::HitResult) {
            if (!PlayerKill(attacker, defender)) return;
            // The first tag the defender lacks ends the handler. With two tags listed, a defender
            // carrying one of them is not counted; with an empty list the loop does nothing and
            // any kill by the player counts.
            for (const auto& tag : _requireEnemyTags)
                if (!defender->Tags().HasTag(tag)) return;
            Count();
        }),
        true);
}

std::string CompleteStageGoal::BuildDescription(std::string_view localizationId) {
    return ServiceLocatorUtils::LocalizeFormat(localizationId, std::to_string(_amount), QuestGoalsFile::DifficultyDisplayName(_requireDifficulty));
}

void CompleteStageGoal::OnActivate() {
    _listening = Tallowpine::EventSystem::Subscription(
        "cadstage",
        Tallowpine::EventSystem::Callback<int, int, int>::Lambda(this, 0, [this](int difficulty, int, int) {
            // The event carries the difficulty as a plain int, hence the cast. If the required
            // value is 1, stages of 0 and 1 count and 2 does not. The flag defaults to true, so a
            // goal must clear it before the difficulty matters. The other two arguments are not
            // used.
            if (_ignoreDifficulty || difficulty <= static_cast<int>(_requireDifficulty)) Count();
        }),
        true);
}

// ---- requirement ----

void PlayerLevelRequirement::Pass() {
    // Passed is set first so that listeners of OnPassed find it already true.
    Passed = true;
    OnPassed.Invoke();
}

void PlayerLevelRequirement::Activate() {
    // Without player data nothing is subscribed and Passed stays as it was; the requirement then
    // needs another Activate to be able to pass.
    PlayerData* player = GameManager ? GameManager->PlayerData.get() : nullptr;
    if (!player) {
        Host::Log::Error("PlayerLevelRequirement needs the player data");
        return;
    }
    ExpHandler& handler = player->CharacterExpHandler();
    // Subscribing comes before the check of the current level, so if a listener of OnPassed
    // deactivates the requirement at once, Deactivate already has a subscription to remove. The
    // test is "at least", so a jump from 8 to 12 passes a required level of 10.
    _levelChanged = handler.OnLevelChanged.Subscribe([this](int, int to) {
        if (to >= _level) Pass();
    });
    if (handler.CurrentLevel() >= _level) Pass();
}

// ---- rewards ----

std::string CurrencyQuestReward::Graphic() const { return "Icon_Currency_" + std::string(Tallowpine::Util::EnumName(_currencyType)); }

// The wallet is paid first and the popup is optional: without an effect manager the currency still
// arrives. The wallet takes a float, which holds whole numbers exactly only up to 16,777,216,
// while the popup gets the amount unconverted.
void CurrencyQuestReward::ReceiveReward() {
    if (!GameManager || !GameManager->PlayerData) return;
    GameManager->PlayerData->CurrencyBag.AddAmount(_currencyType, static_cast<float>(_amount), "DailyQuest", "QuestReward");
    if (auto& popup = GameManager->RewardsEffectManager) popup->QueueCurrency(_currencyType, _amount);
}

// The picture's name is the bare enum text, without the prefix that currencies use.
std::string MaterialQuestReward::Graphic() const { return std::string(Tallowpine::Util::EnumName(_materialType)); }

void MaterialQuestReward::ReceiveReward() {
    if (!GameManager || !GameManager->PlayerData) return;
    Items::MaterialBag& bag = GameManager->PlayerData->MaterialBag;
    MaterialRuntime* material = nullptr;
    // The lookup runs before anything is added, both to stop when the stack is missing and to
    // obtain the runtime object that the popup shows.
    if (!bag.TryGetMaterialItem(_materialType, material) || !material) {
        Host::Log::Error("MaterialQuestReward: the bag has no material " + std::string(Tallowpine::Util::EnumName(_materialType)));
        return;
    }
    bag.AddMaterial(_materialType, _amount, true);
    if (auto& popup = GameManager->RewardsEffectManager) popup->QueueMaterial(*material, _amount);
}

std::string RuneQuestReward::Graphic() const { return std::string(Tallowpine::Util::EnumName(Data::RuneType::Power)); }

void RuneQuestReward::ReceiveReward() {
    if (!GameManager || !GameManager->PlayerData) return;
    // The drawn type overwrites _runeType, so the lookup, the log, the payment and the popup all
    // speak of the same rune. Each payment draws again. Without a rune database the type already
    // in the field is used.
    if (_randomType && GameManager->RuneDatabase) _runeType = GameManager->RuneDatabase->RandomRuneType();
    Items::RuneBag& bag = GameManager->PlayerData->RuneBag;
    RuneRuntime* rune = nullptr;
    // The stack is found by type and level together, so a bag holding the type only at another
    // level counts as lacking it.
    if (!bag.TryGetRuneItem(_runeType, _runeLevel, rune) || !rune) {
        Host::Log::Error("RuneQuestReward: the bag has no rune " + std::string(Tallowpine::Util::EnumName(_runeType)) + " of level " +
                         std::to_string(_runeLevel));
        return;
    }
    bag.AddRune(_runeType, _runeLevel, _amount, true);
    if (auto& popup = GameManager->RewardsEffectManager) popup->QueueRune(*rune, _amount);
}

std::string StaminaQuestReward::Graphic() const { return "Icon_Currency_Stamina"; }

void StaminaQuestReward::ReceiveReward() {
    // Stamina goes through the hub's energy controller, so this reward does not need the player
    // data the others check for.
    if (!GameManager || !GameManager->EnergyController) return;
    GameManager->EnergyController->AddEnergy(_amount);
    // The energy is already added here; a dialog helper that is not set up costs only the notice.
    if (DialogHelper::IsSetUp())
        DialogHelper::ShowAutoHideNotificationDialog(ServiceLocatorUtils::LocalizeFormat("Noti_ReceiveStamina", _amount));
}

// ---- fields ----

void CountedQuestGoal::DeclareFields(Host::TypeBuilder<CountedQuestGoal>& builder) {
    // Only the target is declared; _counter is running progress and is left out.
    builder.Field("_amount", &CountedQuestGoal::_amount);
}
void KillBossGoal::DeclareFields(Host::TypeBuilder<KillBossGoal>& builder) {
    builder.Field("_requireDifficulty", &KillBossGoal::_requireDifficulty);
}
void KillMonsterGoal::DeclareFields(Host::TypeBuilder<KillMonsterGoal>& builder) {
    builder.Field("_requireDifficulty", &KillMonsterGoal::_requireDifficulty)
        .Field("_requireEnemyTags", &KillMonsterGoal::_requireEnemyTags);
}
void CompleteStageGoal::DeclareFields(Host::TypeBuilder<CompleteStageGoal>& builder) {
    builder.Field("_requireDifficulty", &CompleteStageGoal::_requireDifficulty)
        .Field("_ignoreDifficulty", &CompleteStageGoal::_ignoreDifficulty);
}
void PlayerLevelRequirement::DeclareFields(Host::TypeBuilder<PlayerLevelRequirement>& builder) {
    builder.Field("_level", &PlayerLevelRequirement::_level);
}
void CurrencyQuestReward::DeclareFields(Host::TypeBuilder<CurrencyQuestReward>& builder) {
    // The amount paid is inherited rather than a member of this class, so only the type is
    // declared; the material and rune rewards do the same.
    builder.Field("_currencyType", &CurrencyQuestReward::_currencyType);
}
void MaterialQuestReward::DeclareFields(Host::TypeBuilder<MaterialQuestReward>& builder) {
    builder.Field("_materialType", &MaterialQuestReward::_materialType);
}
void RuneQuestReward::DeclareFields(Host::TypeBuilder<RuneQuestReward>& builder) {
    builder.Field("_randomType", &RuneQuestReward::_randomType)
        .Field("_runeType", &RuneQuestReward::_runeType)
        .Field("_runeLevel", &RuneQuestReward::_runeLevel);
}

}  // namespace Framework::Quests

// The second argument repeats the class's direct C++ base, so moving a class under another base
// means changing its line here as well.
HOST_REGISTER_TYPE(Framework::Quests::CountedQuestGoal, Tallowpine::Quest::BaseQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::EventCountQuestGoal, Framework::Quests::CountedQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::KillBossGoal, Framework::Quests::CountedQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::KillMonsterGoal, Framework::Quests::CountedQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::CompleteStageGoal, Framework::Quests::CountedQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::UpgradeItemRarityGoal, Framework::Quests::EventCountQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::EnhanceItemGoal, Framework::Quests::EventCountQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::ReforgeItemGoal, Framework::Quests::EventCountQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::RerollItemGoal, Framework::Quests::EventCountQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::BuyBlackMarketGoal, Framework::Quests::EventCountQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::BuyShopItemGoal, Framework::Quests::EventCountQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::CollectItemGoal, Framework::Quests::EventCountQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::PlayArenaGoal, Framework::Quests::EventCountQuestGoal);
HOST_REGISTER_TYPE(Framework::Quests::PlayerLevelRequirement, Tallowpine::Quest::BaseQuestRequirement);
HOST_REGISTER_TYPE(Framework::Quests::CurrencyQuestReward, Tallowpine::Quest::BaseQuestReward);
HOST_REGISTER_TYPE(Framework::Quests::MaterialQuestReward, Tallowpine::Quest::BaseQuestReward);
HOST_REGISTER_TYPE(Framework::Quests::RuneQuestReward, Tallowpine::Quest::BaseQuestReward);
// No DeclareFields goes with this type, since it adds no field of its own.
HOST_REGISTER_TYPE(Framework::Quests::StaminaQuestReward, Tallowpine::Quest::BaseQuestReward);
