#pragma once
// The try stages: a short battle on the tutorial's row and map that lends the player, for one
// visit, a hero it does not own (with a costume set and chosen skills), a costume set, or a pet.
// Each reads the record its shop or character screen wrote (game/core/TryStageMemories.h), builds
// its loadout from the profile's own, and undoes on exit what it changed in the profile; it saves
// nothing and sets no tutorial flag. It cannot be lost (health 1000 to 1e9), its kills drop no loot,
// and the tutorial's result screen ends it, whose Continue leads to the menu, where the record
// names the screen to go back to.
//
// `TryStage` is the flow they share, on the tutorial's (TutorialScene.h) with the rules changed;
// the three members differ in the loadout, the skins on entering and the clean-up. A save made
// while a stage lends something (the pause save) writes the profile as before the lending: the
// stage takes the lending back around every save.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/TryStageMemories.h"
#include "game/data/rows/PetRows.h"
#include "game/features/progression/Pets.h"
#include "game/features/scenes/TutorialScene.h"
#include "game/features/scenes/TutorialScreens.h"
#include "game/features/progression/TryCostumePausePresenter.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Progression {
class PetRuntime;
class WeaponMasteryRuntime;
}  // namespace Framework::Progression

namespace Framework::Stages {

class TryStage : public TutorialStage {
public:
    static constexpr float DelaySpawnMonsterWave = 2.f;
    static constexpr float ResultDelay = 2.f;
    static constexpr float MaxHeroHealth = 1e9f;

    // The set worn over the hero's own skins, slot by slot, at once.
    static void WearSet(Character::PlayerActor& hero, const std::string& setId, const std::vector<Data::ItemType>& slots);

    // What the save-file manager calls around each save while the stage is entered (the scene's
    // controller sets it from its hub). `before` takes the lending out of the profile, `after` puts
    // it back.
    Hook<Host::EventSubscription(std::function<void()> before, std::function<void()> after)> bracketSaves{
        "bracketSaves"};

protected:
    StageRules Rules() const override;
    // Nothing of the tutorial's: no flag; the members clean up here.
    void MarkStageDone(const TutorialSceneServices& services) override { (void)services; }
    // The lending goes out of every save from now until the stage is left.
    void BracketSaves(std::function<void()> before, std::function<void()> after);
    void EndSaveBracket() { _saveBracket = Host::EventSubscription(); }
    void StoreLoadout(const TutorialSceneServices& services, PlayerGameplayData data);

private:
    Host::RuntimeOnly<Host::EventSubscription> _saveBracket;
};

// A hero tried with its costume set, the record's skills equipped on the profile's own mastery of
// its weapon and that mastery's Ultimate learnt; exit unequips the three active slots and unlearns
// the Ultimate. A weapon with no mastery keeps the profile's loadout (logged) and cleans up nothing.
class TryCharacterStage : public TryStage {
public:
    static PlayerGameplayData BuildLoadout(const TutorialSceneServices& services, const TryCharacterMemory& record);
    // The record's skills into Active_1.. (a skill the mastery lacks leaves its slot), the Ultimate learnt.
    static void LendSkills(Progression::WeaponMasteryRuntime& mastery, const std::vector<int>& skillIds);
    // Active_1 to Active_3 empty and the Ultimate unlearnt.
    static void ReturnSkills(Progression::WeaponMasteryRuntime& mastery);

protected:
    void PrepareLoadout(const TutorialSceneServices& services) override;
    void DressHero(Character::PlayerActor& hero, const TutorialSceneServices& services) override;
    void MarkStageDone(const TutorialSceneServices& services) override;
};

// A costume set tried on the profile's own hero with the profile's mastery of the set's weapon,
// its skills as they are. Nothing in the profile changes.
class TryCostumeStage : public TryStage {
public:
    static PlayerGameplayData BuildLoadout(const TutorialSceneServices& services, const TryCostumeMemory& record);

protected:
    void PrepareLoadout(const TutorialSceneServices& services) override;
    void DressHero(Character::PlayerActor& hero, const TutorialSceneServices& services) override;
};

// A pet tried as the equipped pet at its level-40 damage. A pet the player does not own joins the
// collection for the visit and leaves it on exit; one already owned is lent as a copy in the
// loadout alone, so nothing is granted, levelled or removed.
class TryPetStage : public TryStage {
public:
    static constexpr int TryPetLevel = 40;
    // The lent pet, or none when the profile already owns it or the row is unknown; the loadout
    // goes to `data`.
    static std::shared_ptr<Progression::PetRuntime> BuildLoadout(const TutorialSceneServices& services, const TryPetMemory& record,
                                                                 PlayerGameplayData& data);
    // Base damage + damage per level x 39.
    static float TryDamage(const PetData& row);
    const std::shared_ptr<Progression::PetRuntime>& LentPet() const { return _lentPet; }

protected:
    void PrepareLoadout(const TutorialSceneServices& services) override;
    void MarkStageDone(const TutorialSceneServices& services) override;

private:
    Host::RuntimeOnly<std::shared_ptr<Progression::PetRuntime>> _lentPet;
};

// The screens of a try stage: the battle HUD shown at once (no instructions), the try pause menu
// and the tutorial's result screen.
class TryScenePresenter : public TutorialScenePresenter {
public:
    TryScenePresenter() = default;
    TryScenePresenter(const TryScenePresenter&) = default;

    Tallowpine::UI::BaseViewPresenter* TryPauseMenu() const { return _tryPause.get(); }

    // The pause menu's four steps, as its buttons run them.
    struct PauseSteps {
        std::function<void()> continueGame, home, replay, close;
    };
    const PauseSteps& PauseMenuSteps() const { return _pauseSteps; }

protected:
    void Initialize(TutorialStage& stage) override;
    // The pause menu typed by the member's stage, and its steps.
    virtual std::shared_ptr<Tallowpine::UI::BaseViewPresenter> MakePauseMenu(TutorialStage& stage, PauseSteps& steps) = 0;
    // The character try shows the character bar last, the others first; only it starts the
    // developer's damage read-out on the hero.
    virtual bool CharacterBarLast() const { return false; }
    virtual bool TracksHeroDamage() const { return false; }

private:
    Host::RuntimeOnly<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>> _tryPause;
    Host::RuntimeOnly<PauseSteps> _pauseSteps;
};

template <class TStage>
class TryScenePresenterOf : public TryScenePresenter {
public:
    TryScenePresenterOf() = default;
    TryScenePresenterOf(const TryScenePresenterOf&) = default;

    Progression::TryCostumePausePresenter<TStage>* PauseMenuOf() const {
        return dynamic_cast<Progression::TryCostumePausePresenter<TStage>*>(TryPauseMenu());
    }

protected:
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> MakePauseMenu(TutorialStage& stage, PauseSteps& steps) override;
    bool CharacterBarLast() const override { return std::is_same_v<TStage, TryCharacterStage>; }
    bool TracksHeroDamage() const override { return std::is_same_v<TStage, TryCharacterStage>; }
};

class TryCharacterScenePresenter final : public TryScenePresenterOf<TryCharacterStage> {};
class TryCostumeScenePresenter final : public TryScenePresenterOf<TryCostumeStage> {};
class TryPetScenePresenter final : public TryScenePresenterOf<TryPetStage> {};

}  // namespace Framework::Stages
