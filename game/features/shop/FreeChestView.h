#pragma once
// The free reward chest widget: three chests of a currency, stamina and a booster, one free once
// an hour, one for a rewarded ad and one for gems. Whichever is taken, the free chest's hour
// starts again; the next claim time survives restarts in the preference "LastTimeOpenFreeChest".

#include <functional>
#include <string>

#include "framework/ui/BaseView.h"
#include "framework/util/DateTimeExtension.h"
#include "game/core/Hook.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Loot.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/RoutineHandle.h"
#include "host/deferred/Task.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

class IAdsManager;
namespace Items {
class CurrencyBag;
}

// One chest: its three loots (laid out with the screen) and their labels, its button and price.
class ChestViewItem : public Host::Behaviour {
public:
    Data::CurrencyType currencyType = Data::CurrencyType::Gold;
    int currencyAmount = 0;
    int staminaAmount = 0;
    std::string boosterId;
    int boosterAmount = 0;
    Host::Handle<Host::UI::Text> currencyLabel, staminaLabel, boosterLabel;
    Host::Handle<Host::UI::Button> button;
    int price = 0;
    Host::Handle<Host::UI::Text> priceLabel;  // may be absent

    struct Services {
        LootHandler* lootHandler = nullptr;
        Hook<void(const LootPtr&)> queueReward{"queueReward"};  // the reward popup
        Hook<void()> validateNotifies{"validateNotifies"};
    };

    // The amounts (and the price, when there is one) on the labels.
    void SetupItem();
    // Grants the currency, the stamina and the booster in that order and queues them in the popup.
    void ClaimItem(const Services& services);
    static void DeclareFields(Host::TypeBuilder<ChestViewItem>& builder);
};

class FreeChestView : public Tallowpine::UI::BaseView {
public:
    static constexpr const char* kNextChestTimeKey = "LastTimeOpenFreeChest";
    static constexpr const char* kGemLocation = "FreeChest";

    // What the widget reaches; its screen fills it from the hub.
    struct Services {
        IAdsManager* adsManager = nullptr;
        Items::CurrencyBag* currencyBag = nullptr;
        ChestViewItem::Services chest;
        Hook<bool(int)> hasEnoughGem{"hasEnoughGem"};  // tells the player when not
    };

    Host::Handle<Host::UI::Text> countDownText;
    Host::Handle<Host::GameObject> countDownObject;
    Host::Handle<ChestViewItem> free, watchAds, payGem;
    Host::Handle<Host::UI::Button> closeButton;
    // When the free chest may be taken next.
    Tallowpine::Util::DateTime nextChestTime = Tallowpine::Util::DateTimeExtension::MinValue();

    void Initialize() override;
    void SetupChest(Services services);
    void Show() override;
    void Hide() override;
    void Dispose() override;
    Host::ListenerToken SetOnCloseAction(std::function<void()> action);

    bool CanClaim() const { return Tallowpine::Util::DateTimeExtension::UtcNow() >= nextChestTime; }
    // nextChestTime in the invariant culture's general form; setting a text that does not parse
    // gives the earliest time.
    std::string NextChestTime() const;
    void SetNextChestTime(std::string_view text);

    void ClaimFree();
    void PayGem();
    // Asks for the ad chest's own ad; the reward arrives in AdRewardedCompleteHandler.
    void WatchAds();
    void AdRewardedCompleteHandler();
    void ResetTimer();

    static void DeclareFields(Host::TypeBuilder<FreeChestView>& builder);

private:
    void StartCountdown();
    // Once a second: the minutes and seconds left; hides the countdown once the time has come.
    Host::Task<void> Countdown();

    Host::RuntimeOnly<Services> services_;
    Host::RuntimeOnly<bool> setUp_;  // the view hides once before its screen sets it up
    Host::RuntimeOnly<Host::RoutineHandle> countdown_;
    Host::RuntimeOnly<Host::EventSubscription> rewardSubscription_;
};

}  // namespace Framework
