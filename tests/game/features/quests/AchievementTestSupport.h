/*
 * Stands in for the localization manager and for a loot processor, so that tests can compare exact
 * strings and see which rewards were handed out. UseAchievementTexts() puts the texts behind the
 * service locator, where the code under test looks them up, and returns them so the caller can
 * share ownership. A Wallet is added to a loot handler and keeps a list of what reaches it.
 */
#pragma once
// What the achievement tests share: the texts their tiers and banners are localized with.

#include <map>
#include <memory>
#include <string>

#include "framework/localization/ILocalizationManager.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/sheets/LootType.h"
#include "game/features/items/Loot.h"
#include "host/core/GameObject.h"
#include "tests/game/features/quests/QuestTestSupport.h"

namespace QuestTest {

// Unknown keys read as themselves.
class AchievementTexts : public Tallowpine::Localization::ILocalizationManager {
public:
    // The transparent comparator lets find() take a string_view without building a string.
    // ACHV_DESC_Bad asks for argument {1}, so a single argument does not satisfy it.
    std::map<std::string, std::string, std::less<>> texts{
        {"Kill", "Slayer"},         {"ACHV_DESC_Kill", "Kill {0} monsters"}, {"ACHV_DESC_Bad", "Kill {1} monsters"},
        {"Recruit", "Recruit"},          {"ACHV_DESC_rank", "Hp +{0}"},           {"UnlockAchievement", "Unlocked {0}"},
        {"HighestRank", "Best: {0}"},    {"CurrentRank", "Now: {0}"},             {"Gold", "Gold league"},
        {"Dif_Hard", "Hard"},            {"ACHV_DESC_Map", "Finish on {0}"}};
    std::string GetLocalizedString(std::string_view id) const override {
        const auto it = texts.find(id);
        return it == texts.end() ? std::string(id) : it->second;
    }
    // Looks the text up first and then fills it in: UnlockAchievement with "Slayer I" becomes
    // "Unlocked Slayer I".
    std::string GetLocalizedString(std::string_view id, std::span<const Tallowpine::Util::FormatArg> args) const override {
        return Tallowpine::Util::Format(GetLocalizedString(id), args);
    }
    Tallowpine::Localization::SystemLanguage CurrentLanguage() const override { return Tallowpine::Localization::SystemLanguage::English; }
    // Listeners are dropped because the language stays English, so there is no change to tell them
    // about.
    void Register(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void Unregister(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void SetLanguage(Tallowpine::Localization::SystemLanguage) override {}
    bool SupportLanguage(Tallowpine::Localization::SystemLanguage) const override { return true; }
    void ApplyCurrentLanguage() override {}
    void ClearListeners() override {}
};


// Grants loot of one type, noting where each was earned.
class Wallet : public ILootProcessor {
public:
    explicit Wallet(Data::LootType type) : type_(type) {}
    Data::LootType LootType() const override { return type_; }
    // Adds one "location/product" entry per loot, in the order of arrival, and changes no balance.
    void ProcessingLoot(const ILoot& loot) override { granted.push_back(loot.LocationId + "/" + loot.ProductId); }
    std::vector<std::string> granted;

private:
    Data::LootType type_;
};

// Registers the texts with a fresh service locator.
inline std::shared_ptr<AchievementTexts> UseAchievementTexts() {
    Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
    auto texts = std::make_shared<AchievementTexts>();
    Framework::ServiceLocator::RegisterLocalizationManager(texts);
    return texts;
}

}  // namespace QuestTest
