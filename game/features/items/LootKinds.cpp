/*
 * Turns loots into the notification text a player reads and draws the random values some kinds fix
 * at construction. Each Description fetches a localized pattern through LocalizedLootText and
 * fills its placeholders by position, so the argument order here must match the translated
 * patterns. Constructors without a seed draw one and delegate to the constructor that takes it,
 * which leaves a single place where the fields are set. The ranged kinds draw their amount
 * instead, so later calls to Amount and Description agree.
 */
#include "game/features/items/LootKinds.h"

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/localization/LocalizationService.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/TextFormat.h"
#include "game/features/items/ItemDatabase.h"
#include "host/random/Random.h"

namespace Framework {

namespace {
// Seeds of the material and random-rune loots.
constexpr int kSmallLootSeedRange = 10'000;
// Range leaves out its upper bound, so item seeds run from 0 to 999,999.
constexpr int kItemLootSeedRange = 1'000'000;

// Returns a reference, so the empty fallback is static and outlives the call. A returned tag stays
// valid only while the caller's vector is alive and unchanged.
const std::string& FirstLootTag(const std::vector<std::string>& tags) {
    static const std::string none;
    return tags.empty() ? none : tags.front();
}
}  // namespace

std::string LocalizedLootText(const std::string& key) {
    // The service is looked up on each call, so text follows whichever service is current. Without
    // one, the key itself becomes the pattern that the Description methods format.
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->GetLocalizedString(key);
    return key;
}

std::string CurrencyInlineIconKey(Data::CurrencyType currencyType) {
    switch (currencyType) {
        case Data::CurrencyType::Gem: return "<sprite=1>";
        case Data::CurrencyType::GoldDungeonTicket: return "<sprite=5>";
        // Gold and any currency without its own case share sprite 0, so a new currency shows that
        // icon until it gets a case.
        default: return "<sprite=0>";
    }
}

std::optional<std::string> StaminaLoot::Description() const {
    return Tallowpine::Util::Format(LocalizedLootText("Noti_ReceiveStamina"), amount);
}

std::optional<std::string> CurrencyLoot::Description() const {
    return Tallowpine::Util::Format(LocalizedLootText("Noti_ReceiveCurrency"), amount, CurrencyInlineIconKey(currencyType));
}

ItemLoot::ItemLoot(int amount, Data::ItemRarity rarity, int itemLevel, std::vector<std::string> tags)
    : ItemLoot(amount, rarity, itemLevel, std::move(tags), Host::Random::Range(0, kItemLootSeedRange)) {}

ItemLoot::ItemLoot(int amount, Data::ItemRarity rarity, int itemLevel, std::vector<std::string> tags, int seed)
    : Items::ItemLootParams{rarity, itemLevel, std::move(tags), seed}, amount(amount) {}

std::optional<std::string> ItemLoot::Description() const {
    using Tallowpine::Localization::LocalizationKeyHelper;
    // The arguments are the rarity colour as hex, the localized rarity name, the first tag as
    // stored, and the item level. The amount is not part of this text.
    return Tallowpine::Util::Format(LocalizedLootText("Noti_ReceiveItem"),
                                    Tallowpine::Util::ColorExtension::GetHexRGB(Items::ItemDatabase::GetRarityColor(Rarity)),
                                    LocalizedLootText(LocalizationKeyHelper::ItemRarityNameKey(Rarity)), FirstLootTag(Tags),
                                    ItemLevel);
}

std::optional<std::string> RuneLoot::Description() const {
    using Tallowpine::Localization::LocalizationKeyHelper;
    return Tallowpine::Util::Format(LocalizedLootText("Noti_ReceiveRune"), amount,
                                    LocalizedLootText(LocalizationKeyHelper::RuneNameKey(runeType)), level);
}

MaterialLoot::MaterialLoot(std::vector<std::string> tags, int amount)
    : MaterialLoot(std::move(tags), amount, Host::Random::Range(0, kSmallLootSeedRange)) {}

std::optional<std::string> MaterialLoot::Description() const {
    // Only the first tag is shown, untranslated; a loot without tags gives an empty string in that
    // place.
    return Tallowpine::Util::Format(LocalizedLootText("Noti_ReceiveMaterial"), amount, FirstLootTag(tags));
}

RandomRuneLoot::RandomRuneLoot(std::vector<RuneRuntime*> candidates, int amount)
    : RandomRuneLoot(std::move(candidates), amount, Host::Random::Range(0, kSmallLootSeedRange)) {}

std::optional<std::string> RandomRuneLoot::Description() const {
    return Tallowpine::Util::Format(LocalizedLootText("Noti_ReceiveRunes"), std::to_string(amount_));
}

// The upper bound is exclusive, hence max + 1: with min 3 and max 5 the draw is from 3, 4 and 5.
// Without it, max would never drop.
RangeCurrencyLoot::RangeCurrencyLoot(Data::CurrencyType type, int min, int max)
    : currencyType(type), Min(min), Max(max), amount(Host::Random::Range(min, max + 1)) {}

RangeMaterialLoot::RangeMaterialLoot(std::vector<std::string> tags, int min, int max)
    : tags(std::move(tags)), Min(min), Max(max), amount(Host::Random::Range(min, max + 1)) {}

std::optional<std::string> RangeMaterialLoot::Description() const {
    return Tallowpine::Util::Format(LocalizedLootText("Noti_ReceiveMaterial"), amount, FirstLootTag(tags));
}

}  // namespace Framework
