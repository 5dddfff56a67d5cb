/*
 * Drives a chest that can be used once per initialisation. A hero entering the trigger brings up
 * the button, and pressing it leads to Interact, which hides the button and broadcasts the chest.
 * Opening is a separate call: RunOpenAnimation plays the clip, and when the skeleton reports
 * "open" the glow goes out and OnOpening is raised. The _interacted flag keeps the button from
 * coming back after use, and InitializeActor clears it.
 */
#include "game/features/scenes/events/ChestActor.h"

#include "framework/events/Messenger.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/features/items/ItemDatabase.h"
#include "host/core/Serialization.h"
#include "host/core/TypeFields.h"
#include "host/deferred/Scheduler.h"
#include "host/skeleton/Skeleton.h"
#include "host/ui/Selectable.h"

namespace Framework::Stages {

// The subscription sits in a member that InitializeActor leaves alone, so initialising the chest
// again does not add another.
void ChestActor::Awake() {
    Actor::Awake();
    _endGameListener = Tallowpine::EventSystem::Subscription("EndGame", Host::Callback<>::Bind<&ChestActor::OnEndGame>(*this));
}

void ChestActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    Actor::InitializeActor(std::move(teamModel));
    if (Host::UI::Button* button = interactButton.get()) {
        // Old handlers are removed first, because a chest initialised twice would otherwise run
        // Interact twice for one press.
        button->onClick.RemoveAllListeners();
        KeepListener(button->onClick.AddListener([this] { Interact(); }));
    }
    _interacted = false;
    // An idle call left from an earlier opening would switch the fresh chest to "idle-2", so it is
    // stopped here.
    _idleCall.Kill();
    SetCanvasShown(false);
    const Host::Skeleton::SkeletonAnimation* skeleton = skeletonAnimation.get();
    // Looked up once here, so OnAnimationEvent can test a flag and need not search the skeleton
    // data for each event.
    _hasOpenEvent = skeleton && skeleton->skeletonData() && skeleton->skeletonData()->FindEvent("open") != nullptr;
}

void ChestActor::SetChestRarity(Data::ItemRarity rarity) {
    _chestRarity = rarity;
    Host::GameObject* glow = glowEffect.get();
    // The comparison relies on the order of the enum. Below Magic the method returns early, so the
    // glow's size and colour keep their earlier values.
    if (rarity < Data::ItemRarity::Magic) {
        if (glow) glow->SetActive(false);
        return;
    }
    if (glow) glow->SetActive(true);
    glowStartSizeMultiplier = kGlowSizeMultiplier;
    glowStartColor = Items::ItemDatabase::GetRarityColor(rarity);
}

void ChestActor::SetupChestSkin(int id) {
    // With three skins, ids 0 to 2 are accepted, while -1 and 3 leave the chest unchanged.
    if (id < 0 || id >= static_cast<int>(ChestSkins.size())) return;
    const ChestSkinData& skin = ChestSkins[static_cast<std::size_t>(id)];
    if (auto* animation = skeletonAnimation.get())
        if (auto* skeleton = animation->skeleton()) skeleton->SetSkin(skin.skinName);
    if (glowEffect.get()) glowParticleColor = skin.chestColor;
}

void ChestActor::RunSpawnMonsterAnimation() {
    if (auto* animation = skeletonAnimation.get()) animation->SetAnimation("open-1", true);
}

void ChestActor::RunOpenAnimation() {
    if (auto* animation = skeletonAnimation.get()) animation->SetAnimation("open-2", false);
    // The handle, not this, goes into the delayed call, so a chest destroyed within the 2.8
    // seconds is found missing and skipped.
    Host::Handle<ChestActor> self(this);
    _idleCall = Host::Scheduler::CallDelayed(2.8, [self] {
        if (ChestActor* chest = self.get())
            if (auto* animation = chest->skeletonAnimation.get()) animation->SetAnimation("idle-2", true);
    });
}

void ChestActor::DisableInteract() { SetCanvasShown(false); }

void ChestActor::Interact() {
    // The flag is set before the broadcast, so a listener that calls Interact again gets no second
    // "openChest".
    if (_interacted.get()) return;
    _interacted = true;
    SetCanvasShown(false);
    Tallowpine::EventSystem::Messenger::Broadcast<ChestActor*>("openChest", this);
}

void ChestActor::OnAnimationEvent(Host::Skeleton::SkeletonAnimation&, Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (!_hasOpenEvent.get() || e.name() != "open") return;
    if (Host::GameObject* glow = glowEffect.get()) glow->SetActive(false);
    OnOpening.Invoke();
}

void ChestActor::ShowCanvasFor(const Host::Physics::Contact2D& contact, bool show) {
    // The layer test comes first and spares the component search for other bodies. The collider
    // may sit on a child object, so the actor is searched for upwards, and it must also carry the
    // "Player" tag.
    if (_interacted.get() || contact.otherLayer != kPlayerLayer) return;
    Host::GameObject* other = contact.otherGameObject.get();
    auto* player = other ? other->GetComponentInParent<Character::PlayerActor>() : nullptr;
    if (!player || !player->Tags().HasTag("Player")) return;
    SetCanvasShown(show);
}

void ChestActor::SetCanvasShown(bool shown) {
    if (Host::GameObject* canvas = interactCanvas.get()) canvas->SetActive(shown);
}

void ChestActor::OnEndGame() { SetCanvasShown(false); }

void ChestActor::DeclareFields(Host::TypeBuilder<ChestActor>& builder) {
    builder.Field("interactCanvas", &ChestActor::interactCanvas)
        .Field("interactButton", &ChestActor::interactButton)
        .Field("glowEffect", &ChestActor::glowEffect)
        .Field("skeletonAnimation", &ChestActor::skeletonAnimation)
        .Field("glowStartSizeMultiplier", &ChestActor::glowStartSizeMultiplier)
        .Field("glowStartColor", &ChestActor::glowStartColor)
        .Field("glowParticleColor", &ChestActor::glowParticleColor)
        .Field("WaveId", &ChestActor::WaveId)
        .Field(
            "ChestSkins",
            [](ChestActor& chest, const nlohmann::json& j) {
                // Clearing first makes a second read replace the list instead of adding to it. An
                // entry without a colour gets white, and one without a name gets an empty string.
                chest.ChestSkins.clear();
                for (const auto& entry : j)
                    chest.ChestSkins.push_back({entry.value("chestColor", Host::Color::white()), entry.value("skinName", std::string())});
            },
            [](const ChestActor& chest) {
                // Writes the same two keys that the reader above expects, so a saved list can be
                // loaded again.
                nlohmann::json out = nlohmann::json::array();
                for (const auto& skin : chest.ChestSkins) out.push_back({{"chestColor", skin.chestColor}, {"skinName", skin.skinName}});
                return out;
            });
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::ChestActor, Framework::Character::Actor);
