// The battle and menu presentation together, on the built-in data and the shipped layouts through
// the game's own boot: the menu's inventory brings the camera onto the hero and back, stage 1-1
// carries the damage overlay and the settings panel, a hit and a stun on the hero flash their
// layers, and the victory's level-up notice holds its first second and closes on a touch; the
// equipped pet stands on the menu on its own skeleton.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/status/BaseStatus.h"
#include "game/core/LootBag.h"
#include "game/core/engines/IStatusEngine.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/effects/CameraScripts.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/battle/actors/animation/SpineGraphicEngine.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"
#include "game/features/scenes/AdventureVictoryScreen.h"
#include "game/features/scenes/CharacterLevelUpScreen.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/GameScenes.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/save/SaveContracts.h"
#include "host/audio/Audio.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/input/Input.h"
#include "host/input/Touch.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"
#include "host/ui/Screen.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;

using BootTest::Entered;
using BootTest::kRoadFrame;
using BootTest::StepUntil;

// Boots the whole game headless and reads the live presentation objects after stepping frames. The
// boot helpers stop at tap-to-play or just past the tap, so profile changes are in place before
// the menu scene exists. StepUntil waits for anything that loads over an unknown number of frames,
// while Seconds steps a fixed time for camera moves, fades and the notice's hold. The first test
// is one continuous run from menu to battle to victory, in which every section starts from the
// state the previous one left. The two pet tests share a boot with an equipped pet and read
// different figures: the actor on the menu and the graphic on the pet screen.
class PresentationRoadTest : public BootTest::RoadFixture {
protected:
    // A returning player with a named hero and the first walks done, waiting at tap-to-play: the
    // tap leads to the menu. Null when start-up does not get there.
    static GameSceneManager* BootReturningPlayer() {
        // Unlike the kit's function of the same name, this one does not tap through to the main
        // page, so a caller can still change the profile before the menu loads.
        GameSceneManager* hub = BootTest::BootToTapToPlay();
        if (!hub) return nullptr;
        BootTest::FirstWalksDone(*hub);
        return hub;
    }
    // A returning player with the pet `id` equipped, on the way to the menu.
    static Progression::PetPtr BootWithEquippedPet(const std::string& id) {
        GameSceneManager* hub = BootReturningPlayer();
        const Progression::PetData* row = nullptr;
        // The short circuit keeps a failed boot from being dereferenced, and row is read only once
        // the lookup has succeeded.
        if (!hub || !hub->PetDatabase->TryGetPetData(id, row)) return nullptr;
        Progression::PetPtr pet = hub->PetManager->AddNewPet(*row);
        if (!pet) return nullptr;
        // Equipping comes before the scene change, so the menu finds the pet already equipped when
        // it builds its figure.
        hub->PetManager->EquipPet(pet);
        // This is the tap itself. The lookup needs no null check because the boot succeeded only
        // once a ready start-up controller was found. No frames are stepped afterwards, so the
        // caller has to wait for the menu.
        Host::FindObjectOfType<StartupSceneController>()->ChangeScene();
        return pet;
    }
    // Converts seconds to whole frames: 0.5 s at 1/60 s a frame is 30 steps. Rounding matters
    // because a float quotient just under 30 would be cut to 29 by a plain cast.
    static void Seconds(float seconds) { Host::Engine::StepFrames(static_cast<int>(std::lround(seconds / kRoadFrame)), kRoadFrame); }
    static Menus::MenuScenePresenter* Menu() { return BootTest::MenuPresenter(); }
    static void Press(Host::UI::Button* button) {
        // A fatal assertion leaves only this helper: a null button is recorded as a failure and
        // not clicked, but the calling test carries on with its next line.
        ASSERT_NE(button, nullptr);
        // No frame follows the click, unlike the kit's Tap, so a caller either waits with
        // StepUntil or reads what changed within the click itself.
        Host::UI::Pointer::Click(button->gameObject());
    }
    // A finger on the screen and off again, as a player's tap.
    static void Touch() {
        // The finger stays down for one full frame and is gone on the next, so the game can see
        // both the press and the release. A touch therefore takes two frames of game time.
        Host::Touch::PutFingerDown(0, {960.f, 540.f});
        Host::Engine::Step(kRoadFrame);
        Host::Touch::LiftFinger(0);
        Host::Engine::Step(kRoadFrame);
    }
};

TEST_F(PresentationRoadTest, TheMenuCameraTheBattleOverlayTheSettingsAndTheLevelUpPlayOnTheShippedGame) {
    GameSceneManager* hub = BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(BootTest::TapToMainPage());
    // Cannot be null here, since the main page counts as showing only when this same lookup finds
    // a presenter.
    Menus::MenuScenePresenter* menu = Menu();

    // ---- the inventory frames the hero, and leaving it frames the home scene again
    Host::Camera* camera = Host::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* target = menu->CameraTargetPlayer();
    ASSERT_NE(target, nullptr);
    auto* fit = camera->GetComponent<CameraScripts::CameraFit>();
    ASSERT_NE(fit, nullptr);
    // Sampled before the inventory opens, because these are the values the camera has to return to
    // once the screen is left.
    const float homeSize = camera->orthographicSize;
    const Host::Vector3 home = camera->transform().position();
    ASSERT_NE(menu->MainMenu()->View(), nullptr);
    Press(menu->MainMenu()->View()->_invetoryButton->_button.get());
    ASSERT_TRUE(StepUntil([&] {
        auto inventory = menu->GetViewPresenter<Menus::InventoryPresenter>();
        return inventory && inventory->IsShowing();
    }));
    // Thirty frames for the camera to finish its move; the tolerances below hold only at its end,
    // not part of the way.
    Seconds(0.5f);
    const CameraScripts::CameraTargetPlayerProfile::CameraProfile& hero = target->CurrentProfile();
    EXPECT_NEAR(fit->UnitsSize, hero.unitSize, 1e-3f);
    // The orthographic size is half the visible height, so a profile of 6 units has to give a size
    // of 3.
    EXPECT_NEAR(camera->orthographicSize, hero.unitSize / 2.f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().x, hero.targetPosition.x, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, hero.targetPosition.y, 1e-3f);
    // Guards against a profile that equals the home framing, with which the checks above would
    // pass without the camera moving.
    EXPECT_LT(camera->orthographicSize, homeSize);
    // Back, as the player leaves the screen.
    Host::Input::TapBackKey();
    ASSERT_TRUE(StepUntil([&] { return menu->MainMenu()->IsShowing(); }));
    // The presenter is fetched again and dereferenced, which relies on a closed inventory staying
    // registered with the menu and merely being hidden. The level-up notice further down behaves
    // differently: it is gone from its presenter's list once closed.
    EXPECT_FALSE(menu->GetViewPresenter<Menus::InventoryPresenter>()->IsShowing());
    Seconds(0.5f);
    EXPECT_NEAR(camera->orthographicSize, homeSize, 1e-3f);
    EXPECT_NEAR(camera->transform().position().x, 0.f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, 0.f, 1e-3f);
    // The move back may change only x, y and the size; the depth has to be the one sampled at the
    // start.
    EXPECT_FLOAT_EQ(camera->transform().position().z, home.z);

    // ---- into 1-1 through the world map and the stage detail
    Press(menu->MainMenu()->View()->_adventureButton->_button.get());
    std::shared_ptr<MapSelectionPresenter> map = menu->MapSelection();
    // A showing map is not enough: its view and slots have to be there too, since the next line
    // indexes the first slot.
    ASSERT_TRUE(map && StepUntil([&] { return map->IsShowing() && map->MapView() && !map->MapView()->stageSlots.empty(); }));
    Press(map->MapView()->stageSlots[0]->button.get());
    ASSERT_TRUE(StepUntil([&] { return map->StageDetail() && map->StageDetail()->IsShowing() && map->StageDetail()->View(); }));
    Press(map->StageDetail()->View()->playButton.get());
    // Waits for the hero and at least one monster as well as the scene, because both are
    // dereferenced below. No frame passes between this wait and those lines, so what it found
    // still holds.
    ASSERT_TRUE(StepUntil([] {
        auto* stage = Entered<Stages::AdventureSceneControllerGame>();
        return stage && stage->LocalPlayer() && !Host::FindObjectsOfType<AI::NpcActor>().empty();
    }));
    auto* stage = Entered<Stages::AdventureSceneControllerGame>();
    Stages::AdventureScenePresenter* screens = stage->ScenePresenter();
    ASSERT_NE(screens, nullptr);
    Character::PlayerActor& player = *stage->LocalPlayer();
    AI::NpcActor& monster = *Host::FindObjectsOfType<AI::NpcActor>().front();

    // ---- the settings panel of the battle: the music volume reaches the bus and the save
    auto* settings = dynamic_cast<SettingsPresenter*>(screens->Settings());
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->View(), nullptr);
    // The panel's view is already loaded at this point but hidden, so Show has something to do.
    EXPECT_FALSE(settings->IsShowing());
    settings->Show();
    ASSERT_TRUE(settings->View()->_musicSlider);
    // The slider counts in percent while the bus and the save hold a fraction: 35 becomes 0.35.
    // Both are read without stepping a frame, so the change has to arrive within this call.
    settings->View()->_musicSlider->SetValue(35.f);
    EXPECT_NEAR(Host::Audio::Current().BusVolume(Host::Audio::kMusicBus), 0.35f, 1e-5f);
    EXPECT_NEAR(hub->SettingSave->MusicVolume, 0.35f, 1e-5f);
    Press(settings->View()->_closeButton.get());
    EXPECT_FALSE(settings->IsShowing());
    settings->Show();
    // Opening the panel a second time must bring back the chosen 35, not a default position.
    EXPECT_FLOAT_EQ(settings->View()->_musicSlider->value(), 35.f);
    settings->OnClose();

    // ---- the overlay: a monster's hit on the hero flashes the soft layer, a stun the hard one
    DamageOverlayPresenter* overlay = screens->DamageOverlay();
    ASSERT_TRUE(overlay && overlay->View() && overlay->View()->overlaySoftImage && overlay->View()->overlayImage);
    Host::UI::CanvasGroup& soft = *overlay->View()->overlaySoftImage;
    Host::UI::CanvasGroup& hard = *overlay->View()->overlayImage;
    // Both layers must start fully clear, or an alpha above 0.5 later would prove nothing about
    // the hit or the stun.
    EXPECT_FLOAT_EQ(soft.alpha, 0.f);
    EXPECT_FLOAT_EQ(hard.alpha, 0.f);
    Damage::DamageDealer dealer;
    dealer.Initialize(monster.Stats());
    dealer.OnUpdateBaseDamage(1.f);
    // Rules out evasion, so that neither the success check nor the flash depends on the hero's
    // chance to dodge.
    dealer.DamageSource().CannotEvade = true;
    ASSERT_TRUE(dealer.DealDamage(monster, player).Success());
    // Steps just the fade-in, so the layer is read near its peak. The loose bound of 0.5 leaves
    // room for the rounding to whole frames.
    Seconds(overlay->View()->FadeInDuration());
    EXPECT_GT(soft.alpha, 0.5f);
    EXPECT_FLOAT_EQ(hard.alpha, 0.f);
    // Six frames beyond the fade-out, so the alpha has settled at exactly zero before the stun is
    // tried.
    Seconds(overlay->View()->FadeOutDuration() + 0.1f);
    EXPECT_FLOAT_EQ(soft.alpha, 0.f);
    const Host::Handle<Host::GameObject> stun = Host::TemplateRegistry::Get("statuses/Stun");
    ASSERT_TRUE(stun);
    ASSERT_TRUE(player.StatusEngine().AddStatus(&monster, *stun, true));
    Seconds(overlay->View()->FadeInDuration());
    EXPECT_GT(hard.alpha, 0.5f);

    // ---- the win with a level gained: the notice holds a second, then a touch lets the screen go on
    PlayerData& profile = *hub->PlayerData;
    ExpHandler& exp = profile.CharacterExpHandler();
    // Level and health are taken before the win, since the notice shows the old health beside the
    // new one.
    const int level = exp.CurrentLevel();
    const float hpBefore = profile.Stat()->GetValue("Hp", 0.f);
    // The experience goes into the loot bag, not straight to the profile, so the level rises only
    // if winning the map pays the bag out.
    player.LootBag()->AddPlayerExp(static_cast<float>(exp.LevelToExp(level + 1)));
    stage->WinCurrentMap();
    ASSERT_TRUE(StepUntil([&] { return screens->HasViewPresenter<CharacterLevelUpPresenter>(); }));
    const auto levelUp = screens->GetViewPresenter<CharacterLevelUpPresenter>();
    ASSERT_TRUE(levelUp && levelUp->IsShowing() && levelUp->View());
    // Asks for a higher level rather than exactly one more; the texts below are compared with
    // whatever level was reached.
    EXPECT_GT(profile.PlayerLevel(), level);
    CharacterLevelUpView& notice = *levelUp->View();
    ASSERT_TRUE(notice.levelText && notice.levelUpText);
    EXPECT_EQ(notice.levelText->text(), std::to_string(profile.PlayerLevel()));
    EXPECT_EQ(notice.levelUpText->text(), "You reached level " + std::to_string(profile.PlayerLevel()) + "!");
    ASSERT_TRUE(notice.Hp() && notice.Hp()->previousStatText && notice.Hp()->currentStatText);
    // The notice rounds health up to a whole number, so 100.2 would read 101.
    EXPECT_EQ(notice.Hp()->previousStatText->text(), std::to_string(static_cast<int>(std::ceil(hpBefore))));
    EXPECT_EQ(notice.Hp()->currentStatText->text(),
              std::to_string(static_cast<int>(std::ceil(profile.Stat()->GetValue("Hp", 0.f)))));
    EXPECT_GT(profile.Stat()->GetValue("Hp", 0.f), hpBefore);
    // The first touch lands about 0.5 s into the notice and must be ignored. With its two frames
    // and the next 36, the second touch starts after 68 frames, about 1.13 s, which is past the
    // one-second hold.
    Seconds(0.5f);
    Touch();
    EXPECT_TRUE(screens->HasViewPresenter<CharacterLevelUpPresenter>());
    Seconds(0.6f);
    Touch();
    EXPECT_FALSE(screens->HasViewPresenter<CharacterLevelUpPresenter>());
    // The victory screen has to be showing directly after the closing touch, as no further frame
    // is stepped.
    Stages::AdventureVictoryPresenter* victory = screens->Victory();
    ASSERT_TRUE(victory && victory->IsShowing());
    ASSERT_NE(victory->View(), nullptr);
    EXPECT_TRUE(victory->View()->_exitBut && victory->View()->_exitBut->gameObject().activeSelf());

    // The world map button leads back to the menu.
    victory->OnBackToWorldMap();
    // Asks the current scene afresh, because the presenter held in menu came from the menu scene
    // loaded before the battle.
    ASSERT_TRUE(StepUntil([] { return Menu() != nullptr; }));
}

TEST_F(PresentationRoadTest, TheEquippedPetStandsOnTheMenuOnItsOwnSkeletonPlayingIdle) {
    // Not the figure template's own look, so the pet's file must be the one that loaded.
    ASSERT_TRUE(BootWithEquippedPet("pet2"));
    // Every link is tested in turn, since the scene, its main page and the pet figure may each
    // still be absent while frames are stepped.
    ASSERT_TRUE(StepUntil([] { return Menu() && Menu()->MainMenu() && Menu()->MainMenu()->IsShowing() && Menu()->PetUI(); }));
    Character::Actor* figure = Menu()->PetUI();
    auto* graphic = figure->GetComponent<Character::SpineGraphicEngine>();
    ASSERT_NE(graphic, nullptr);
    Host::Skeleton::SkeletonAnimation* skeleton = graphic->SkeletonAnimation();
    ASSERT_NE(skeleton, nullptr);
    // Waits for the name and not just for data, so a skeleton left from the template does not
    // count as the pet's.
    ASSERT_TRUE(StepUntil([&] { return skeleton->skeletonData() && skeleton->skeletonData()->name() == "pets/pet2"; }));
    // Track 0 carries the animation being checked; a null entry would mean that nothing is playing
    // on it.
    const Host::Skeleton::TrackEntry* playing = skeleton->state()->GetCurrent(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->animationName(), "idle");
    // Also false when a parent is inactive, so this covers the whole branch the figure hangs from.
    EXPECT_TRUE(figure->gameObject().activeInHierarchy());
}

TEST_F(PresentationRoadTest, ThePetScreenShowsTheSelectedPetOnItsOwnSkeletonAndNoAssetKeyIsRefused) {
    struct RefusalEars : Host::ILogSink {
        std::vector<std::string> heard;
        void Write(Host::LogLevel, std::string_view text) override {
            // The text arrives as a view, so a matching line is copied into a string that can be
            // read after the call.
            if (text.find("refused key") != std::string_view::npos) heard.emplace_back(text);
        }
    };
    auto refusals = std::make_shared<RefusalEars>();
    // Added before the boot, so that refusals during start-up and the menu's loading are collected
    // along with those of the pet screen.
    Host::Log::AddSink(refusals);
    // Not the screen template's own look: the figure starts with no skeleton at all.
    const Progression::PetPtr pet = BootWithEquippedPet("pet2");
    ASSERT_TRUE(pet);
    ASSERT_TRUE(StepUntil([] { return Menu() && Menu()->MainMenu() && Menu()->MainMenu()->IsShowing(); }));
    // Opens the screen through the menu's loader instead of a button. The screen may arrive some
    // frames later, so the callback shows it and the loop below waits for it.
    Menu()->LoadPetView([](Tallowpine::UI::BaseViewPresenter& screen, bool) { screen.Show(); });
    std::shared_ptr<PetPresenter> pets;
    ASSERT_TRUE(StepUntil([&] {
        pets = Menu()->GetViewPresenter<PetPresenter>();
        return pets && pets->IsShowing();
    }));
    // Compares the pet objects themselves, so another pet made from the same row would not pass.
    ASSERT_EQ(pets->CurrentSelectPet(), pet);
    Host::GameObject* figure = pets->Main().View()->petGraphic.get();
    ASSERT_NE(figure, nullptr);
    // The screen's figure uses the graphic component, where the menu's figure goes through an
    // actor and a SkeletonAnimation.
    auto* skeleton = figure->GetComponent<Host::Skeleton::SkeletonGraphic>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(StepUntil([&] { return skeleton->skeletonData() && skeleton->skeletonData()->name() == "pets/pet2"; }));
    const Host::Skeleton::TrackEntry* playing = skeleton->state()->GetCurrent(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->animationName(), "idle");
    EXPECT_TRUE(figure->activeInHierarchy());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // refused lines.
    EXPECT_EQ(refusals->heard, std::vector<std::string>{});
}

}  // namespace
