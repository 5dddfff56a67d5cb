/*
 * Lends the profile a hero's skills, a costume set or a pet for one short battle and takes back
 * what it lent when the stage is done. PrepareLoadout reads the visit's record from the scene
 * memory, builds a loadout on top of the profile's own and stores it in that same memory, while
 * DressHero reads the record again for the skins. Where the profile itself was changed, a pair of
 * callbacks brackets each save, and MarkStageDone drops that pair before it undoes the loan. The
 * presenter has its pause menu made while the shared screens are built, then wires the menu's
 * buttons to steps that hold the menu weakly, and shows the HUD.
 */
#include "game/features/scenes/TryStages.h"

#include "framework/ui/TransitionMap.h"
#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/combat/HealthBars.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/log/Log.h"
#include "framework/util/EnumNames.h"

namespace Framework::Stages {

namespace TryStagesFile {

// The order matters: entry 0 of a record's skill list goes to Active_1, entry 1 to Active_2, entry
// 2 to Active_3. Lending and returning both walk this array, so a slot added here is also cleared
// on return.
constexpr Data::SkillSlotType kActiveSlots[] = {Data::SkillSlotType::Active_1, Data::SkillSlotType::Active_2,
                                                Data::SkillSlotType::Active_3};
// LendSkills and ReturnSkills must look the Ultimate up by the same tag, or the one learnt would
// not be the one unlearnt.
constexpr const char* kUltimateTag = "Ultimate";

// The base of every loadout here, and also the fallback when a record, a mastery or a pet is
// missing.
PlayerGameplayData ProfileLoadout(const TutorialSceneServices& services) {
    return services.createLocalPlayerData();
}

// The profile's own mastery of the tried weapon; a weapon without one is tried with the profile's
// loadout as it is.
Progression::WeaponMasteryRuntime* TriedMastery(const TutorialSceneServices& services, Data::ItemType weapon) {
    // No mastery database and no mastery for the weapon both give null and the same warning, so
    // callers need a single check.
    Progression::WeaponMasteryRuntime* mastery = services.masteryDatabase ? services.masteryDatabase->GetMastery(weapon) : nullptr;
    if (!mastery)
        Host::Log::Warning("No weapon mastery of " + std::string(Tallowpine::Util::EnumName(weapon)) +
                           "; the try stage keeps the profile's loadout");
    return mastery;
}

// Null both when the scene has no memory and when no such record was written; callers treat the
// two alike.
template <class TRecord>
std::shared_ptr<TRecord> RecordOf(const TutorialSceneServices& services) {
    return services.memory ? services.memory->RetrieveMemory<TRecord>() : nullptr;
}

}  // namespace TryStagesFile

// ---- the shared flow

TutorialStage::StageRules TryStage::Rules() const {
    // A rule not set below keeps the value StageRules starts with.
    StageRules rules;
    rules.waitForInstructions = false;
    rules.waveDelay = DelaySpawnMonsterWave;
    rules.resultDelay = ResultDelay;
    rules.maxHeroHealth = MaxHeroHealth;
    rules.bonusDamage = 0.f;
    rules.dropKillLoot = false;
    rules.tutorialEvents = false;
    rules.delayedStepsNeedScreens = true;
    return rules;
}

// A hero without a skin mixer keeps its look, and slots that are not in the list are not touched.
void TryStage::WearSet(Character::PlayerActor& hero, const std::string& setId, const std::vector<Data::ItemType>& slots) {
    const std::shared_ptr<Character::SkinEquipmentMixer>& mixer = hero.SkinEquipmentMixer;
    if (!mixer) return;
    for (Data::ItemType slot : slots) mixer->SetItemSlot(setId, slot, true);
}

// The subscription is kept in a member so that the bracket lasts until EndSaveBracket replaces it
// with an empty one.
void TryStage::BracketSaves(std::function<void()> before, std::function<void()> after) {
    _saveBracket = bracketSaves(std::move(before), std::move(after));
}

// Takes the data by value and moves it into the memory; with no scene memory the loadout is simply
// dropped.
void TryStage::StoreLoadout(const TutorialSceneServices& services, PlayerGameplayData data) {
    // Kept after the scene, as every battle's loadout: a replay builds it again.
    if (services.memory) services.memory->Remember(std::make_shared<LocalPlayerMemory>(std::move(data)));
}

// ---- the character

void TryCharacterStage::LendSkills(Progression::WeaponMasteryRuntime& mastery, const std::vector<int>& skillIds) {
    // The shorter list decides: five ids fill the three slots and the last two ids are ignored,
    // while two ids leave Active_3 as it was.
    const std::size_t slots = std::min(skillIds.size(), std::size(TryStagesFile::kActiveSlots));
    for (std::size_t i = 0; i < slots; ++i) {
        // Slots are not closed up after a failed lookup: if the second of three ids is unknown,
        // the third still goes to Active_3.
        Progression::WeaponSkillPtr skill;
        if (mastery.TryGetSkill(MasterySkillSet::Active, skillIds[i], skill) && skill)
            mastery.EquipSkill(TryStagesFile::kActiveSlots[i], skill);
    }
    Progression::WeaponSkillPtr ultimate;
    if (mastery.TryGetSkill(MasterySkillSet::Active, TryStagesFile::kUltimateTag, ultimate) && ultimate) ultimate->Learn();
}

// Clears all three slots however many were filled, so it needs no list of ids. It runs before each
// bracketed save as well as at the end of the stage.
void TryCharacterStage::ReturnSkills(Progression::WeaponMasteryRuntime& mastery) {
    for (Data::SkillSlotType slot : TryStagesFile::kActiveSlots) mastery.UnequipSkill(slot);
    Progression::WeaponSkillPtr ultimate;
    if (mastery.TryGetSkill(MasterySkillSet::Active, TryStagesFile::kUltimateTag, ultimate) && ultimate) ultimate->Unlearn();
}

PlayerGameplayData TryCharacterStage::BuildLoadout(const TutorialSceneServices& services, const TryCharacterMemory& record) {
    PlayerGameplayData data = TryStagesFile::ProfileLoadout(services);
    if (!record.HasWeapon()) return data;
    Progression::WeaponMasteryRuntime* mastery = TryStagesFile::TriedMastery(services, record.WeaponType());
    if (!mastery) return data;
    data.MasteryType = record.WeaponType();
    // Changes the profile's own mastery, not a copy, which is why the caller has to set up a save
    // bracket. It comes before ApplyMasteryData so that the loadout is made from the mastery with
    // the lent skills already on it.
    LendSkills(*mastery, record.SkillIds());
    PlayerGameplayData::ApplyMasteryData(data, *mastery);
    return data;
}

void TryCharacterStage::PrepareLoadout(const TutorialSceneServices& services) {
    const auto record = TryStagesFile::RecordOf<TryCharacterMemory>(services);
    // Returns before any bracket is set: without a record nothing was lent, so there is nothing to
    // take out of a save.
    if (!record) {
        Host::Log::Error("The character try scene has no TryCharacterMemory; it plays the profile's hero");
        StoreLoadout(services, TryStagesFile::ProfileLoadout(services));
        return;
    }
    StoreLoadout(services, BuildLoadout(services, *record));
    // Looked up directly rather than through TriedMastery, which would log the missing mastery a
    // second time after BuildLoadout. Null here means that BuildLoadout lent nothing.
    Progression::WeaponMasteryRuntime* mastery =
        record->HasWeapon() && services.masteryDatabase ? services.masteryDatabase->GetMastery(record->WeaponType()) : nullptr;
    if (!mastery) return;
    // A save runs as return, write, lend again. The skill ids are copied into the callback so it
    // does not depend on the record, but the mastery is held by raw pointer and must outlive the
    // bracket.
    BracketSaves([mastery] { ReturnSkills(*mastery); }, [mastery, skills = record->SkillIds()] { LendSkills(*mastery, skills); });
}

// Does not depend on the weapon or its mastery: the set is worn even when the loadout fell back to
// the profile's own.
void TryCharacterStage::DressHero(Character::PlayerActor& hero, const TutorialSceneServices& services) {
    if (const auto record = TryStagesFile::RecordOf<TryCharacterMemory>(services)) WearSet(hero, record->SetId(), record->CostumeSlots());
}

void TryCharacterStage::MarkStageDone(const TutorialSceneServices& services) {
    // Has to come first: with the bracket still in place, a save after the return would run its
    // second callback and lend the skills again, with nothing left to take them back.
    EndSaveBracket();
    const auto record = TryStagesFile::RecordOf<TryCharacterMemory>(services);
    if (!record || !services.masteryDatabase) return;
    if (Progression::WeaponMasteryRuntime* mastery = services.masteryDatabase->GetMastery(record->WeaponType()))
        ReturnSkills(*mastery);
}

// ---- the costume

PlayerGameplayData TryCostumeStage::BuildLoadout(const TutorialSceneServices& services, const TryCostumeMemory& record) {
    PlayerGameplayData data = TryStagesFile::ProfileLoadout(services);
    if (!record.HasWeapon()) return data;
    if (Progression::WeaponMasteryRuntime* mastery = TryStagesFile::TriedMastery(services, record.WeaponType())) {
        data.MasteryType = record.WeaponType();
        // The mastery is applied as it stands, with no skill equipped or learnt, so this stage
        // needs no save bracket and no clean-up of its own.
        PlayerGameplayData::ApplyMasteryData(data, *mastery);
    }
    return data;
}

void TryCostumeStage::PrepareLoadout(const TutorialSceneServices& services) {
    const auto record = TryStagesFile::RecordOf<TryCostumeMemory>(services);
    if (!record) Host::Log::Error("The costume try scene has no TryCostumeMemory; it plays the profile's hero");
    // A loadout is stored with or without a record, so the battle does not pick up one left by an
    // earlier scene.
    StoreLoadout(services, record ? BuildLoadout(services, *record) : TryStagesFile::ProfileLoadout(services));
}

void TryCostumeStage::DressHero(Character::PlayerActor& hero, const TutorialSceneServices& services) {
    if (const auto record = TryStagesFile::RecordOf<TryCostumeMemory>(services)) WearSet(hero, record->SetId(), record->CostumeSlots());
}

// ---- the pet

float TryPetStage::TryDamage(const PetData& row) { return row.BaseDamage + row.DmgPerLevel * static_cast<float>(TryPetLevel - 1); }

// The return value tells the caller whether there is something to undo: it is set only when this
// call added the pet to the collection. `data` is filled on every path, at the least with the
// profile's loadout.
std::shared_ptr<Progression::PetRuntime> TryPetStage::BuildLoadout(const TutorialSceneServices& services, const TryPetMemory& record,
                                                                   PlayerGameplayData& data) {
    data = TryStagesFile::ProfileLoadout(services);
    const PetData* row = nullptr;
    // The tests run left to right, so the database is known to exist before it is asked for the
    // row.
    if (!services.petDatabase || !services.petManager || !services.petDatabase->TryGetPetData(record.PetId(), row) || !row) {
        Host::Log::Error("The pet try scene has no pet \"" + record.PetId() + "\"; it plays without one lent");
        return nullptr;
    }
    // `shown` is the pet to equip in either case; `lent` is set only when the pet was not owned,
    // and later decides whether the item must be swapped.
    Progression::PetPtr shown;
    Progression::PetPtr lent;
    Items::ItemPtr item;
    if (services.petManager->TryFindPetRuntime(record.PetId(), shown)) {
        // Owned already: adding it would count as a duplicate (levels and gems), so only a copy of
        // its item goes into this loadout.
        item = shown->Item() ? shown->Item()->DeepCopy() : nullptr;
    } else {
        // The next pet the player really gets rolls as it would have without this visit.
        const int seed = Data::Constant::LastPetRandomSeed;
        lent = services.petManager->AddNewPet(*row);
        Data::Constant::LastPetRandomSeed = seed;
        shown = lent;
        item = lent ? lent->Item() : nullptr;
    }
    // Leaves before the equipped flags are cleared, so a pet that could not be added leaves the
    // profile's own pet equipped.
    if (!shown) return nullptr;
    // For an owned pet this changes the copy, so the player's item keeps its own stat; for a lent
    // one it changes the pet's item directly. Level 1 counts as base damage, so level 40 adds 39
    // steps: a base of 10 with 2 per level gives 10 + 2 x 39 = 88.
    if (item)
        item->SetBaseStat(Items::StatAffix::Create("base", "", "Base_Damage_Flat", "Damage", Items::ModType::Flat, TryDamage(*row)));
    // The player's own pet stays in the loadout, no longer the equipped one.
    for (auto& pet : data.Pets()) pet.IsEquipped = false;
    PlayerGameplayData::ApplyPet(data, *services.petDatabase, shown.get());
    // ApplyPet was handed the player's own pet, whose item lacks the try damage, so the copy
    // replaces it both in the last list entry and in the equipped data. A lent pet already carries
    // the changed item.
    if (!lent && data.EquippedPetData) {
        data.Pets().back().PetItem = item;
        data.EquippedPetData->PetItem = item;
    }
    return lent;
}

void TryPetStage::PrepareLoadout(const TutorialSceneServices& services) {
    const auto record = TryStagesFile::RecordOf<TryPetMemory>(services);
    PlayerGameplayData data;
    if (record) {
        _lentPet = BuildLoadout(services, *record, data);
    } else {
        Host::Log::Error("The pet try scene has no TryPetMemory; it plays without one lent");
        data = TryStagesFile::ProfileLoadout(services);
    }
    StoreLoadout(services, std::move(data));
    Progression::PetManager* pets = services.petManager;
    const Progression::PetPtr lent = _lentPet;
    // An owned or unknown pet added nothing to the collection, so its saves need no bracket.
    if (!lent || !pets) return;
    // The callback's shared pointer keeps the pet alive while it is out of the collection during a
    // save, and the same pet goes back in rather than a newly rolled one.
    BracketSaves([pets, id = record->PetId()] { pets->RemovePet(id); }, [pets, lent] { pets->RestorePet(lent); });
}

void TryPetStage::MarkStageDone(const TutorialSceneServices& services) {
    // Before the removal, as in the character stage: a later save would otherwise put the pet back
    // for good.
    EndSaveBracket();
    // Only the pet this visit added leaves: one the player owned was never in the collection twice.
    if (_lentPet.get() && services.petManager)
        if (const auto record = TryStagesFile::RecordOf<TryPetMemory>(services)) services.petManager->RemovePet(record->PetId());
    // Forgetting the pet makes a second call remove nothing.
    _lentPet = nullptr;
}

// ---- the screens

void TryScenePresenter::Initialize(TutorialStage& stage) {
    Tallowpine::UI::TransitionMap::Disable();
    // Filled through a reference by the callback below while BuildStageScreens runs, and moved
    // into the member only afterwards. The buttons can be wired only after that call, as the menu
    // view is reached through the timer.
    PauseSteps steps;
    BuildStageScreens(stage, false, [&] {
        std::shared_ptr<Tallowpine::UI::BaseViewPresenter> made = MakePauseMenu(stage, steps);
        _tryPause = made;
        return made;
    });
    _pauseSteps = std::move(steps);
    if (PauseMenuView* menu = _timer->PauseMenu()) {
        // Captures which step to run, not the step itself, and reads it from `_pauseSteps` at the
        // click. A missing button is skipped and an empty step does nothing.
        const auto wire = [this](Host::UI::Button* button, std::function<void()> PauseSteps::*step) {
            if (button)
                KeepListener(button->onClick.AddListener([this, step] {
                    const PauseSteps& steps = _pauseSteps;
                    if (const auto& call = steps.*step) call();
                }));
        };
        wire(menu->continueButton.get(), &PauseSteps::continueGame);
        wire(menu->homeButton.get(), &PauseSteps::home);
        wire(menu->replayButton.get(), &PauseSteps::replay);
        wire(menu->closeButton.get(), &PauseSteps::close);
    }
    // The developer's damage read-out, where the scene's interface carries one, follows the tried hero.
    if (TracksHeroDamage())
        if (auto* debugView = gameObject().GetComponentInChildren<Framework::UI::DamageDebugView>(true))
            if (Character::PlayerActor* hero = dynamic_cast<GameplayScene&>(stage).LocalPlayer()) debugView->StartTracking(*hero);
    // Nothing to read first: the HUD shows at once.
    if (!CharacterBarLast()) _characterBar->Show();
    // The casts give the list one common element type, which the braces need. Screens that were
    // not built are null and are passed over.
    for (Tallowpine::UI::BaseViewPresenter* presenter : {static_cast<Tallowpine::UI::BaseViewPresenter*>(_timer.get()),
                                                         static_cast<Tallowpine::UI::BaseViewPresenter*>(_controlView.get()),
                                                         static_cast<Tallowpine::UI::BaseViewPresenter*>(_damageOverlay.get()),
                                                         static_cast<Tallowpine::UI::BaseViewPresenter*>(_combo.get())})
        if (presenter) presenter->Show();
    // The opposite test to the one before the loop, so exactly one of the two runs and the bar is
    // shown once.
    if (CharacterBarLast()) _characterBar->Show();
}

template <class TStage>
std::shared_ptr<Tallowpine::UI::BaseViewPresenter> TryScenePresenterOf<TStage>::MakePauseMenu(TutorialStage& stage, PauseSteps& steps) {
    // The cast is to a reference, so a stage of another type throws std::bad_cast here instead of
    // giving a null: presenter and stage must be of the same kind.
    auto pause = std::make_shared<Progression::TryCostumePausePresenter<TStage>>(*this, transform(), dynamic_cast<TStage&>(stage));
    const std::shared_ptr<TimerViewPresenter>& shownTimer = _timer;
    // The timer must exist by now, since a weak pointer taken from an empty one would never lock
    // and the menu would stay open. Holding it weakly keeps the pause menu from prolonging the
    // timer's life.
    pause->HideMenuView = [timer = std::weak_ptr<TimerViewPresenter>(shownTimer)] {
        if (auto shown = timer.lock())
            if (PauseMenuView* menu = shown->PauseMenu()) menu->Hide();
    };
    // Captures the scene's hooks rather than the stage, so the call does not go through the stage
    // reference.
    pause->LoadMenu = [hooks = stage.SceneHooks()] { hooks->loadMenu(); };
    const std::weak_ptr<Progression::TryCostumePausePresenter<TStage>> weak = pause;
    // Turns a member function of the menu into a plain callable. The steps outlive this function,
    // so they lock the menu on each call and do nothing once it is gone.
    const auto step = [weak](void (Progression::TryCostumePausePresenter<TStage>::*call)()) {
        return [weak, call] {
            if (auto menu = weak.lock()) (menu.get()->*call)();
        };
    };
    steps.continueGame = step(&Progression::TryCostumePausePresenter<TStage>::OnContinue);
    steps.home = step(&Progression::TryCostumePausePresenter<TStage>::OnHome);
    steps.replay = step(&Progression::TryCostumePausePresenter<TStage>::OnReplay);
    steps.close = step(&Progression::TryCostumePausePresenter<TStage>::OnClose);
    return pause;
}

// The body of MakePauseMenu is visible only here, so these lines generate it for the other files;
// a presenter for a further stage type would not link without its own line.
template class TryScenePresenterOf<TryCharacterStage>;
template class TryScenePresenterOf<TryCostumeStage>;
template class TryScenePresenterOf<TryPetStage>;

}  // namespace Framework::Stages

// The second argument is TutorialScenePresenter for all three, not the template that is their
// direct base.
HOST_REGISTER_TYPE(Framework::Stages::TryCharacterScenePresenter, Framework::Stages::TutorialScenePresenter);
HOST_REGISTER_TYPE(Framework::Stages::TryCostumeScenePresenter, Framework::Stages::TutorialScenePresenter);
HOST_REGISTER_TYPE(Framework::Stages::TryPetScenePresenter, Framework::Stages::TutorialScenePresenter);
