// The fake fighter's loadout (declared in game/features/profile/FakePlayerGenerator.h): it reads the
// hub's player data, item factory and masteries, which only the hub's floor sees.

#include "game/features/profile/FakePlayerGenerator.h"

#include <algorithm>
#include <stdexcept>

#include "framework/util/EnumNames.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/hub/GameSceneManager.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Arena {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& FakePlayerGenerator::RandomNameList() {
    static const std::vector<std::string> names{
        "Jagged Gluten", "Baroque Gazebo", "Inexplicable Notary", "Natural Utensil", "Verdant Cymbal", "Jaunty Ibex",
        "Skin Egg", "diaphanousaxolotl", "Leisurely Insult", "Stellar Crescendo", "Tyrannical Willow",
        "Lovelorn Dovetail", "Vorpal Vulture", "Livid Navy", "Diaphanous Ion", "Null Sodium", "Sportive Gazebo",
        "Fluent Fountain", "Electrum Shard", "Vibrant Pivot", "Vorpal Adversary", "Grotesque Cosmonaut",
        "Quiescent Ninja", "Actinic Hovercraft", "Lovelorn Lotus", "Tangible Eft", "Pathetic Chamber",
        "Furious Angle", "Unproven Utensil", "Vernal Vestment", "Curly Mirror", "Northern Espresso",
        "Violent Bellwether", "Eldritch Bishop", "Infrared Capital", "Scornful Bullfrog", "Naked Museum",
        "Pathetic Fractal", "Facile Zenith", "Scabrous Puffin", "Metallic Bullfrog", "Ethereal Abalone",
        "Stellar Tourniquet", "Pathetic Vivarium", "Fallback Rope", "Highland Vessel", "Tingling Gelatin",
        "Acid Ansible", "Infernal Trivet", "Mature Viper", "undefinedwitchcraft", "Furious Hoarfrost",
        "Evasion Brittle", "Abyssal Web", "Imperial Quarry", "Middling Pardon", "Permanent Octopus",
        "Millennial Paramour", "barrel of parrots", "undefinedaviation ", "Fractal Rope", "Earthen Chord",
        "Urbane Biplane", "Vapid Palindrome", "MaterialisticImpala", "theafraidsuspension", "Cinnamon Ululation",
        "Vacant Balcony", "Condensed Dahlia", "OpenVoltage", "Dormant Houppelande", "Lavish Milkmaid",
        "Ruthless Bullfrog", "Penetrating Furlong", "Scornful Bagpipe", "Deviant Houppelande", "Sanguine Pardon",
        "TriflingDoorstep", "Reflection Light", "Wanton Deterrent", "Outré Broadside", "Glass Viper",
        "Eclectic Cornfield", "Luminous Bellwether", "Oval Bellwether", "Actinic Tunnel", "Trite Lore",
        "Endless Zebra", "Benign Mink", "Turquoise Fugue", "Rampant Mistpouffer", "Fringed Demesne", "Urbane Furlong",
        "Salacious Skull", "Raw Utensil", "Bejewelled Ion", "Lavish Fountain", "Valley Quiver", "Pathetic Watershed",
        "Natural Pulchritude", "Naked Lemonade", "Refulgent Anguish", "Imperial Goldfish", "Haggard Baseball",
        "Muted Anguish", "bargaindahlia", "Electrum Chamber", "Ecstatic Portkey", "Morbid Borscht",
        "Sentimental Firefly", "Weird Scourge", "Vorpal Cordwainer", "Rueful Narwhal", "Prurient Anguish",
        "Nimble Motorcycle", "Fertile Hovercraft", "Nocturnal Wagon", "Vapid Ansible", "Sapphire Cello",
        "Salacious Hillside", "Piquant Daisy", "Tyrannical Grinch", "Venomous Tunnel", "Condemned Bangle",
        "Practical Circle", "Resentful Crescendo", "Vorpal Foliage", "Grotesque Warthog", "pinguidwarthog",
        "pastelpulchritude", "Unseen Gadabout", "Wanton Melody", "Celestial Cymbal", "Argent Silhouette",
        "Mere Magnitude", "Dorsal Compass", "Haggard Element", "Luminous Cupcake", "Curly Cosmonaut",
        "imperfect breaker", "lushcaptaincy", "Nocturnal Ornament", "Tentative Chamber", "Facile Mold", "hastyvanity",
        "undefineddetention", "Alcoholic Credenza", "flamingnarcissus", "PatientlyGiddy", "ambercircle",
        "Quisquilian Bank", "Dusty Demesne", "Asymmetrical Dahlia", "white normalcy", "Vernal Ansible",
        "Fringed Espresso", "Eclectic Oyster", "Jagged Catharsis", "Mere Windmill", "Tentative Lotus",
        "Muted Dumpster", "Millennial Kayak", "Crapulent Regiment", "Space Lemonade", "Venomous Melisma",
        "Scenic Oblivion", "Infrared Eft", "Faux Fraction", "Sanguine Kewpie", "Eldritch Jellyfish",
        "Hasty Dollhouse", "Gothic Sequence", "Venomous Elk", "Orbital Portkey", "Avid Zebra", "Vernal Bishop",
        "Reclusive Ink", "Facile Landsman", "Elfin Crescendo", "Magnificent Balcony", "Diamond Journey",
        "Condensed Henge", "Tranquil Laurel", "mereoctopus", "Illusory Ether", "Grotesque Uncle", "Exterior Taser",
    };
    return names;
}

namespace FakeFighterDraws {

// The upgrade value of a skill at a drawn level: 1 plus a draw over [1, cap). When the cap is 0
// (the level is a multiple of the period) the draw over [1, 0) gives 1.
float DrawnUpgradeValue(const Progression::WeaponSkillRuntime& skill, int cap) {
    // At player level 37 a period of 10 gives a cap of 7: r is 1 to 6 and the value is read at
    // level 2 to 7. A cap of 0 reads it at level 2.
    const int r = Host::Random::Range(1, cap);
    return skill.GetUpgradeValue(r + 1);
}

}  // namespace FakeFighterDraws

// Mixes the player's own strength with a drawn look and drawn skills. A missing hub or unbuilt
// parts throw invalid_argument, a player without a weapon or a weapon type without a mastery
// throws runtime_error, and too few active skills throw out_of_range. A missing item row is just
// logged, so the fighter may come back without that piece. The player's data is read and not
// changed here, but its stat object ends up shared with the result.
PlayerGameplayData FakePlayerGenerator::CreateFakeArenaDataFromPlayer(
    const HubRef& hubRef, const PlayerGameplayData& originPlayer) {
    using Data::EnumCollection;
    using Data::ItemType;
    // The cast gives null both for an empty reference and for a hub of another type, so one test
    // covers both.
    auto* gameSceneManager = dynamic_cast<GameSceneManager*>(hubRef.get());
    if (!gameSceneManager) throw std::invalid_argument("FakePlayerGenerator: no scene manager");
    GameSceneManager& hub = *gameSceneManager;
    if (!hub.PlayerData || !hub.ItemFactory || !hub.ChargeMasteryDatabase || !hub.WeaponMasteryDatabase)
        throw std::invalid_argument("FakePlayerGenerator: the scene manager is not built");
    PlayerGameplayData fake;

    // The floor of 1 keeps the bounds of the clamp below in order; std::clamp is undefined when
    // its upper bound is under its lower one.
    const int maxLevel = std::max(1, hub.PlayerData->CharacterExpHandler().MaxLevel());
    // The draw leaves out its upper end, hence the + 1 that makes the spread even on both sides.
    // For a player at level 1, any negative draw is raised back to 1.
    fake.PlayerLevel = std::clamp(originPlayer.PlayerLevel + Host::Random::Range(-kLevelSpread, kLevelSpread + 1), 1, maxLevel);
    const auto& names = RandomNameList();
    // With the upper end left out, the size itself is never drawn and the index stays in range.
    fake.PlayerName = names[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(names.size())))];
    // Gives Avatar0, Avatar1 or Avatar2.
    fake.Avatar = "Avatar" + std::to_string(Host::Random::Range(0, 3));
    // The same stat object: the fighter is exactly as strong as the player, now and later.
    fake.Stats = originPlayer.Stats;

    const auto& weaponTypes = EnumCollection::WeaponTypes();
    // Drawn without regard to the weapon the player wears. This one type later decides the weapon
    // item, the mastery and the skill names, so all three must keep using it.
    const ItemType weaponType = weaponTypes[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(weaponTypes.size())))];

    const auto& equipments = originPlayer.Equipments();
    // Takes the first weapon in the list and steps over empty entries.
    const auto originWeapon = std::find_if(equipments.begin(), equipments.end(),
                                           [](const Items::ItemPtr& item) { return item && item->IsWeaponItem(); });
    if (originWeapon == equipments.end()) throw std::runtime_error("FakePlayerGenerator: the player wears no weapon");
    const Items::EquipableItem& origin = **originWeapon;
    // Rarity and level follow the player's weapon while the type is the drawn one. The level is
    // held between 1 and the recommended maximum.
    Items::ItemPtr weapon = hub.ItemFactory->CreateEquipment(weaponType, origin.Rarity,
                                                             std::clamp(origin.ItemLevel(), 1, Data::Constant::RecommendMaxItemLevel));
    // A type or level the item tables have no row for leaves that piece of the look out.
    if (weapon) {
        // Raises the new weapon one step at a time up to the player's enhance level. If the
        // player's is 5 and EnhanceItem first refuses at 3, the weapon stays at 3.
        while (weapon->EnhanceLevel() < origin.EnhanceLevel() && hub.ItemFactory->EnhanceItem(*weapon)) {
        }
        hub.ItemFactory->RerollAffixesKeepAll(*weapon);
        hub.ItemFactory->RerollAffixValuesForBetter(*weapon);
        // The move gives the weapon away, so every change to it has to come before this line.
        fake.AddEquipmentSkinData(std::move(weapon));
    } else {
        Host::Log::Error("FakePlayerGenerator: no item row for a " + Tallowpine::Util::EnumToString(weaponType));
    }
    // Armor does not copy the player's pieces: one of each type is made at Normal rarity and the
    // fighter's own level, so PlayerLevel must be set by now.
    for (ItemType armor : EnumCollection::ArmorTypes()) {
        if (auto item = hub.ItemFactory->CreateEquipment(armor, Data::ItemRarity::Normal, fake.PlayerLevel))
            fake.AddEquipmentSkinData(std::move(item));
        else
            Host::Log::Error("FakePlayerGenerator: no item row for " + Tallowpine::Util::EnumToString(armor));
    }

    // Charge skills are taken from the hub's masteries and not from originPlayer. A mastery with
    // no selected skill adds nothing.
    for (const auto& charge : hub.ChargeMasteryDatabase->ChargeMasteries)
        if (charge->SelectedSkill) PlayerGameplayData::ApplyChargeSkill(fake, *charge->SelectedSkill);

    // Draws again on a repeat until there are three different indices: draws 2, 2, 0, 1 give 2, 0,
    // 1. The order is kept and decides the slots. kSlotSkillPool must be at least 3, or the loop
    // never ends.
    std::vector<int> picks;
    while (picks.size() < 3) {
        const int pick = Host::Random::Range(0, kSlotSkillPool);
        if (std::find(picks.begin(), picks.end(), pick) == picks.end()) picks.push_back(pick);
    }

    const Progression::WeaponMasteryRuntime* mastery = nullptr;
    // The first mastery of the drawn weapon type wins. The raw pointer stays owned by the
    // database, which must not drop it during this call.
    for (const auto& m : hub.WeaponMasteryDatabase->Masteries)
        if (m && m->MasteryType == weaponType) {
            mastery = m.get();
            break;
        }
    if (!mastery) throw std::runtime_error("FakePlayerGenerator: no mastery for " + Tallowpine::Util::EnumToString(weaponType));
    PlayerGameplayData::ApplyMasteryData(fake, *mastery);

    // A copy of the list, so the sort below leaves the mastery's own order alone. With no active
    // set it stays empty and the size check throws.
    std::vector<Progression::WeaponSkillPtr> actives;
    if (const auto* set = mastery->GetSkillSet(MasterySkillSet::Active)) actives = *set;
    // Ordering by Id gives each index a fixed meaning, which both the picks and kUltimateIndex
    // rely on.
    std::stable_sort(actives.begin(), actives.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    // Guards the read at kUltimateIndex. It covers the picks as well, as long as kSlotSkillPool is
    // no larger than kUltimateIndex + 1.
    if (actives.size() <= static_cast<std::size_t>(kUltimateIndex))
        throw std::out_of_range("FakePlayerGenerator: the mastery has " + std::to_string(actives.size()) + " active skills, not six");
    // Has to stay ahead of the Add calls below, or the drawn skills would be cleared with the
    // rest.
    fake.ClearSkills();

    const std::string weaponName = Tallowpine::Util::EnumToString(weaponType);
    for (std::size_t n = 0; n < picks.size(); ++n) {
        // Slots are filled from value 1 upward: the first pick goes to 1, the third to 3.
        const auto slot = static_cast<Data::SkillSlotType>(n + 1);
        const auto& skill = *actives[static_cast<std::size_t>(picks[n])];
        const float value = FakeFighterDraws::DrawnUpgradeValue(skill, fake.PlayerLevel % 10);
        // The name joins slot and weapon type, while the slot entry below refers to the skill by
        // Id. Both entries must come from the same skill, or the slot would point at one the
        // fighter was not given.
        fake.AddActiveSkillData({Tallowpine::Util::EnumToString(slot) + weaponName, skill.Id, skill.PrefabPath, value,
                                 skill.BaseCooldown, skill.Icon});
        fake.AddSkillSlotData({slot, skill.Id});
    }
    const auto& ultimate = *actives[kUltimateIndex];
    // The comparison is strict: with a required level of 30, a fighter at 31 gets the ultimate and
    // one at 30 does not. Unlike the picks, it gets no slot entry here.
    if (ultimate.RequiredMasteryLevel < fake.PlayerLevel) {
        const float value = FakeFighterDraws::DrawnUpgradeValue(ultimate, fake.PlayerLevel % 10);
        fake.AddActiveSkillData({"Ultimate" + weaponName, ultimate.Id, ultimate.PrefabPath, value, ultimate.BaseCooldown, ultimate.Icon});
    }
    // Every passive of the set is added, with no pick and no level requirement. The period here is
    // 4: level 39 gives a cap of 3, so each value is read at level 2 or 3, drawn separately for
    // each skill.
    if (const auto* passives = mastery->GetSkillSet(MasterySkillSet::Passive))
        for (const auto& skill : *passives)
            fake.AddPassiveSkillData({skill->LocalizedName(), skill->PrefabPath, FakeFighterDraws::DrawnUpgradeValue(*skill, fake.PlayerLevel % 4)});
    return fake;
}

}  // namespace Framework::Arena
