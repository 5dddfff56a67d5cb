#pragma once
// The Christmas event screen: four boards chosen by buttons (login gifts, socks, the charge
// ladder, the bundles), each a child presenter over the rules of XmasManager and its XmasSave
// record. Claims change the record at once; the game is saved when the screen hides. What the
// screen needs of the menus and the hub comes in as XmasScreenServices.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/DateTimeExtension.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/quests/xmas/XmasEventViews.h"
#include "game/core/Hook.h"

namespace Framework {
struct ChristmasLoginRewards;
struct ChargePointRewards;
struct ShopItemData;
class StoreManager;
}  // namespace Framework

namespace Framework::Quests {

class XmasManager;

// What the event screen asks of the floors above it; the hub fills it, an empty one does nothing.
struct XmasScreenServices {
    Hook<void(const std::string& title)> ShowTopBar{"ShowTopBar"};              // the back control with background and the title
    Hook<void()> SaveGame{"SaveGame"};
    Hook<void(GeneralItemIconSlot&, const ILoot&)> FillIconSlot{"FillIconSlot"};  // the general icon-slot handler
    Hook<bool(int gems)> HasEnoughGem{"HasEnoughGem"};                            // shows the not-enough notice when short
    Hook<void(const std::vector<LootPtr>&)> ShowLootPreview{"ShowLootPreview"};
    Hook<void(std::function<void()> onClose)> ShowSockOpen{"ShowSockOpen"};       // the sock-opening dialog
    Hook<void(const std::string& productId)> StartPurchase{"StartPurchase"};      // a store purchase with real money
};

// The login gifts: one slot per event day counted from day 0, the first day the board opened this
// season. Only today's gift can be claimed, and only a missed day bought.
class XmasDailyLoginPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    enum class SlotState { Future, CanClaim, Missed, Claimed };

    XmasDailyLoginPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                            std::vector<std::shared_ptr<ChristmasLoginRewards>> loginRows, XmasManager& xmas, XmasScreenServices services);

    void SetupLoots();
    void CheckResetStartDate();
    void Refresh();
    // False when the row's day is not today or is claimed already.
    bool Claim(std::size_t row);
    // False when the row's day is not missed, is claimed already, or the gems are short.
    bool BuyMissedDay(std::size_t row);
    SlotState StateOf(std::size_t row) const;
    // Whole UTC days from day 0 to today.
    int ElapsedDays() const;
    XmasDailyLoginView* View() const { return view_; }

    // Day 0 is kept in the sortable form "yyyy-MM-ddTHH:mm:ss".
    static std::string ToSortable(Tallowpine::Util::DateTime date);
    static std::optional<Tallowpine::Util::DateTime> FromSortable(const std::string& text);

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnExecute() override;

private:
    Tallowpine::Util::DateTime SlotDate(std::size_t row) const;
    int DayOf(std::size_t row) const;
    void Grant(std::size_t row);
    void PlaceSlotContainer();

    std::vector<std::shared_ptr<ChristmasLoginRewards>> rows_;
    std::vector<LootPtr> loots_;
    XmasManager& xmas_;
    XmasScreenServices services_;
    XmasDailyLoginView* view_ = nullptr;
    long long shownSeconds_ = -1;  // the countdown's last text, so a frame rewrites it only on change
};

// The socks: what one may hold, and the player's socks, whose button opens them.
class XmasSockPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    XmasSockPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, XmasManager& xmas,
                      XmasScreenServices services);

    void SetupRewardsView();
    void ShowRewards();
    void RefreshView();
    XmasSockView* View() const { return view_; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override { RefreshView(); }

private:
    XmasManager& xmas_;
    XmasScreenServices services_;
    XmasSockView* view_ = nullptr;
};

// The charge ladder: cumulative, a gift is claimable once the points reach it and stays so.
class XmasChargePointPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    XmasChargePointPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, XmasManager& xmas,
                             XmasScreenServices services);

    void SetupRewards();
    // False when the row is claimed already or above the points.
    bool ClaimGift(std::size_t row);
    void RefreshView();
    XmasChargePointView* View() const { return view_; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override { RefreshView(); }

private:
    bool Claimed(const ChargePointRewards& row) const;

    XmasManager& xmas_;
    XmasScreenServices services_;
    XmasChargePointView* view_ = nullptr;
};

// The two seasonal bundles, sold with real money through their store items.
class XmasBundlePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    XmasBundlePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, StoreManager* storeManager,
                        LootFactory& lootFactory, XmasScreenServices services);

    void SetupLoots();
    void SetupBundle(const std::shared_ptr<ShopItemData>& row, BundleData& bundle);
    void RefreshPrice();
    XmasBundleView* View() const { return view_; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override { RefreshPrice(); }

private:
    StoreManager* store_;
    LootFactory& lootFactory_;
    XmasScreenServices services_;
    XmasBundleView* view_ = nullptr;
    std::shared_ptr<ShopItemData> row1_, row2_;
};

class SpecialEventPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    SpecialEventPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                          std::vector<std::shared_ptr<ChristmasLoginRewards>> loginRows, XmasManager& xmas, StoreManager* storeManager,
                          XmasScreenServices services);

    void AddSubPresenter(EventBoard board, std::shared_ptr<Tallowpine::UI::BaseViewPresenter> presenter);
    // A board without a presenter raises std::invalid_argument "missing presenter for event: <board>".
    void ShowPresenter(EventBoard board);

    SpecialEventView* View() const { return view_; }
    Tallowpine::UI::BaseViewPresenter* Selected() const { return selected_.get(); }
    XmasDailyLoginPresenter& dailyLogin() const { return *dailyLogin_; }
    XmasSockPresenter& sock() const { return *sock_; }
    XmasChargePointPresenter& charge() const { return *charge_; }
    XmasBundlePresenter& bundle() const { return *bundle_; }

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;

private:
    XmasScreenServices services_;
    SpecialEventView* view_ = nullptr;
    std::map<EventBoard, std::shared_ptr<Tallowpine::UI::BaseViewPresenter>> presenters_;
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> selected_;
    std::shared_ptr<XmasDailyLoginPresenter> dailyLogin_;
    std::shared_ptr<XmasSockPresenter> sock_;
    std::shared_ptr<XmasChargePointPresenter> charge_;
    std::shared_ptr<XmasBundlePresenter> bundle_;
};

}  // namespace Framework::Quests
