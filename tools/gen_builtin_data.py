#!/usr/bin/env python3
"""Writes the game's built-in sheet assets (data/sheets/*.json) from the tables below.

Deterministic: no randomness, no clock; the same script always writes the same bytes, so a
designer edits the numbers here, runs `tools/gen_builtin_data.py`, and commits both.

Every sheet asset is one JSON object: tab name -> array of row objects, every cell a string and
the first member of each row its id column. sheets.json says which row class each tab becomes.
"""

import json
import math
import os
import sys
from collections import OrderedDict

sys.dont_write_bytecode = True  # leave no cache in tools/
from templates_perks import passive_path  # noqa: E402
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "sheets")
PRESETS_OUT = os.path.join(ROOT, "data", "resources", "ScriptableObjects")


def cell(v):
    """A value as the text a spreadsheet export gives for it."""
    if isinstance(v, bool):
        return "TRUE" if v else "FALSE"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        if v == int(v) and abs(v) < 1e15:
            return str(int(v))
        return ("%.4f" % v).rstrip("0").rstrip(".")
    if isinstance(v, (list, tuple)):
        return ",".join(cell(x) for x in v)
    return str(v)


def row(*pairs):
    """A row from (column, value) pairs, in column order; None values are left out."""
    r = OrderedDict()
    for k, v in pairs:
        if v is None:
            continue
        r[k] = cell(v)
    return r


def vec(a, b):
    return "(%s;%s)" % (cell(a), cell(b))


def loots(*items):
    """A loot-array cell: every loot wrapped in parentheses, separated by ','."""
    return ",".join("(%s)" % x for x in items)


class Sheet:
    def __init__(self, name):
        self.name = name
        self.tabs = OrderedDict()
        self.desc = []  # (tab, class)

    def tab(self, name, cls, rows):
        assert name not in self.tabs, name
        self.tabs[name] = rows
        self.desc.append((name, cls))


LOC = OrderedDict()  # Localize: key -> English text


def loc(key, text):
    if key in LOC and LOC[key] != text:
        raise SystemExit("localization key %s given two texts" % key)
    LOC[key] = text
    return key


# ---------------------------------------------------------------------------------------------
# Shared vocabulary
# ---------------------------------------------------------------------------------------------
DIFFICULTIES = ["Normal", "Hard", "Expert", "Master"]
RARITIES = ["Normal", "Magic", "Rare", "Legendary", "Ancient"]
ARMOR = ["Helm", "Chest", "Gloves", "Boots"]
ACCESSORY = ["Ring", "Amulet"]
WEAPONS = ["GreatSword", "Bow", "Hammer", "Orb", "Fighter"]
WEAPON_HERO = {"GreatSword": "Warrior", "Bow": "Warrior", "Hammer": "Warrior", "Orb": "Witch",
               "Fighter": "Fighter"}
SLOT_OF = {"Helm": "Helm", "Chest": "Chest", "Gloves": "Gloves", "Boots": "Boots", "Ring": "Ring",
           "Amulet": "Amulet"}
for w in WEAPONS:
    SLOT_OF[w] = "Weapon"
MAP_ID = 0
STAGES_PER_MAP = 12
TIERS = 10
MAX_ITEM_LEVEL = 100

core = Sheet("Core")
monster_sheet = Sheet("Monster")
adventure = Sheet("Adventure")
raid = Sheet("Raid")
tower = Sheet("Tower")
xmas = Sheet("Xmas")


def general(rows):
    return [row(("ConfigName", k), ("ConfigValue", v)) for k, v in rows]


# ---------------------------------------------------------------------------------------------
# Tuning constants: every key Config reads, plus the game-mode unlock stages.
# ---------------------------------------------------------------------------------------------
core.tab("GeneralConfig", "Framework.GeneralConfig", general([
    ("ArenaAdsReward", 10), ("MaxArenaAds", 5),
    ("StaringBagCapacity", 40), ("ExpandBagValue", 10), ("MaximumBagCapacity", 200),
    ("ExpandBagGemCost", 50),
    ("GoldRewardGainPerLevel", 2.5), ("GemRewardGainPerLevel", 0.1),
    ("StaminaRewardGainPerLevel", 0.2),
    ("MaxMasteryBuyPoints", 20), ("MasteryPointPrice", 100),
    # Stage counts after which a feature opens (the n-th adventure stage won).
    ("TowerOfLustUnlockStage", 12), ("ArenaUnlockStage", 18), ("WorkshopUnlockStage", 6),
    ("PetUnlockStage", 9), ("BlackMarketUnlockStage", 15), ("HeroesUnlockStage", 4),
    ("SecretShopUnlockStage", 8), ("RaidModeUnlockStage", 10), ("FighterUnlockStage", 24),
]))
raid.tab("GeneralConfig", "Framework.GeneralConfig", general([
    ("RaidWinTimeCondition", 90), ("MaxRaidMonster", 12), ("MinimumSpawnTimeInterval", 1.5),
]))
xmas.tab("GeneralConfig", "Framework.GeneralConfig", general([
    ("MissLoginGemPrice", 50),
    ("NormalMapWinSock", "1-2"), ("HardMapWinSock", "1-3"), ("ExpertMapWinSock", "2-4"),
    ("MasterMapWinSock", "3-5"),
    ("ChargeEvent_NormalMonster", 1), ("ChargeEvent_EliteMonster", 5),
    ("ChargeEvent_BossMonster", 20), ("ChargeEvent_WinRaid", 30), ("ChargeEvent_WinArena", 25),
]))
for key, text in [("TowerConditionButton", "Win stage 12 of the Forest to open the Tower"),
                  ("ArenaConditionButton", "Win stage 6 of the Forest on Hard to open the Arena"),
                  ("WorkshopConditionButton", "Win stage 6 of the Forest to open the Workshop"),
                  ("WitchCharacterConditionButton", "Win stage 4 of the Forest to meet the Witch"),
                  ("RaidConditionButton", "Win stage 10 of the Forest to open the Gold Dungeon"),
                  ("FighterCharacterConditionButton",
                   "Win stage 12 of the Forest on Hard to meet the Fighter"),
                  ("RaidModeDesc", "Survive the dungeon: at most {0} monsters alive, hold out {1} seconds"),
                  ("Warrior", "Warrior"), ("Witch", "Witch"), ("Fighter", "Fighter"),
                  ("WarriorBio", "A sellsword who swings great blades, bows and hammers."),
                  ("WitchBio", "A hedge witch whose orb hurls storms of magic."),
                  ("FighterBio", "A brawler who fights with gauntlets and fists."),
                  ("OK", "OK"), ("Cancel", "Cancel"), ("Close", "Close"),
                  ("TapToPlay", "Tap to play"), ("CloseGame", "Quit the game?")]:
    loc(key, text)

# ---------------------------------------------------------------------------------------------
# Items: tiers, rarities, bases, sets, sockets, affixes
# ---------------------------------------------------------------------------------------------
tiers = []
for t in range(1, TIERS + 1):
    lo, hi = (t - 1) * 10 + 1, t * 10
    req = max(1, lo - 1)
    tiers.append(row(("Id", t), ("Weapon", req), ("Helm", req), ("Chest", req), ("Gloves", req),
                     ("Boots", req), ("Ring", req + 2 if t > 1 else 1),
                     ("Amulet", req + 2 if t > 1 else 1), ("Costume", req),
                     ("LevelMin", lo), ("LevelMax", hi), ("EnhanceMul", 0.04 + 0.005 * t)))
core.tab("TierData", "Framework.TierData", tiers)

# Legendary items enhance past 20 on the blacksmith's gamble: every level up to 19 is sure, and a
# failure from 20 on costs one level (never below 20).
LEGENDARY_MAX_ENHANCE = 30
rarity_rows = [
    # id, base, primary, secondary, stat mul, price mul, max enhance, bonus %, enh price, req, tier
    ("Normal", (0, 0), (0, 0), (0, 0), (1.0, 1.0), 0, 5, 0.05, 1.0, 1, 1),
    ("Magic", (0, 1), (1, 2), (0, 1), (1.0, 1.1), 1, 10, 0.06, 1.2, 1, 1),
    ("Rare", (1, 1), (2, 3), (1, 2), (1.1, 1.2), 2, 15, 0.07, 1.5, 5, 2),
    ("Legendary", (1, 2), (3, 4), (2, 3), (1.2, 1.35), 4, LEGENDARY_MAX_ENHANCE, 0.08, 2.0, 10, 3),
    ("Ancient", (2, 2), (4, 4), (3, 3), (1.35, 1.5), 6, 25, 0.1, 3.0, 20, 4),
]
core.tab("RarityData", "Framework.RarityData", [
    row(("Id", r[0]), ("SpawnTier", r[10]), ("BaseAffixNumber", vec(*r[1])),
        ("PrimaryAffixNumber", vec(*r[2])), ("SecondaryAffixNumber", vec(*r[3])),
        ("BaseStatMul", vec(*r[4])), ("PriceMul", r[5]), ("MaxEnhanceLevel", r[6]),
        ("EnhanceBonusPercentage", r[7]), ("EnhancePriceMul", r[8]), ("LevelRequirement", r[9]),
        ("Tier", r[10])) for r in rarity_rows])
for r in RARITIES:
    loc("IR_" + r, r)

BASE_STAT = {  # item type -> (stat, mod type, level-1 roll, price mul, tag)
    "GreatSword": ("Damage", "Flat", (8, 12), 2.0, "Weapon"),
    "Bow": ("Damage", "Flat", (6, 10), 2.0, "Weapon"),
    "Hammer": ("Damage", "Flat", (10, 14), 2.2, "Weapon"),
    "Orb": ("Damage", "Flat", (7, 11), 2.0, "Weapon"),
    "Fighter": ("Damage", "Flat", (7, 10), 2.0, "Weapon"),
    "Helm": ("Armor", "Flat", (2, 4), 1.0, "Armor"),
    "Chest": ("Armor", "Flat", (4, 6), 1.2, "Armor"),
    "Gloves": ("Armor", "Flat", (1, 3), 1.0, "Armor"),
    "Boots": ("Armor", "Flat", (1, 3), 1.0, "Armor"),
    "Ring": ("Hp", "Flat", (10, 20), 1.5, "Accessory"),
    "Amulet": ("CritChance", "PercentAdd", (0.01, 0.03), 1.5, "Accessory"),
}
TYPE_TEXT = {"GreatSword": "Great Sword", "Bow": "Bow", "Hammer": "Hammer", "Orb": "Orb",
             "Fighter": "Fighter", "Helm": "Helm", "Chest": "Chest", "Gloves": "Gloves",
             "Boots": "Boots", "Ring": "Ring", "Amulet": "Amulet"}
BANDS = [(1, 35, "Worn"), (30, 70, "Tempered"), (65, MAX_ITEM_LEVEL, "Exalted")]
bases = []
for itype, (stat, mod, roll, pmul, tag) in BASE_STAT.items():
    loc(itype, TYPE_TEXT[itype])
    for i, (lo, hi, word) in enumerate(BANDS):
        name_key = loc("Base_%s_%d" % (itype, i + 1), "%s %s" % (word, TYPE_TEXT[itype]))
        bases.append(row(
            ("Id", "%s_%d" % (itype, i + 1)), ("ItemType", itype), ("Slot", SLOT_OF[itype]),
            ("BaseStatName", stat), ("ModType", mod), ("ItemLevel", vec(lo, hi)),
            ("BaseStat", vec(*roll)),
            # The base grows with the item's data tier; accessories grow slower.
            ("Formula", "baseVal*(1+(tier-1)*0.6)" if tag != "Accessory"
             else "baseVal*(1+(tier-1)*0.3)"),
            ("BaseName", name_key), ("TypeName", itype), ("PriceMul", pmul),
            ("Multiply", vec(0.95, 1.1)), ("RequireCharacterLevel", max(1, lo - 1)),
            ("MinEnhanceBase", 1 if stat != "CritChance" else 0.002),
            # The type's own name too: chest and shop item loots ask for bases by it.
            ("Tags", ["All", tag, itype])))
# Costume bases: one per item type, rarity and tier, chosen by the costume factory by tags. Their
# level band (0, 0) holds no item level, so a base drawn by type and level (a starting weapon, a shop
# preview, a custom item) is never a costume piece.
COSTUME_TYPES = ARMOR + WEAPONS
for itype in COSTUME_TYPES:
    stat, mod, roll, pmul, tag = BASE_STAT[itype]
    for rarity in ("Rare", "Legendary"):
        for tier in (1, 2, 3):
            mul = (1.0 if rarity == "Rare" else 1.3) * (1 + 0.5 * (tier - 1))
            bases.append(row(
                ("Id", "Costume_%s_%s_T%d" % (itype, rarity, tier)), ("ItemType", itype),
                ("Slot", "Costume" + SLOT_OF[itype]), ("BaseStatName", stat), ("ModType", mod),
                ("ItemLevel", vec(0, 0)),
                ("BaseStat", vec(round(roll[0] * mul, 2), round(roll[1] * mul, 2))),
                ("BaseName", itype), ("TypeName", itype), ("PriceMul", pmul + 1),
                ("Multiply", vec(1, 1)), ("RequireCharacterLevel", 1), ("MinEnhanceBase", 1),
                ("Tags", ["Costume", rarity, "Tier%d" % tier])))
bases.append(row(("Id", "Pet"), ("ItemType", "Pet"), ("Slot", "Pet"), ("BaseStatName", "Damage"),
                 ("ModType", "Flat"), ("ItemLevel", vec(1, 1)), ("BaseStat", vec(1, 1)),
                 ("BaseName", loc("Base_Pet", "Companion")), ("TypeName", loc("Pet", "Pet")),
                 ("PriceMul", 0), ("Multiply", vec(1, 1)), ("RequireCharacterLevel", 1),
                 ("MinEnhanceBase", 0), ("Tags", ["Pet"])))
core.tab("BaseEquipmentData", "Framework.BaseEquipmentData", bases)

SETS = [  # id, spawnable, tags, spawn tier, name
    ("Set0", False, ["Default"], 1, "Wanderer's"),
    ("Set1", True, ["Forest", "Starter"], 1, "Greenwood"),
    ("Set2", True, ["Forest"], 1, "Thornbark"),
    ("Set3", True, ["Factory"], 3, "Cogwork"),
    ("Set4", True, ["Factory", "Dock"], 4, "Ironclad"),
    ("Set5", True, ["Starter"], 1, "Recruit's"),
    ("Set6", False, ["Costume"], 1, "Lion"),
    ("Set7", True, ["Dock"], 6, "Tidecaller"),
    ("Set8", True, ["Dock"], 7, "Abyssal"),
    ("Set9", False, ["Costume"], 1, "Frozen"),
    ("Set10", False, ["Costume"], 1, "Spirit"),
    ("Set11", False, ["Costume"], 1, "Moonlit"),
]
core.tab("EquipmentSetData", "Framework.EquipmentSetData", [
    row(("Id", s[0]), ("Spawnable", s[1]), ("GraphicSetId", s[0]), ("Tags", s[2]),
        ("SpawnTier", s[3]), ("PrefixName", loc(s[0] + "_Name", s[4])),
        ("SuffixName", loc(s[0] + "_Suffix", "of the " + s[4].rstrip("'s") + " Set")),
        ("FullName", s[0] + "_Name")) for s in SETS])

core.tab("SetDistributionData", "Framework.SetDistributionData", [
    row(("Id", "Dist_Forest"), ("StartItemLevel", 1), ("EndItemLevel", 30),
        ("SetTags", ["Forest", "Starter"])),
    row(("Id", "Dist_Factory"), ("StartItemLevel", 21), ("EndItemLevel", 60),
        ("SetTags", ["Factory"])),
    row(("Id", "Dist_Dock"), ("StartItemLevel", 51), ("EndItemLevel", MAX_ITEM_LEVEL),
        ("SetTags", ["Dock"])),
])

set_bonus = []
for sid, stat, mod, two, four in [("Set1", "Hp", "PercentAdd", 0.05, 0.12),
                                  ("Set2", "Damage", "PercentAdd", 0.04, 0.1),
                                  ("Set3", "Armor", "PercentAdd", 0.06, 0.15),
                                  ("Set4", "CritChance", "PercentAdd", 0.03, 0.08),
                                  ("Set5", "Hp", "Flat", 20, 60),
                                  ("Set7", "AttackSpeed", "PercentAdd", 0.04, 0.1),
                                  ("Set8", "CritDamageMul", "Flat", 0.1, 0.3)]:
    for pieces, value in ((2, two), (4, four)):
        set_bonus.append(row(("Id", "%s_Bonus%d" % (sid, pieces)), ("Spawnable", True),
                             ("SetId", sid), ("PieceNumber", pieces),
                             ("Params", ["Stat", stat, mod, value, value])))
core.tab("SetBonusData", "Framework.SetBonusData", set_bonus)

SOCKETS = {"Weapon": [40, 35, 20, 5], "Helm": [50, 35, 15, 0], "Chest": [45, 35, 15, 5],
           "Gloves": [60, 30, 10, 0], "Boots": [60, 30, 10, 0], "Ring": [70, 30, 0, 0],
           "Amulet": [70, 30, 0, 0]}
core.tab("SocketData", "Framework.SocketData", [
    row(("Id", "Socket_" + slot), ("Slot", slot), ("SocketNumbers", [0, 1, 2, 3]),
        ("Weights", w)) for slot, w in SOCKETS.items()])

STAT_TEXT = {"Hp": "Health", "HpRegen": "Health per second", "HpGainOnHit": "Health per hit",
             "Damage": "Damage", "CritChance": "Critical chance", "CritDamageMul": "Critical damage",
             "AttackSpeed": "Attack speed", "Evasion": "Evasion", "BlockChance": "Block chance",
             "Armor": "Armor", "DmgReduction": "Damage reduction", "MoveSpeed": "Movement speed",
             "CharacterExpGain": "Character experience", "MasteryExpGain": "Mastery experience",
             "ItemQuantityMul": "Item quantity", "ItemRarityMul": "Item rarity",
             "GoldFindMul": "Gold find", "DmgAgainstBossMul": "Damage against bosses",
             "DmgAgainstEliteMul": "Damage against elites", "CdMod": "Cooldown reduction",
             "LifeSteal": "Life steal", "PetExpGain": "Pet experience",
             "ChargeGainOnHit": "Charge per hit", "ChargeGainOnKill": "Charge per kill",
             "StaminaCap": "Stamina capacity", "InventoryCap": "Inventory slots",
             "StorageCap": "Storage slots", "EnhanceCostReduction": "Enhance cost reduction",
             "BleedingChance": "Bleeding chance", "StunChance": "Stun chance"}


def stat_affix_key(stat, mod):
    text = STAT_TEXT[stat]
    return loc("Affix_%s_%s" % (stat, mod), ("+{0}%% %s" if mod != "Flat" else "+{0} %s") % text)


def affix(tab_rows, aid, stat, mod, lo, hi, start, end, rarities, tags, formula=None,
          spawnable=True):
    stat_affix_key(stat, mod)
    tab_rows.append(row(("Id", aid), ("Spawnable", spawnable), ("StartItemLvl", start),
                        ("EndItemLvl", end), ("Rarities", rarities), ("ItemTags", tags),
                        ("Params", ["Stat", stat, mod, lo, hi]),
                        ("ValueFormat", "+{0}" if mod == "Flat" else "+{0}%"),
                        ("Formula", formula)))


ABOVE_NORMAL = ["Magic", "Rare", "Legendary", "Ancient"]
GROWS = "baseVal*(1+(tier-1)*0.5)"
base_affixes, primary, secondary, special = [], [], [], []
affix(base_affixes, "BA_Damage", "Damage", "PercentAdd", 0.02, 0.05, 1, 0, ABOVE_NORMAL, ["Weapon"])
affix(base_affixes, "BA_Armor", "Armor", "PercentAdd", 0.02, 0.05, 1, 0, ABOVE_NORMAL, ["Armor"])
affix(base_affixes, "BA_Hp", "Hp", "PercentAdd", 0.02, 0.04, 1, 0, ABOVE_NORMAL, ["Accessory"])
for aid, stat, mod, lo, hi, tags, formula in [
        ("PA_Hp", "Hp", "Flat", 8, 15, ["Armor", "Accessory"], GROWS),
        ("PA_HpPct", "Hp", "PercentAdd", 0.03, 0.08, ["Armor"], None),
        ("PA_Damage", "Damage", "Flat", 2, 5, ["Weapon", "Accessory"], GROWS),
        ("PA_DamagePct", "Damage", "PercentAdd", 0.03, 0.1, ["Weapon"], None),
        ("PA_Armor", "Armor", "Flat", 1, 3, ["Armor"], GROWS),
        ("PA_CritChance", "CritChance", "PercentAdd", 0.01, 0.04, ["Weapon", "Accessory"], None),
        ("PA_CritDamage", "CritDamageMul", "Flat", 0.05, 0.15, ["Weapon", "Accessory"], None),
        ("PA_AttackSpeed", "AttackSpeed", "PercentAdd", 0.02, 0.06, ["Weapon", "Gloves"], None),
        ("PA_HpRegen", "HpRegen", "Flat", 1, 3, ["Armor"], GROWS),
        ("PA_Evasion", "Evasion", "PercentAdd", 0.01, 0.03, ["Boots", "Accessory"], None),
        ("PA_BlockChance", "BlockChance", "Flat", 0.01, 0.04, ["Chest", "Helm"], None),
        ("PA_LifeSteal", "LifeSteal", "PercentAdd", 0.01, 0.03, ["Weapon"], None)]:
    affix(primary, aid, stat, mod, lo, hi, 1, 0, ABOVE_NORMAL, tags, formula)
for aid, stat, mod, lo, hi, tags, start in [
        ("SA_CharExp", "CharacterExpGain", "PercentAdd", 0.02, 0.06, ["Helm", "Amulet"], 1),
        ("SA_MasteryExp", "MasteryExpGain", "PercentAdd", 0.02, 0.06, ["Weapon", "Ring"], 1),
        ("SA_GoldFind", "GoldFindMul", "PercentAdd", 0.03, 0.1, ["Accessory", "Gloves"], 1),
        ("SA_ItemQuantity", "ItemQuantityMul", "PercentAdd", 0.02, 0.05, ["Accessory"], 10),
        ("SA_ItemRarity", "ItemRarityMul", "PercentAdd", 0.02, 0.05, ["Accessory"], 10),
        ("SA_MoveSpeed", "MoveSpeed", "PercentAdd", 0.02, 0.05, ["Boots"], 1),
        ("SA_BossDamage", "DmgAgainstBossMul", "PercentAdd", 0.03, 0.08, ["Weapon"], 20),
        ("SA_EliteDamage", "DmgAgainstEliteMul", "PercentAdd", 0.03, 0.08, ["Weapon"], 20),
        ("SA_Cooldown", "CdMod", "PercentAdd", 0.02, 0.05, ["Helm", "Amulet"], 30)]:
    affix(secondary, aid, stat, mod, lo, hi, start, 0, ["Rare", "Legendary", "Ancient"], tags)
for aid, stat, mod, lo, hi, tags in [
        ("LA_Bloodlust", "LifeSteal", "PercentAdd", 0.04, 0.06, ["Weapon"]),
        ("LA_Giant", "Hp", "PercentAdd", 0.15, 0.25, ["Armor"]),
        ("LA_Executioner", "DmgAgainstBossMul", "PercentAdd", 0.15, 0.25, ["Weapon"]),
        ("LA_Precision", "CritDamageMul", "Flat", 0.3, 0.5, ["Accessory"])]:
    affix(special, aid, stat, mod, lo, hi, 1, 0, ["Legendary", "Ancient"], tags)
loc("Affix_ReduceLevelRequire", "-{0} level requirement")
special.append(row(("Id", "ReduceLevelRequirement"), ("Spawnable", False), ("StartItemLvl", 1),
                   ("EndItemLvl", 0), ("Rarities", ["Legendary", "Ancient"]),
                   ("ItemTags", ["Weapon", "Armor", "Accessory"]),
                   ("Params", ["ReduceLevelRequire", 3, 8]), ("ValueFormat", "-{0}")))
loc("Affix_Socket", "+{0} socket")
loc("EmptySocket", "Empty socket")  # an item's socket with no rune in it
special.append(row(("Id", "ExtraSocket"), ("Spawnable", True), ("StartItemLvl", 20),
                   ("EndItemLvl", 0), ("Rarities", ["Ancient"]), ("ItemTags", ["Weapon"]),
                   ("Params", ["Socket", 1, 1]), ("ValueFormat", "+{0}")))
core.tab("BaseAffix", "Framework.AffixData", base_affixes)
core.tab("PrimaryAffix", "Framework.AffixData", primary)
core.tab("SecondaryAffix", "Framework.AffixData", secondary)
core.tab("SpecialAffix", "Framework.AffixData", special)
for stat in ("Damage", "Armor", "Hp"):
    loc("Base_%s_Flat" % stat, "{0} " + STAT_TEXT[stat])
loc("Base_CritChance_PercentAdd", "{0}% Critical chance")

# ---------------------------------------------------------------------------------------------
# Runes, materials, boosters
# ---------------------------------------------------------------------------------------------
RUNES = {  # type -> (weapon, armor, accessory) stat/mod and per-level value, colour
    "Power": (("Damage", "Flat", 3), ("Hp", "Flat", 12), ("Damage", "PercentAdd", 0.01), "#E0452B"),
    "Reality": (("CritChance", "PercentAdd", 0.005), ("Armor", "Flat", 2),
                ("CritDamageMul", "Flat", 0.03), "#3FA34D"),
    "Space": (("AttackSpeed", "PercentAdd", 0.01), ("Evasion", "PercentAdd", 0.005),
              ("MoveSpeed", "PercentAdd", 0.005), "#3B6FD8"),
    "Time": (("CdMod", "PercentAdd", 0.005), ("HpRegen", "Flat", 1),
             ("MasteryExpGain", "PercentAdd", 0.01), "#B07CE8"),
}
runes = []
for rtype, (wpn, arm, acc, colour) in RUNES.items():
    loc("RuneName_" + rtype, rtype + " Rune")
    loc("RuneDesc_" + rtype, "A rune of %s. Socket it into equipment." % rtype.lower())
    for s in (wpn, arm, acc):
        stat_affix_key(s[0], s[1])
    for level in range(1, 11):
        def a(s):
            v = round(s[2] * level, 4)
            return ["Stat", s[0], s[1], v, v]
        runes.append(row(("Id", "Rune_%s_%d" % (rtype, level)), ("Name", rtype + " Rune"),
                         ("Tags", ["Rune", rtype]), ("Type", rtype), ("Level", level),
                         ("Capacity", 999), ("WeaponAffix", a(wpn)), ("ArmorAffix", a(arm)),
                         ("AccessoryAffix", a(acc)), ("Color", colour),
                         ("NameKey", "RuneName_" + rtype), ("DescKey", "RuneDesc_" + rtype)))
core.tab("RuneData", "Framework.RuneData", runes)

MATERIALS = [  # type, rarity, sell price, tags, English name, description
    ("Alteration", "Common", 20, ["Orb", "Blacksmith"], "Alteration Orb", "Rerolls an item's affix values."),
    ("Divine", "Rare", 120, ["Orb", "Blacksmith"], "Divine Orb", "Rerolls the values of a legendary item."),
    ("Chaos", "Uncommon", 60, ["Orb", "Blacksmith"], "Chaos Orb", "Reforges an item's affixes."),
    ("Transmutation", "Common", 15, ["Orb", "Blacksmith"], "Transmutation Orb", "Raises a normal item to magic."),
    ("Regal", "Uncommon", 50, ["Orb", "Blacksmith"], "Regal Orb", "Raises a magic item to rare."),
    ("Blessed", "Rare", 150, ["Orb", "Blacksmith"], "Blessed Orb", "Raises a rare item to legendary."),
    ("Jeweller", "Uncommon", 40, ["Orb", "Blacksmith"], "Jeweller's Orb", "Adds a socket to an item."),
    ("Bone", "Common", 5, ["MonsterPart"], "Bone", "A monster bone used in crafting."),
    ("Heart", "Uncommon", 25, ["MonsterPart"], "Monster Heart", "A still-warm heart used in alchemy."),
    ("Ess_Chaos", "Rare", 80, ["Essence"], "Essence of Chaos", "Crafting essence of chaos."),
    ("Ess_Light", "Rare", 80, ["Essence"], "Essence of Light", "Crafting essence of light."),
    ("Ess_Dark", "Rare", 80, ["Essence"], "Essence of Darkness", "Crafting essence of darkness."),
    ("Ore_Weapon", "Common", 10, ["Ore"], "Weapon Ore", "Ore for forging weapons."),
    ("Ore_Armor", "Common", 10, ["Ore"], "Armor Ore", "Ore for forging armor."),
    ("Ore_Accessory", "Common", 10, ["Ore"], "Accessory Ore", "Ore for forging accessories."),
    ("HQ_Ore_Weapon", "Uncommon", 40, ["HQOre"], "Fine Weapon Ore", "Refined ore for weapons."),
    ("HQ_Ore_Armor", "Uncommon", 40, ["HQOre"], "Fine Armor Ore", "Refined ore for armor."),
    ("HQ_Ore_Accessory", "Uncommon", 40, ["HQOre"], "Fine Accessory Ore", "Refined ore for accessories."),
    ("DS_Rip", "ExtremelyRare", 300, ["DesignScroll"], "Torn Design Scroll", "A scrap of a legendary design."),
    ("DS_Weapon", "Rare", 100, ["DesignScroll"], "Weapon Design", "A design for crafting weapons."),
    ("DS_Helm", "Rare", 100, ["DesignScroll"], "Helm Design", "A design for crafting helms."),
    ("DS_Armor", "Rare", 100, ["DesignScroll"], "Armor Design", "A design for crafting chest armor."),
    ("DS_Gloves", "Rare", 100, ["DesignScroll"], "Gloves Design", "A design for crafting gloves."),
    ("DS_Boots", "Rare", 100, ["DesignScroll"], "Boots Design", "A design for crafting boots."),
    ("DS_Ring", "Rare", 100, ["DesignScroll"], "Ring Design", "A design for crafting rings."),
    ("DS_Amulet", "Rare", 100, ["DesignScroll"], "Amulet Design", "A design for crafting amulets."),
    ("XmasSock", "Uncommon", 0, ["Xmas"], "Christmas Sock", "Open it to find a seasonal gift."),
]
core.tab("MaterialData", "Framework.MaterialData", [
    row(("Id", "Mat_" + m[0]), ("Spawnable", True), ("MaterialType", m[0]), ("Rarity", m[1]),
        ("SellPrice", m[2]), ("Tags", m[3] + [m[0]]), ("Capacity", 9999),
        ("NameKey", loc(m[0] + "_Name", m[4])), ("DescKey", loc(m[0] + "_Desc", m[5])))
    for m in MATERIALS])
for r, text in [("Common", "Common"), ("Uncommon", "Uncommon"), ("Rare", "Rare"),
                ("ExtremelyRare", "Extremely rare")]:
    loc("MatRarity_" + r, text)

BOOSTERS = [("ExpChar", "CharacterExpGain", 0.5, "Hero experience +50%"),
            ("ExpMastery", "MasteryExpGain", 0.5, "Mastery experience +50%"),
            ("Gold", "GoldFindMul", 0.5, "Gold found +50%"),
            ("AutoFight", "AutoFight", 1, "Fights the stage for you")]
core.tab("BoosterData", "Framework.BoosterData", [
    # The auto-fight booster carries its own tag: its "more" is the ad gifts, not the shop.
    row(("Id", b[0]), ("Tags", ["Booster"] + (["AutoFight"] if b[0] == "AutoFight" else [])),
        ("NameKey", loc("Booster_Name_" + b[0], b[3].split(" +")[0] + " booster")),
        ("DescKey", loc("Booster_Desc_" + b[0], b[3])), ("IconName", "booster_" + b[0].lower()),
        ("AffixParams", ["Stat", b[1], "PercentAdd" if b[0] != "AutoFight" else "Flat", b[2], b[2]]),
        ("Capacity", 999)) for b in BOOSTERS])
STAT_TEXT["AutoFight"] = "Auto fight"
stat_affix_key("AutoFight", "Flat")
for b in BOOSTERS[:3]:
    stat_affix_key(b[1], "PercentAdd")

# ---------------------------------------------------------------------------------------------
# Loot tables, stage chests, blacksmith
# ---------------------------------------------------------------------------------------------
loot_tables = []
for lo, hi in [(1, 20), (21, 40), (41, 60), (61, 100)]:
    gold = 4 + lo // 2
    loot_tables.append(row(
        ("Id", "LT_Monster_%d_%d" % (lo, hi)), ("Spawnable", True), ("MonsterTags", ["Monster"]),
        ("MonsterLevel", vec(lo, hi)), ("RollType", "Any"),
        ("Weights", [0.6, 0.08, 0.04, 0.02, 0.01]),
        ("LootParams", loots("RangeCurrency;Gold;%d;%d" % (gold, gold * 2), "Item;1;%d;Normal;All" % lo,
                             "Item;1;%d;Magic;All" % lo, "RangeMaterial;1;2;Orb",
                             "Rune;1;%d;Rune" % min(3, 1 + lo // 30)))))
    loot_tables.append(row(
        ("Id", "LT_Elite_%d_%d" % (lo, hi)), ("Spawnable", True), ("MonsterTags", ["Elite"]),
        ("MonsterLevel", vec(lo, hi)), ("RollType", "OneOf"), ("Weights", [50, 30, 15, 5]),
        ("LootParams", loots("Item;1;%d;Magic;All" % lo, "Item;1;%d;Rare;All" % lo,
                             "Material;2;Orb", "Item;1;%d;Legendary;All" % lo))))
    loot_tables.append(row(
        ("Id", "LT_Boss_%d_%d" % (lo, hi)), ("Spawnable", True), ("MonsterTags", ["Boss"]),
        ("MonsterLevel", vec(lo, hi)), ("RollType", "Any"), ("Weights", [1, 1, 0.3, 0.5]),
        ("LootParams", loots("RangeCurrency;Gold;%d;%d" % (gold * 10, gold * 20),
                             "Item;1;%d;Rare;All" % lo, "Item;1;%d;Legendary;All" % lo,
                             "RangeMaterial;2;4;Ore"))))
loot_tables.append(row(("Id", "LT_Unused"), ("Spawnable", False), ("MonsterTags", ["Monster"]),
                       ("MonsterLevel", vec(1, 100)), ("RollType", "Any"), ("Weights", [1]),
                       ("LootParams", loots("Currency;Gold;1"))))
core.tab("LootTableData", "Framework.LootTableData", loot_tables)

chests = [("-1", "Normal", 0, 1.0), ("-2", "Magic", 0, 1.0), ("-3", "Rare", 0, 1.0),
          ("-4", "Legendary", 0, 1.0), ("1", "Normal", 50, 1.0), ("2", "Magic", 30, 1.2),
          ("3", "Rare", 15, 1.5), ("4", "Legendary", 5, 2.0)]
chest_rows = []
for cid, rar, weight, mul in chests:
    chest_rows.append(row(("Id", cid), ("Rarity", rar), ("Weight", weight), ("MonsterStatMul", mul),
                          ("RollType", "Any"), ("LootWeights", [1, 1, 0.5]),
                          ("LootParams", loots("Currency;Gold;%d" % (100 * (RARITIES.index(rar) + 1)),
                                               "Item;1;1;%s;All" % rar, "Material;1;Orb"))))
core.tab("ChestGameplayData", "Framework.ChestGameplayData", chest_rows)

upgrade_cost = []
for rar in ("Normal", "Magic", "Rare", "Legendary"):
    for i, (lo, hi) in enumerate([(1, 30), (31, 60), (61, MAX_ITEM_LEVEL)]):
        upgrade_cost.append(row(("Id", "Up_%s_%d" % (rar, i + 1)), ("Rarity", rar), ("LevelMin", lo),
                                ("LevelMax", hi), ("Cost", (RARITIES.index(rar) + 1) * (i + 1) * 2)))
core.tab("UpgradeRarityCostData", "Framework.UpgradeRarityCostData", upgrade_cost)

core.tab("BlackSmithLegendSetting", "Framework.BlackSmithLegendSetting", [
    row(("EnhanceLevel", lv), ("BaseStatMul", 0.05 + 0.01 * lv), ("EnhanceGoldCost", 1000 * lv),
        ("MaterialCost", "Material;%d;HQ_Ore_Weapon" % (2 + lv)),
        ("SuccessRate", 1.0 if lv < 20 else round(max(0.3, 0.8 - 0.05 * (lv - 20)), 2)))
    for lv in range(1, LEGENDARY_MAX_ENHANCE + 1)])

# ---------------------------------------------------------------------------------------------
# Costumes
# ---------------------------------------------------------------------------------------------
COSTUME_SETS = [  # set, rarity, weapon types, hero mask
    ("Set6", "Rare", ["GreatSword", "Bow", "Hammer"]),
    ("Set9", "Rare", ["GreatSword", "Orb"]),
    ("Set10", "Legendary", ["GreatSword", "Fighter"]),
    ("Set11", "Legendary", ["Orb"]),
]
SKIN_SLOT = {"Helm": "Head", "Chest": "Body", "Gloves": "Hand", "Boots": "Leg", "GreatSword": "Sword",
             "Bow": "Bow", "Hammer": "Hammer", "Orb": "Orb", "Fighter": "Arm"}
costumes = []
for sid, rar, weapons in COSTUME_SETS:
    for itype in ARMOR + weapons:
        costumes.append(row(
            ("Id", "%s_%s" % (sid, itype)), ("SetId", sid), ("ValuePoint", 10), ("Rarity", rar),
            ("Slot", "Costume" + SLOT_OF[itype]), ("ItemType", itype),
            ("SkinPath", "%s/%s" % (sid, SKIN_SLOT[itype])),
            ("TierRatio", [6, 3, 1] if rar == "Rare" else [3, 2, 1]),
            ("CharacterType", WEAPON_HERO.get(itype, "All"))))
core.tab("CostumeData", "Framework.CostumeData", costumes)
costume_affix = []
# Weapon costumes of every weapon type share the "Weapon" list.
for itype in ARMOR + ["Weapon"]:
    for aid, stat, mod, base, gain in [("Hp", "Hp", "Flat", 20, 4), ("Dmg", "Damage", "PercentAdd", 0.03, 0.003),
                                       ("Crit", "CritChance", "PercentAdd", 0.01, 0.001)]:
        costume_affix.append(row(("Id", "CA_%s_%s" % (itype, aid)), ("ItemType", itype),
                                 ("Params", ["Stat", stat, mod, base, base]), ("GainPerLevel", gain),
                                 ("ValueFormat", "+{0}" if mod == "Flat" else "+{0}%")))
core.tab("CostumeAffixData", "Framework.CostumeAffixData", costume_affix)


def setting(type_id, values, text=None):
    return row(("TypeId", type_id), ("ListIntValue", values), ("StringValue", text))


costume_settings = []
for rar, start in [("Normal", 1), ("Magic", 1), ("Rare", 5), ("Legendary", 10), ("Ancient", 20)]:
    costume_settings.append(setting("CostumeLevelRequirement", [start, 5, 10], rar))
costume_settings.append(setting("CostumeExtraEatExpBasedOnLevel", [0, 10, 30]))
for i, rar in enumerate(RARITIES):
    for tier in (1, 2, 3):  # [tier, exp, gold]
        costume_settings.append(setting("CostumeEatExp", [tier, 50 * (i + 1) * tier, 80 * (i + 1) * tier], rar))
for i, rar in enumerate(RARITIES):
    costume_settings.append(setting("ReforgeCost", [20 * (i + 1)], rar))
costume_settings.append(setting("BaseAffixPercentIncreasePerLevel", None, "0.05"))
for i, rar in enumerate(RARITIES):
    costume_settings.append(setting("CostumeSellPrice", [500 * (i + 1), 800 * (i + 1), 1200 * (i + 1)], rar))
core.tab("CostumeSystemSetting", "Framework.CostumeSystemSetting", costume_settings)
# The costume level-up screen's and the skill-swap panel's texts.
for key, text in [("Locked", "Locked"), ("Noti_CannotSelectMoreItem", "You cannot select more items"),
                  ("MaxLevel", "Max"), ("ItemSelectedWithCap", "Selected {0}/{1}"), ("Empty", "Empty"),
                  ("Noti_CannotSwapSkill", "These skills cannot be swapped")]:
    loc(key, text)

# ---------------------------------------------------------------------------------------------
# Crafting
# ---------------------------------------------------------------------------------------------
recipes = []
CRAFT_GROUP = {"GreatSword": ("Weapon", "DS_Weapon"), "Orb": ("Weapon", "DS_Weapon"),
               "Fighter": ("Weapon", "DS_Weapon"), "Helm": ("Armor", "DS_Helm"),
               "Chest": ("Armor", "DS_Armor"), "Ring": ("Accessory", "DS_Ring"),
               "Amulet": ("Accessory", "DS_Amulet")}
ORE = {"Weapon": "Ore_Weapon", "Armor": "Ore_Armor", "Accessory": "Ore_Accessory"}
for itype, (group, scroll) in CRAFT_GROUP.items():
    for lvl, (rar, ilvl, setid) in enumerate([("Magic", 10, "Set2"), ("Rare", 30, "Set3"),
                                             ("Legendary", 60, "Set7")], start=1):
        recipes.append(row(
            ("Id", "Craft_%s_%d" % (itype, lvl)), ("TypeId", group), ("Active", True),
            ("ItemType", itype), ("TagKey", itype), ("NameKey", setid), ("Rarity", rar),
            ("CraftLvl", lvl), ("MinuteProdTime", 5 * lvl * lvl), ("ActionCost", 2 * lvl),
            ("ExpBonus", 20 * lvl), ("GoldPrice", 500 * lvl * lvl), ("ItemLevel", ilvl),
            ("MaterialsCost", loots("Material;%d;%s" % (5 * lvl, ORE[group]),
                                    "Material;%d;%s" % (lvl, scroll))),
            ("Output", "Item;1;%d;%s;%s" % (ilvl, rar, itype))))
for lvl, (out, cost) in enumerate([("HQ_Ore_Weapon", "Ore_Weapon"), ("HQ_Ore_Armor", "Ore_Armor"),
                                   ("HQ_Ore_Accessory", "Ore_Accessory"), ("Regal", "Transmutation")],
                                  start=1):
    recipes.append(row(
        ("Id", "Alchemy_%s" % out), ("TypeId", "Alchemy"), ("Active", True), ("ItemType", "Ring"),
        ("TagKey", "Alchemy"), ("NameKey", out), ("Rarity", "Normal"), ("CraftLvl", lvl),
        ("MinuteProdTime", 2), ("ActionCost", 1), ("ExpBonus", 10), ("GoldPrice", 100 * lvl),
        ("ItemLevel", 1), ("MaterialsCost", loots("Material;5;%s" % cost)),
        ("Output", "Material;1;%s" % out)))
recipes.append(row(("Id", "Craft_Bow_Retired"), ("TypeId", "Weapon"), ("Active", False),
                   ("ItemType", "Bow"), ("TagKey", "Bow"), ("NameKey", "Set2"), ("Rarity", "Magic"),
                   ("CraftLvl", 1), ("MinuteProdTime", 5), ("ActionCost", 2), ("ExpBonus", 20),
                   ("GoldPrice", 500), ("ItemLevel", 10),
                   ("MaterialsCost", loots("Material;5;Ore_Weapon")), ("Output", "Item;1;10;Magic;Bow")))
core.tab("CraftingRecipeData", "Framework.CraftingRecipeData", recipes)


def craft_setting(type_id, v1=None, v2=None, text=None):
    return row(("TypeId", type_id), ("IntValue1", v1), ("IntValue2", v2), ("StringValue", text))


craft_settings = [craft_setting("GemPriceFinishEarlyPerMinute", 2),
                  craft_setting("ActionPointRechargeTimeInMinutes", 6),
                  craft_setting("StartActionPoint", 20), craft_setting("ActionPointPerJobLv", 2)]
for lv in range(1, 21):
    craft_settings.append(craft_setting("JobExp", lv, 0 if lv == 1 else 60 * (lv - 1) * lv))
# (experience, highest item level) in steps of 15 item levels up to the top recipe's level, so
# every recipe gives experience and rarer, higher items give more.
TOP_RECIPE_LEVEL = max(int(r["ItemLevel"]) for r in recipes)
for rank, rar in enumerate(("Normal", "Magic", "Rare", "Legendary"), start=1):
    for step in range(1, (TOP_RECIPE_LEVEL + 14) // 15 + 1):
        craft_settings.append(craft_setting("Craft%sItemExp" % rar, 10 * rank * step, 15 * step))
for tier, weight in [(6, 50), (7, 30), (8, 15), (9, 5)]:
    craft_settings.append(craft_setting("LegendaryTierRatio", weight, None, str(tier)))
for slot, chances in [("Weapon", [0.5, 0.3, 0.15, 0.05]), ("Helm", [0.6, 0.3, 0.1]),
                      ("Chest", [0.55, 0.3, 0.15]), ("Gloves", [0.7, 0.3]), ("Boots", [0.7, 0.3]),
                      ("Ring", [0.8, 0.2]), ("Amulet", [0.8, 0.2])]:
    craft_settings.append(craft_setting("SocketChance", None, None,
                                        slot + ";" + ";".join(cell(c) for c in chances)))
core.tab("CraftingSettingData", "Framework.CraftingSettingData", craft_settings)

# ---------------------------------------------------------------------------------------------
# Monsters (classic table in Core, new-generation tables in Monster)
# ---------------------------------------------------------------------------------------------
CLASSIC = [  # id, tags, hp, dmg, armor, speed, crit, evasion, name
    ("m0_slime", ["M0", "Monster", "Melee"], 40, 6, 1, 1.6, 0.02, 0.0, "Moss Slime"),
    ("m0_goblin", ["M0", "Monster", "Melee"], 55, 8, 2, 2.4, 0.05, 0.02, "Forest Goblin"),
    ("m0_archer", ["M0", "Monster", "Range"], 35, 9, 1, 2.0, 0.08, 0.03, "Goblin Archer"),
    ("m0_wolf", ["M0", "Monster", "Melee"], 45, 7, 1, 3.4, 0.05, 0.06, "Grey Wolf"),
    ("m0_captain", ["M0", "Monster", "MiniElite"], 160, 14, 5, 2.2, 0.1, 0.03, "Goblin Captain"),
    ("m0_ogre", ["M0", "Monster", "Elite"], 260, 18, 8, 1.8, 0.05, 0.0, "Forest Ogre"),
    ("m0_boss", ["M0", "Boss"], 900, 24, 12, 2.0, 0.1, 0.02, "Treant Elder"),
    ("tut_dummy", ["M-1", "Monster", "Tutorial"], 30, 3, 0, 1.5, 0.0, 0.0, "Training Dummy"),
    ("tut_boss", ["M-1", "Boss", "Tutorial"], 200, 6, 2, 1.8, 0.0, 0.0, "Scarecrow King"),
]
core.tab("Monster", "Framework.MonsterData", [
    row(("Id", m[0]), ("PrefabPath", "Monsters/" + m[0]), ("NameKey", loc("MonsterName_" + m[0], m[8])),
        ("Tags", m[1]), ("iHp", 1.12), ("iDamage", 1.08), ("iArmor", 1.06), ("Hp", m[2]),
        ("Damage", m[3]), ("Armor", m[4]), ("Speed", m[5]), ("CriticalChance", m[6]),
        ("CriticalMul", 1.5), ("Evasion", m[7])) for m in CLASSIC])
core.tab("MonsterBaseAffix", "Framework.MonsterAffixData", [
    row(("Id", "MA_Magic_Hp"), ("Spawnable", True), ("StartLvl", 1), ("EndLvl", 100),
        ("MonsterRarity", "Magic"), ("Params", ["Stat", "Hp", "PercentAdd", 0.5, 0.5])),
    row(("Id", "MA_Rare_Hp"), ("Spawnable", True), ("StartLvl", 1), ("EndLvl", 100),
        ("MonsterRarity", "Rare"), ("Params", ["Stat", "Hp", "PercentAdd", 1.5, 1.5])),
    row(("Id", "MA_Rare_Damage"), ("Spawnable", True), ("StartLvl", 1), ("EndLvl", 100),
        ("MonsterRarity", "Rare"), ("Params", ["Stat", "Damage", "PercentAdd", 0.3, 0.3])),
    row(("Id", "MA_Rare_Ranged"), ("Spawnable", True), ("StartLvl", 1), ("EndLvl", 100),
        ("MonsterRarity", "Rare"), ("MonsterTags", ["Range"]),
        ("Params", ["Stat", "AttackSpeed", "PercentAdd", 0.2, 0.2])),
    row(("Id", "MA_Legendary_Hp"), ("Spawnable", True), ("StartLvl", 1), ("EndLvl", 100),
        ("MonsterRarity", "Legendary"), ("Params", ["Stat", "Hp", "PercentAdd", 3, 3])),
    row(("Id", "MA_Legendary_Armor"), ("Spawnable", True), ("StartLvl", 1), ("EndLvl", 100),
        ("MonsterRarity", "Legendary"), ("Params", ["Stat", "Armor", "PercentAdd", 0.5, 0.5])),
])
core.tab("MonsterExpData", "Framework.MonsterExpData", [
    row(("Id", "MonExp_%d" % lv), ("PlayerExp", 0 if lv == 0 else round(8 * 1.06 ** (lv - 1), 1)),
        ("MasteryExp", 0 if lv == 0 else round(5 * 1.05 ** (lv - 1), 1))) for lv in range(0, 101)])

AI_ROWS = [row(("Id", "-1"), ("ItemType", "GreatSword"), ("BehaviorType", "None"), ("SkillId", 0),
               ("BehaviorPath", "AI/Empty"), ("CounterBehaviorPath", ""))]
for w in WEAPONS:
    AI_ROWS.append(row(("Id", "AI_%s_Base" % w), ("ItemType", w), ("BehaviorType", "BaseBehavior"),
                       ("SkillId", 0), ("BehaviorPath", "AI/%s/Base" % w), ("CounterBehaviorPath", "")))
    AI_ROWS.append(row(("Id", "AI_%s_Basic" % w), ("ItemType", w), ("BehaviorType", "BasicAttack"),
                       ("SkillId", 0), ("BehaviorPath", "AI/%s/BasicAttack" % w),
                       ("CounterBehaviorPath", "")))
    for sk in range(6):
        AI_ROWS.append(row(("Id", "AI_%s_Skill%d" % (w, sk)), ("ItemType", w),
                           ("BehaviorType", "Ultimate" if sk == 5 else "Skill"), ("SkillId", sk),
                           ("BehaviorPath", "AI/%s/Skill%d" % (w, sk)),
                           ("CounterBehaviorPath", "AI/%s/Dodge%d" % (w, sk))))
core.tab("AIBehaviorData", "Framework.AIBehaviorData", AI_ROWS)

NEW_MONSTERS = [  # id, atk, def, hp, crit, critdmg, atkspeed, move
    ("m1_mob", 8, 2, 60, 0.03, 1.5, 1.0, 2.2),
    ("m1_archer", 10, 1, 45, 0.06, 1.5, 0.9, 2.0),
    ("m1_brute", 14, 5, 120, 0.04, 1.6, 0.8, 1.7),
    ("m1_boss", 26, 12, 1100, 0.1, 1.8, 0.9, 2.0),
    ("raid_goldbag", 4, 1, 80, 0.0, 1.0, 1.0, 2.6),
    ("raid_boss", 30, 15, 3000, 0.1, 1.8, 0.8, 1.8),
]
monster_sheet.tab("MonsterPrefabData", "Framework.NewData.MonsterPrefabData", [
    row(("Id", m[0]), ("Prefab", "NewMonsters/" + m[0]), ("Prefab_MiniElite", "NewMonsters/%s_wild" % m[0]),
        ("Prefab_Elite", "NewMonsters/%s_elite" % m[0])) for m in NEW_MONSTERS])
for m in NEW_MONSTERS:
    monster_sheet.tab(m[0], "Framework.NewData.NewMonsterData", [
        row(("Level", lv), ("ATK", round(m[1] * 1.08 ** (lv - 1), 2)),
            ("DEF", round(m[2] * 1.06 ** (lv - 1), 2)), ("HP", round(m[3] * 1.1 ** (lv - 1), 1)),
            ("CritChance", m[4]), ("CritDamage", m[5]), ("ATKSpeed", m[6]), ("MoveSpeed", m[7]))
        for lv in range(1, 61)])
monster_sheet.tab("EliteSettingData", "Framework.NewData.EliteSettingData", [
    row(("IDElite", grade), ("ATK", atk), ("DEF", df), ("HP", hp), ("CritChance", 1),
        ("CritDamage", 1), ("ATKSpeed", 1), ("MoveSpeed", ms))
    for grade, atk, df, hp, ms in [(0, 1, 1, 1, 1), (1, 1.5, 1.3, 3, 1.05), (2, 2, 1.6, 6, 1.1)]])
monster_sheet.tab("DifficultyModifierData", "Framework.NewData.DifficultyModifierData", [
    row(("DifficultyId", i), ("ATK", 1 + 0.5 * i), ("DEF", 1 + 0.3 * i), ("HP", 1 + 0.8 * i),
        ("CritChance", 1), ("CritDamage", 1), ("ATKSpeed", 1 + 0.05 * i), ("MoveSpeed", 1))
    for i in range(4)])

# ---------------------------------------------------------------------------------------------
# Adventure: one map (the Forest) of 12 stages per difficulty, and the tutorial stage
# ---------------------------------------------------------------------------------------------
loc("WorldMap", "World Map")  # the top bar's title over the map
loc("WorldMap_MapName_0", "Whispering Forest")
loc("WorldMap_Stage", "Stage {0}")
# The victory screen's level lines and the level-up notice over it.
loc("Level", "Level")
loc("YouReachLevel", "You reached level {0}!")
for d in DIFFICULTIES:
    loc("Dif_" + d, d)
MOBS = ["m0_slime", "m0_goblin", "m0_archer", "m0_wolf"]


def waves_for(stage):
    """Wave monsters and turns of a stage: more and tougher packs as the map goes on."""
    n = 3 if stage >= 4 else 2
    pool = MOBS[: 2 + min(2, stage // 3)]
    waves = []
    for w in range(n):
        picks = [pool[(stage + w + i) % len(pool)] for i in range(2)]
        a, b = 3 + stage // 2 + w, 2 + stage // 3
        monsters = [(picks[0], a), (picks[1], b)]
        total = a + b
        turns, left = [], total
        while left > 0:
            k = min(left, 3 + stage // 4)
            turns.append((k, 2.5 if left > k else 0))
            left -= k
        waves.append((monsters, turns))
    return waves


def wave_cells(waves):
    cells = []
    for i, (monsters, turns) in enumerate(waves, start=1):
        cells.append(("MonsterWave%d" % i, ",".join("(%s;%d)" % m for m in monsters)))
        cells.append(("Wave%d" % i, ",".join(vec(*t) for t in turns)))
    return cells


level_rows = []
level_rows.append(row(
    ("Id", "Tutorial"), ("Difficulty", "Normal"), ("MapId", -1), ("StageId", 0), ("MonsterLevel", 1),
    ("Stamina", 0), ("TotalMonsterNumber", 7), ("MaxAtOnce", 3), ("MonsterIds", ["tut_dummy", "tut_boss"]),
    ("BossId", "tut_boss"), ("MonsterWave1", "(tut_dummy;3)"), ("Wave1", vec(3, 0)),
    ("MonsterWave2", "(tut_dummy;4)"), ("Wave2", "%s,%s" % (vec(2, 2), vec(2, 0))),
    ("Events", "(Elite;1;1;1;Magic;M-1;Monster),(WeaponSwitch;1)")))
for di, d in enumerate(DIFFICULTIES):
    for s in range(STAGES_PER_MAP):
        waves = waves_for(s)
        mlevel = 1 + s + 15 * di
        ids = sorted({m for monsters, _ in waves for m, _ in monsters})
        events = ["(LootChest;0.35)", "(MiniEliteRandWave;0.4;Magic;M0;MiniElite)"]
        if s >= 6:
            events.append("(GraveResurrection;0.25)")
        if s in (2, 8):
            events.append("(WeaponSwitch;0.5)")
        mods = None
        if di >= 1:
            mods = ["MM_MonsterHp"] + (["MM_MonsterDamage"] if di >= 2 else []) + \
                   (["MM_PlayerArmor"] if di >= 3 else [])
        level_rows.append(row(
            ("Id", "%s_M%d_S%d" % (d, MAP_ID, s)), ("Difficulty", d), ("MapId", MAP_ID), ("StageId", s),
            ("MonsterLevel", mlevel), ("Stamina", 4 + di), 
            ("TotalMonsterNumber", sum(c for monsters, _ in waves for _, c in monsters)),
            ("MaxAtOnce", 4 + s // 4), ("MonsterIds", ids + ["m0_captain", "m0_ogre"]),
            ("BossId", "m0_boss" if s in (5, 11) else ""),
            *wave_cells(waves), ("Events", ",".join(events)), ("MapMods", mods)))
core.tab("AdventureLevelData", "Framework.AdventureLevelData", level_rows)
core.tab("AdventureRewardData", "Framework.AdventureRewardData", [
    row(("Id", "Reward_%s_M%d" % (d, MAP_ID)), ("Difficulty", d), ("MapId", MAP_ID),
        ("Rewards", loots("Currency;Gem;%d" % (30 * (di + 1)), "Chest;SameLevelWeapon;Rare",
                          "Currency;Gem;%d" % (100 * (di + 1)))))
    for di, d in enumerate(DIFFICULTIES)])
core.tab("MapModData", "Framework.MapModData", [
    row(("Id", "MM_MonsterHp"), ("Spawnable", True), ("TeamId", 1), ("Attribute", "Hp"),
        ("ModType", "PercentAdd"), ("MinValue", 0.1), ("MaxValue", 0.3),
        ("WeightDistribution", "(0.1;0.2;3),(0.2;0.3;1)"),
        ("Description", loc("MapMod_MonsterHp", "Monsters have more health"))),
    row(("Id", "MM_MonsterDamage"), ("Spawnable", True), ("TeamId", 1), ("Attribute", "Damage"),
        ("ModType", "PercentAdd"), ("MinValue", 0.1), ("MaxValue", 0.25),
        ("WeightDistribution", "(0.1;0.15;2),(0.15;0.25;1)"),
        ("Description", loc("MapMod_MonsterDamage", "Monsters hit harder"))),
    row(("Id", "MM_PlayerArmor"), ("Spawnable", True), ("TeamId", 0), ("Attribute", "Armor"),
        ("ModType", "PercentAdd"), ("MinValue", -0.2), ("MaxValue", -0.1),
        ("WeightDistribution", "(-0.2;-0.1;1)"),
        ("Description", loc("MapMod_PlayerArmor", "Your armor is weakened"))),
])
core.tab("DifficultyData", "Framework.DifficultyData", [
    row(("Id", "Difficulty_" + d), ("Difficulty", d)) for d in DIFFICULTIES])
core.tab("SafeZoneData", "Framework.SafeZoneData", [
    row(("Id", "SZ_%d" % i), ("LevelMin", lo), ("LevelMax", hi), ("SafeZone", sz))
    for i, (lo, hi, sz) in enumerate([(1, 10, 3), (11, 30, 5), (31, 60, 7), (61, 100, 10)])])

# New-generation wave maps: the same Forest, stage by stage, in the Adventure asset.
map_rows = []
for di, d in enumerate(DIFFICULTIES):
    for s in range(STAGES_PER_MAP):
        name = "%s_Forest_%02d" % (d, s + 1)
        map_rows.append(row(("MapName", name), ("Difficulty", d), ("MapId", MAP_ID), ("StageId", s),
                            ("Stamina", 4 + di), ("MaxAtOnce", 5 + s // 4),
                            ("Events", "(LootChest;0.3)" if s % 3 == 2 else None),
                            ("ItemRewardPlayerLevel", 1 + s + 15 * di)))
        spawns = []
        waves = 3 if s >= 4 else 2
        for w in range(1, waves + 1):
            for t in range(1, 3 + (s >= 8)):
                spawns.append(row(("SpawnPoint", t % 2), ("Wave", w), ("Turn", t),
                                  ("EnemyId", "m1_archer" if t == 2 else "m1_mob"),
                                  ("EliteId", 1 if (w == waves and t == 1 and s >= 3) else 0),
                                  ("Level", 1 + s + 15 * di)))
            spawns.append(row(("SpawnPoint", 0), ("Wave", w), ("Turn", t + 1), ("EnemyId", "m1_brute"),
                              ("EliteId", 2 if w == waves and s >= 6 else 0), ("Level", 1 + s + 15 * di)))
        if s in (5, 11):
            spawns.append(row(("SpawnPoint", 1), ("Wave", waves), ("Turn", t + 2), ("EnemyId", "m1_boss"),
                              ("EliteId", 0), ("Level", 2 + s + 15 * di)))
        adventure.tab(name, "Framework.NewData.MonsterMapData", spawns)
# Free play's practice map (Normal, -1, 0) on "Map_Tutorial": two rooms of the plainer kinds.
map_rows.append(row(("MapName", "Normal_Practice_01"), ("Difficulty", "Normal"), ("MapId", -1), ("StageId", 0),
                    ("Stamina", 0), ("MaxAtOnce", 4), ("ItemRewardPlayerLevel", 1)))
adventure.tab("Normal_Practice_01", "Framework.NewData.MonsterMapData", [
    row(("SpawnPoint", t % 2), ("Wave", w), ("Turn", t), ("EnemyId", kind), ("EliteId", 0), ("Level", 1))
    for w in (1, 2) for t in (1, 2) for kind in ("m1_mob", "m1_archer")])
adventure.tab("AdventureMapData", "Framework.NewData.AdventureMapData", map_rows)
# The map rows first: the spawn tabs are read by name.
adventure.desc.insert(0, adventure.desc.pop())
adventure.tabs.move_to_end("AdventureMapData", last=False)

# ---------------------------------------------------------------------------------------------
# Tower (floors in Core, new-generation floors in Tower) and raid
# ---------------------------------------------------------------------------------------------
floors = []
for f in range(1, 31):
    n = 6 + f // 3
    # Waves and turns count from 0: the floor's one wave has two turns. Floor ids count from 0 too
    # (shown as id + 1), as the tower's save and screens do.
    events = "(Elite;1;0;1;Rare;M0;Elite)" if f % 5 == 0 else "(MiniElite;0.5;0;1;Magic;M0;MiniElite)"
    floors.append(row(
        ("Id", "Floor_%d" % f), ("Usable", f <= 30), ("FloorId", f - 1), ("MonsterLevel", 3 + 2 * f),
        ("TotalMonsterNumber", n), ("MaxAtOnce", 4 + f // 10), ("MonsterIds", MOBS),
        ("BossId", "m0_boss" if f % 10 == 0 else ""),
        ("MonsterWave1", "(%s;%d),(%s;%d)" % (MOBS[f % 4], n - n // 2, MOBS[(f + 1) % 4], n // 2)),
        ("Wave1", "%s,%s" % (vec(n - n // 2, 3), vec(n // 2, 0))), ("Events", events),
        ("Reward", "Currency;Gem;%d" % (10 + 5 * (f // 5)) if f % 5 == 0
         else "Currency;Gold;%d" % (200 * f))))
    loc("Tower%d" % f, "Floor %d reward" % f)
core.tab("TowerFloorData", "Framework.TowerFloorData", floors)
tower.tab("TowerMapData", "Framework.NewData.TowerMapData", [
    row(("FloorName", "Tower_%02d" % f), ("FloorId", f), ("MaxAtOnce", 4 + f // 10),
        ("Events", "(Elite;1;0;1;Rare;M0;Elite)" if f % 5 == 0 else None),
        ("Reward", "Currency;Gold;%d" % (200 * f)), ("Usable", True)) for f in range(1, 31)])

raid_rows = []
for rtype, reward in [("Exp", "Exp;%d"), ("Gold", "Currency;Gold;%d"), ("Material", "Material;%d;Ore")]:
    for lv in range(1, 4):
        spawn_tab = "Raid_%s_%d" % (rtype, lv)
        amount = {"Exp": 500, "Gold": 3000, "Material": 5}[rtype] * lv
        raid_rows.append(row(
            ("RaidType", rtype), ("RaidId", "%s_%d" % (rtype, lv)), ("PowerRequired", 400 * lv * lv),
            ("Rewards", ",".join([reward % amount, "Currency;Gem;%d" % (5 * lv)])),
            ("SpawnMapData", spawn_tab), ("DefMod", 1 + 0.2 * lv), ("HpMod", 1 + 0.5 * lv),
            ("DefAdd", 1 * lv), ("HpAdd", 20 * lv), ("DefSec", 10), ("HpSec", 10)))
        raid.tab(spawn_tab, "Framework.RaidMonsterData", [
            row(("MonsterId", "raid_goldbag" if rtype == "Gold" else "m1_mob"), ("SpawnFrequency", 2.5),
                ("Level", 10 * lv), ("NumberSpawn", 2)),
            row(("MonsterId", "m1_archer"), ("SpawnFrequency", 4), ("Level", 10 * lv), ("NumberSpawn", 1)),
            row(("MonsterId", "m1_brute"), ("SpawnFrequency", 0), ("Level", 10 * lv), ("NumberSpawn", 1)),
            row(("MonsterId", "raid_boss"), ("SpawnFrequency", -1), ("Level", 10 * lv + 2), ("NumberSpawn", 1)),
        ])
raid.tab("RaidModeData", "Framework.RaidModeData", raid_rows)
raid.desc.insert(1, raid.desc.pop())
loc("Raid", "Gold Dungeon")

# ---------------------------------------------------------------------------------------------
# Skills, masteries, experience tables
# ---------------------------------------------------------------------------------------------
MASTERY = {  # weapon -> (English name, animation group in the hero skeleton, skill names)
    "GreatSword": ("Great Sword", "sword", ["Whirlwind", "Ground Slam", "Charge", "Sword Rain",
                                            "Rising Slash", "Blade Storm"]),
    "Bow": ("Bow", "bow", ["Multishot", "Arrow Rain", "Piercing Shot", "Trap", "Backstep", "Tempest"]),
    "Hammer": ("Hammer", "hammer", ["Quake", "Leap", "Spin", "Shockwave", "Stomp", "Titan Fall"]),
    "Orb": ("Orb", "orb", ["Fireball", "Frost Nova", "Lightning", "Meteor", "Blink", "Storm Call"]),
    "Fighter": ("Pugilism", "fist", ["Jab Rush", "Uppercut", "Dragon Kick", "Iron Body", "Dash Punch",
                                     "Hundred Fists"]),
}
PASSIVES = [("Hp", "PercentAdd"), ("Damage", "PercentAdd"), ("CritChance", "PercentAdd"),
            ("Armor", "PercentAdd"), ("AttackSpeed", "PercentAdd"), ("CritDamageMul", "Flat")]
skills, masteries = [], []
for w, (english, anim, names) in MASTERY.items():
    masteries.append(row(
        ("Id", "Mastery_" + w), ("MasteryType", w), ("UnlockLevel", 1 if w in ("GreatSword", "Orb", "Fighter") else 10),
        ("UnlockCost", 0 if w in ("GreatSword", "Orb", "Fighter") else 5000),
        ("NameKey", loc(w + "_Mastery_Name", english + " Mastery")),
        ("DescKey", loc(w + "_Mastery_Desc", "Skills of the %s." % english.lower())),
        ("AnimationPrefix", anim + "/"), ("WeaponSubAnimationPrefix", anim + "_weapon/"),
        ("SkeletonAsset", "hero/%s" % w), ("IconName", "mastery_" + w.lower()),
        ("EffectPath", "Effects/%s" % w), ("BasicAttack", "Moves/%s/BasicAttack" % w),
        ("JumpAttack", "Moves/%s/JumpAttack" % w), ("LandingAttack", "Moves/%s/LandingAttack" % w),
        ("Dash", "Moves/%s/Dash" % w), ("Ultimate", "Moves/%s/Ultimate" % w)))
    for i, name in enumerate(names):
        skills.append(row(
            ("Id", "%s_Active_%d" % (w, i)), ("MasteryType", w), ("SkillSet", "Active"), ("SkillId", i),
            ("Equipable", True), ("MaxLevel", 20),
            ("NameKey", loc("%s_Active_Name_%d" % (w, i), name)),
            ("DescKey", loc("%s_Active_Desc_%d" % (w, i), "Deals {0}% weapon damage.")),
            ("IconName", "%s_active_%d" % (w.lower(), i)), ("PrefabPath", "Skills/%s/Active%d" % (w, i)),
            ("Tags", ["Active", w]), ("Cooldown", 6 + 2 * i), ("UnlockLevel", 1 + 4 * i),
            ("UnlockCost", 1 + i // 2), ("BaseValue", 150 + 30 * i), ("UpgradePerLevel", 10 + 2 * i),
            ("BaseUpgradePrice", 200 + 100 * i), ("UpgradeCurrency", "Gold"), ("RequirePoint", 1)))
    for i, (stat, mod) in enumerate(PASSIVES):
        skills.append(row(
            ("Id", "%s_Passive_%d" % (w, i)), ("MasteryType", w), ("SkillSet", "Passive"),
            ("SkillId", 6 + i), ("Equipable", False), ("MaxLevel", 10),
            ("NameKey", loc("%s_Passive_Name_%d" % (w, i), STAT_TEXT[stat] + " training")),
            ("DescKey", loc("%s_Passive_Desc_%d" % (w, i), "Raises %s by {0}." % STAT_TEXT[stat].lower())),
            ("IconName", "%s_passive_%d" % (w.lower(), i)), ("PrefabPath", passive_path(stat)),
            ("Tags", ["Passive", stat]), ("Cooldown", 0), ("UnlockLevel", 2 + 3 * i),
            ("UnlockCost", 1), ("BaseValue", 0), ("UpgradePerLevel", 0.02 if mod != "Flat" else 0.05),
            ("BaseUpgradePrice", 5), ("UpgradeCurrency", "Gem"), ("RequirePoint", 1)))
core.tab("SkillModel", "Framework.SkillModel", skills)
core.tab("WeaponMasteryModel", "Framework.WeaponMasteryModel", masteries)

CHARGE = [["Burst", "Second Wind", "Cleave", "Frenzy", "Guard", "Overdrive"],
          ["Shockwave", "Recovery", "Fury", "Barrier", "Vampiric", "Momentum"],
          ["Cataclysm", "Rebirth", "Wrath", "Fortress", "Reaper", "Ascension"]]
charge = []
for li, names in enumerate(CHARGE):
    for i, name in enumerate(names):
        charge.append(row(
            ("Id", "Charge_Lv%d_%d" % (li + 1, i)), ("ChargeLevel", "Level%d" % (li + 1)), ("SkillId", i),
            ("NameKey", loc("Charge_Lv%d_%d_Name" % (li + 1, i), name)),
            ("DescKey", loc("Charge_Lv%d_%d_Desc" % (li + 1, i), "Deals {0}x damage and heals {1}x.")),
            ("IconName", "charge_%d_%d" % (li + 1, i)), ("PrefabPath", "Skills/Charge/Lv%d_%d" % (li + 1, i)),
            ("LevelRequirement", 1 if i == 0 else 5 * i + 10 * li), ("MaxLevel", 10),
            ("BaseValues", [100 * (li + 1), 20]), ("UpgradeValues", [25, 5]),
            ("Cost", 100 * (li + 1)), ("Currency", "Gold" if i < 4 else "Gem"), ("UnlockCost", 500 * i)))
core.tab("ChargeSkillModel", "Framework.ChargeSkillModel", charge)
for lvl in (1, 2, 3):
    loc("ChargeLvl%d" % lvl, "Charge level %d" % lvl)


def exp_table(prefix, levels, first, growth):
    rows_, total = [], 0
    for lv in range(1, levels + 1):
        rows_.append(row(("Id", lv), ("Exp", total)))
        total += int(first * growth ** (lv - 1))
    return rows_


core.tab("PlayerExp", "Framework.ExpData", exp_table("Lv", 100, 100, 1.12))
core.tab("MasteryExp", "Framework.ExpData", exp_table("Mastery", 50, 80, 1.15))
core.tab("PetExp", "Framework.ExpData", exp_table("Pet", 50, 60, 1.13))

# ---------------------------------------------------------------------------------------------
# Pets
# ---------------------------------------------------------------------------------------------
PETS = [("pet0", "Pip", "Normal", 5, 1.0, 0, 0, 9), ("pet1", "Ember", "Magic", 8, 1.5, 300, 0, 11),
        ("pet2", "Frostfang", "Rare", 12, 2.0, 600, 4.99, 11),
        ("pet3", "Thornback", "Rare", 12, 2.2, 600, 4.99, 11),
        ("pet4", "Voltwing", "Legendary", 18, 3.0, 1200, 9.99, 11),
        ("pet5", "Nyx", "Legendary", 20, 3.2, 1500, 9.99, 11)]
core.tab("PetData", "Framework.PetData", [
    row(("Id", p[0]), ("Name", p[1]), ("Usable", True), ("Tags", ["Pet", p[0]]), ("Rarity", p[2]),
        ("BaseDamage", p[3]), ("DmgPerLevel", p[4]), ("Gem", p[5]), ("Cash", p[6]),
        ("UnlockStage", vec(MAP_ID, p[7])), ("UnlockDifficulty", "Normal"),
        ("IconName", "pet_" + p[0]), ("PrefabPath", "Pets/" + p[0]), ("SkeletonPath", "pets/" + p[0]),
        ("SkillIcon", "pet_skill_%d" % i),
        ("SkillDescKey", loc("Pet_SkillDesc_%d" % i, "%s strikes nearby foes for {0} damage." % p[1])))
    for i, p in enumerate(PETS)] + [
    row(("Id", "pet_retired"), ("Name", "Old Pip"), ("Usable", False), ("Tags", ["Pet"]),
        ("Rarity", "Normal"), ("BaseDamage", 1), ("DmgPerLevel", 0.1), ("Gem", 0), ("Cash", 0),
        ("UnlockStage", vec(0, 0)), ("UnlockDifficulty", "Normal"), ("IconName", "pet_pet0"),
        ("PrefabPath", "Pets/pet0"), ("SkeletonPath", "pets/pet0"), ("SkillIcon", "pet_skill_0"),
        ("SkillDescKey", "Pet_SkillDesc_0"))])
core.tab("PetRarityData", "Framework.PetRarityData", [
    row(("Id", "PetRarity_" + r), ("Rarity", r), ("RequireLevel", 1 + 10 * i), ("MaxLevel", 10 + 10 * i),
        ("AffixNumber", 1 + i if i < 4 else 4), ("AtkCooldown", round(3.0 - 0.4 * i, 1)),
        ("ReforgeGem", 20 * (i + 1)), ("UpgradeGem", 100 * i)) for i, r in enumerate(RARITIES)])
PET_AFFIX = [("PetA_Hp", "Hp", "Flat", 10, 2), ("PetA_HpPct", "Hp", "PercentAdd", 0.02, 0.002),
             ("PetA_Damage", "Damage", "Flat", 2, 0.5), ("PetA_DamagePct", "Damage", "PercentAdd", 0.02, 0.002),
             ("PetA_Armor", "Armor", "Flat", 1, 0.3), ("PetA_Crit", "CritChance", "PercentAdd", 0.01, 0.001),
             ("PetA_CritDmg", "CritDamageMul", "Flat", 0.05, 0.005),
             ("PetA_Gold", "GoldFindMul", "PercentAdd", 0.03, 0.003),
             ("PetA_Exp", "CharacterExpGain", "PercentAdd", 0.02, 0.002),
             ("PetA_PetExp", "PetExpGain", "PercentAdd", 0.05, 0.005)]
for a in PET_AFFIX:
    stat_affix_key(a[1], a[2])
core.tab("PetAffixData", "Framework.PetAffixData", [
    row(("Id", a[0]), ("Spawnable", True), ("BaseParams", ["Stat", a[1], a[2], a[3], a[3]]),
        ("BaseValue", a[3]), ("GainPerLevel", a[4]), ("ValueFormat", "+{0}" if a[2] == "Flat" else "+{0}%"))
    for a in PET_AFFIX])

# ---------------------------------------------------------------------------------------------
# Economy: VIP, shop, piggy bank, black market
# ---------------------------------------------------------------------------------------------
# Ranks run from 1: the screen pages and the next-rank lookup count rows, so a rank-0 row would
# show a "Level 0" page with nothing on it.
vip = []
for rank in range(1, 11):
    vip.append(row(
        ("Rank", rank), ("Point", [0, 100, 300, 600, 1000, 2000, 3500, 5500, 8000, 12000, 20000][rank]),
        ("InstantRewards", loots("Currency;Gem;%d" % (50 * rank))),
        ("DailyRewards", loots("Currency;Gold;%d" % (500 * (rank + 1)), "Stamina;%d" % (5 + rank))),
        ("StaminaBonus", 2 * rank), ("InventoryBonus", 5 * rank), ("StorageBonus", 5 * rank),
        ("GoldExp", 0.02 * rank), ("PlayerExp", 0.02 * rank), ("MasteryExp", 0.02 * rank),
        ("PetExp", 0.02 * rank), ("AutoPlay", rank >= 1), ("AutoRepeat", rank >= 3),
        ("AutoNextStage", rank >= 5), ("EnhanceCostReduction", 0.01 * rank),
        ("RaidBonusTicket", rank // 3), ("GiantKeyQuest", 0), ("MagicalKeyQuest", 0),
        ("DarknessKeyQuest", 0)))
core.tab("VipPlayerData", "Framework.VipPlayerData", vip)

shop = []


def offer(oid, cat, name, desc, rewards, price, icon, original=0, sale=0, popup=None, gem=None,
          configs=None, group=None, characters="All"):
    shop.append(row(("Id", oid), ("ShopCategory", cat), ("Characters", characters),
                    ("NameKey", loc(oid, name)), ("ShopDescKey", loc(oid + "ShortDesc", desc)),
                    ("FullDescKey", oid + "ShortDesc"), ("RewardParams", rewards), ("Price", price),
                    ("OriginalSalePrice", original), ("SalePercentage", sale), ("ShopIconName", icon),
                    ("PopupPrefabPath", popup), ("DynamicValue", gem), ("Configs", configs),
                    ("GroupTag", group)))


# Gem packs pay VIP points with their gems: as many as the pack's early buyers are owed.
for gems, price in [(100, 0.99), (300, 2.99), (500, 4.99), (1000, 9.99), (2000, 19.99)]:
    offer("gem%d" % gems, "Cash", "%d Gems" % gems, "A pouch of %d gems" % gems,
          loots("Currency;Gem;%d" % gems, "VipPoint;%d" % gems), price, "shop_gem_%d" % gems, group="Gems")
offer("starterpack", "Bundle,Hot,Popup", "Starter Pack", "Gems, gold and a rare weapon chest",
      loots("Currency;Gem;300", "Currency;Gold;5000", "Chest;SameLevelWeapon;Rare"), 1.99,
      "shop_starterpack", 4.99, 60, "Popups/StarterPack", configs="UnlockCondition=All,UnlockLevel=3")
offer("beginnerpack", "Bundle", "Beginner Pack", "Stamina, boosters and gold",
      loots("Stamina;60", "Booster;5;ExpChar", "Currency;Gold;10000"), 2.99, "shop_beginnerpack",
      5.99, 50, configs="UnlockStage=6")
# Level-up ladders, one per hero (each rung: the level, its gems, then one more loot); the growth-fund
# tab and the main menu's offer pick one by the hero played, so none is a bundle row (the bundle
# list would offer every hero's ladder, the Fighter's too, to anyone). The daily gems (the
# "DailyGem" entry: gems a day, days); the main menu's limited sale, open 8 hours from the first
# stage won after the third, with its three one-time packages.
LEVEL_RUNGS = [(5, 100, "Currency;Gold;5000"), (10, 150, "Stamina;30"), (15, 200, "Booster;3;ExpChar"),
               (20, 300, "Chest;SameLevelWeapon;1"), (30, 500, "Currency;Gold;30000")]
for oid, name, heroes in [("levelpackage", "Growth Fund", "Warrior,Fighter"),
                          ("levelpackage_witch", "Witch Growth Fund", "Witch"),
                          ("levelpackage_fighter", "Fighter Growth Fund", "Fighter")]:
    offer(oid, "Popup", name, "Gems and rewards as you level up",
          loots(*["Data;%d;%d;%s" % rung for rung in LEVEL_RUNGS]), 9.99, "shop_starterpack", 19.99, 50,
          popup="Popups/LevelUpPackage", characters=heroes)
offer("dailygem", "Bundle,Popup", "Daily Gems", "Gems every day for 30 days",
      loots("Currency;Gem;300", "Null;DailyGem;100;30"), 4.99, "shop_gem_500", popup="Popups/DailyGemPackage")
loc("shop_noti_daily_gem", "Your daily gems for {0} days: {1} gems.")
loc("Noti_Dailygem_MonthOver", "Your daily gem package is over: {0} gems in all.")
loc("shop_daiy_gem_extra_info", "Day {0}, {1} gems so far. Next gems in {2}")
loc("Time_Limit", "Time left:")
for oid, name, reward, price in [("limitsale_intelligent", "Intelligent Pack", "Currency;Gem;500", 1.99),
                                 ("limitsale_expert", "Expert Pack", "Currency;Gem;1200", 4.99),
                                 ("limitsale_master", "Master Pack", "Currency;Gem;3000", 9.99)]:
    offer(oid, "None", name, "A limited offer", loots(reward, "Currency;Gold;%d" % int(price * 10000)), price,
          "shop_beginnerpack", price * 2, 50)
offer("limitsale_menuoffer_group", "None", "Limited Sale", "Three packages for a few hours",
      loots("Data;reset_time_hours;8", "Data;limitsale_intelligent", "Data;limitsale_expert", "Data;limitsale_master"),
      0, "shop_beginnerpack", popup="Popups/LimitSaleMenu", configs="UnlockCondition=All,UnlockStage=3")
# The top bar's gold offer: three packs of gold sold a few times a week, shown together in one
# popup beside the free pack an ad pays for ("freegoldpackage").
for n, gold, price in [(2, 60000, 1.99), (5, 180000, 4.99), (10, 400000, 9.99)]:
    offer("goldpackage%d" % n, "None", "%d Gold" % gold, "Gold for upgrades, on sale five times a week",
          loots("Currency;Gold;%d" % gold), price, "shop_beginnerpack", round(price * 2, 2), -50)
offer("goldpackage", "None", "Gold Packages", "Gold for your upgrades",
      loots("Data;goldpackage2", "Data;goldpackage5", "Data;goldpackage10"), 0, "shop_beginnerpack",
      popup="Popups/GoldPackage")
loc("TimeLeft", "Time left")
offer("bowpackage", "Bundle", "Bow Package", "Unlock the bow mastery and a rare bow",
      loots("Item;1;5;Rare;Bow", "Currency;Gem;200"), 4.99, "shop_bowpackage", group="Weapons")
offer("hammerpackage", "Bundle", "Hammer Package", "Unlock the hammer mastery and a rare hammer",
      loots("Item;1;5;Rare;Hammer", "Currency;Gem;200"), 4.99, "shop_hammerpackage", group="Weapons")
# The chest shops' rows: the price in gems, the chest dialog each opens (its template key).
for kind, key, dialog in [("Weapon", "weapon", "Weapon"), ("Armor", "armor", "Armor"), ("Accessory", "accessory", "Jewel")]:
    offer("chest_%s_x1" % key, "Chest", "%s Chest" % kind, "One %s" % key,
          loots("Chest;SameLevel%s;1" % kind), 100, "shop_chest_" + key, gem="100", group="Chest" + kind,
          popup="dialogs/%sChestRewardDialog" % dialog)
    offer("chest_%s_x10" % key, "Chest", "%s Chest x10" % kind, "Ten %ss" % key,
          loots("Chest;SameLevel%s;10" % kind), 900, "shop_chest_%s_10" % key, gem="900",
          group="Chest" + kind, popup="dialogs/%sChestRewardDialog" % dialog)
offer("chest_costume_x1", "Chest,Costume", "Costume Chest", "One costume piece",
      loots("Chest;Costume;1;Set6;Set9"), 300, "shop_chest_costume", gem="300", group="ChestCostume",
      popup="dialogs/ChestRewardDialog")
offer("chest_costume_x10", "Chest,Costume", "Costume Chest x10", "Ten costume pieces",
      loots("Chest;Costume;10;Set6;Set9"), 2700, "shop_chest_costume", gem="2700", group="ChestCostume",
      popup="dialogs/ChestRewardDialog")
# The new chests show the existing chest art until their own is drawn.
# Runes: "Amount" runes drawn from entries of (any type, level), weighted by their fourth parameter.
RUNE_CHEST = ["Rune;Random;1;1;60", "Rune;Random;2;1;30", "Rune;Random;3;1;10"]
for n, gems in [(1, 50), (10, 450)]:
    offer("chest_rune_x%d" % n, "Chest", "Rune Chest" + (" x10" if n > 1 else ""), "%d random runes" % n,
          loots("Rune;Amount;%d" % n, *RUNE_CHEST), gems, "shop_chest_accessory", gem=str(gems), group="ChestRune",
          popup="dialogs/JewelChestRewardDialog")
# Design scrolls: "Amount" scrolls drawn from material types weighted by their second parameter.
SCROLL_CHEST = ["Material;DS_Weapon;20", "Material;DS_Helm;15", "Material;DS_Armor;15", "Material;DS_Gloves;15",
                "Material;DS_Boots;15", "Material;DS_Ring;10", "Material;DS_Amulet;9", "Material;DS_Rip;1"]
for n, gems in [(1, 80), (10, 720)]:
    offer("chest_design_scroll_x%d" % n, "Chest", "Design Scroll Chest" + (" x10" if n > 1 else ""),
          "%d design scrolls" % n, loots("Material;Amount;%d" % n, *SCROLL_CHEST), gems, "shop_chest_armor",
          gem=str(gems), group="ChestDesignScroll", popup="dialogs/ScrollChestRewardDialog")
# Essences: one material loot whose amount is spread over every essence.
for n, gems in [(5, 60), (50, 540)]:
    offer("chest_essence_x%d" % (1 if n == 5 else 10), "Chest", "Essence Chest" + (" x10" if n > 5 else ""),
          "%d essences" % n, loots("Material;%d;Essence" % n), gems, "shop_chest_weapon", gem=str(gems),
          group="ChestEssence", popup="dialogs/EssenceChestRewardDialog")
for p in PETS[1:]:
    offer(p[0], "Pet", p[1], "Adopt %s" % p[1], loots("Pet;" + p[0]), p[6] or 0,
          "shop_" + p[0], gem=str(p[5]), group="Pets")
# Daily stamina packs, one sale each per UTC day, priced in gems.
for amount, gems in [(10, 10), (20, 20), (40, 35), (100, 80), (200, 150), (500, 350), (1000, 650), (1500, 900)]:
    offer("Stamina%d" % amount, "Stamina", "Stamina x%d" % amount, "%d stamina" % amount,
          loots("Stamina;%d" % amount), gems, "shop_stamina" if amount < 100 else "shop_stamina_large", gem=str(gems))
offer("craft_energy_x10", "Items", "Crafting Energy x10", "Energy for the workshop",
      loots("CraftEnergy;10"), 0, "shop_craft_energy", gem="50")
offer("ticket_gold_dungeon_x10", "Items", "Gold Dungeon Tickets x10", "Ten tickets for the gold dungeon",
      loots("Currency;GoldDungeonTicket;10"), 0, "shop_raid_ticket", gem="100")
offer("costume_lion_armor", "Costume,Popup", "Lion Armor", "The lion costume set",
      loots("Costume;Set6_Helm;1", "Costume;Set6_Chest;1", "Costume;Set6_Gloves;1", "Costume;Set6_Boots;1"),
      7.99, "shop_costume_lion", popup="Popups/CostumeLion", gem="1500", group="Costumes")
offer("WitchPackage", "Bundle,Hot,Popup", "The Witch", "Unlock the Witch and her starting orb",
      loots("Currency;Gem;500", "Costume;Set11_Orb;1"), 9.99, "shop_witch", popup="Popups/Witch",
      characters="Witch")
offer("FighterPackage", "Bundle,Popup", "The Fighter", "Unlock the Fighter and her gauntlets",
      loots("Currency;Gem;500", "Costume;Set10_Fighter;1"), 9.99, "shop_fighter", popup="Popups/Fighter",
      characters="Fighter")
# The heroes themselves, sold on the hero selection (the Witch also for gems there); a hero's row
# grants nothing itself: buying it unlocks the hero.
offer("witch_character", "None", "Unlock the Witch", "The Witch joins your heroes", None, 9.99, "shop_witch",
      characters="Witch")
offer("fighter_character", "None", "Unlock the Fighter", "The Fighter joins your heroes", None, 9.99,
      "shop_fighter", characters="Fighter")
# Free gifts: the sign-in gift, the free chests, the rows granted after an ad, the ad-gift chain
# (each entry names the row of one gift) and the first purchase's reward.
offer("free_login_gift", "None", "Sign-in Gift", "A gift for signing in",
      loots("Currency;Gem;100", "Currency;Gold;5000"), 0, "shop_gem_100")
for kind, key in [("Weapon", "weapon"), ("Armor", "armor"), ("Accessory", "accessory")]:
    offer("free_chest_" + key, "None", "Free %s Chest" % kind, "A free %s" % key,
          loots("Chest;SameLevel%s;1" % kind), 0, "shop_chest_" + key)
offer("freegoldpackage", "None", "Free Gold", "Gold for watching an ad", loots("Currency;Gold;3000"), 0,
      "shop_beginnerpack")
offer("freegem", "None", "Free Gems", "Gems for watching an ad", loots("Currency;Gem;10"), 0, "shop_gem_100")
offer("freestamina", "None", "Free Stamina", "Stamina for watching an ad", loots("Stamina;10"), 0,
      "shop_stamina")
# The two ad-free offers: the remote value "skip_interstitial_ads_package" puts one of them on sale.
offer("skipinterstitialads1", "Popup", "No Ads", "No more ads between stages",
      loots("Currency;Gem;100", "VipPoint;200"), 1.99, "shop_gem_300", 3.99, 50, "Popups/SkipInterstitialAds")
offer("skipinterstitialads2", "Popup", "No Ads", "No more ads between stages, with gems",
      loots("Currency;Gem;300", "VipPoint;400"), 3.99, "shop_gem_300", 7.99, 50, "Popups/SkipInterstitialAds")
ADS_GIFTS = [("ads_gift_1", "Currency;Gold;2000"), ("ads_gift_2", "Currency;Gem;10"), ("ads_gift_3", "Stamina;20")]
offer("watch_ads_gift", "None", "Ad Gifts", "A gift for each ad watched",
      loots(*["Data;" + g[0] for g in ADS_GIFTS]), 0, "shop_starterpack")
for i, (gid, reward) in enumerate(ADS_GIFTS):
    offer(gid, "None", "Ad Gift %d" % (i + 1), "Gift %d of the ad chain" % (i + 1), loots(reward), 0,
          "shop_starterpack")
offer("first_purchase", "None", "First Purchase Reward", "A thank-you for the first purchase",
      loots("Currency;Gem;300", "Chest;SameLevelWeapon;Rare"), 0, "shop_starterpack")
core.tab("ShopItemData", "Framework.ShopItemData", shop)

core.tab("PiggyBankSettingData", "Framework.PiggyBankSettingData", [
    row(("Id", k), ("Value", v)) for k, v in [("MaxGem", 1500), ("MaxGold", 500000),
                                              ("WatchAdsGemReward", 5), ("QuestGemReward", 10),
                                              ("AdventureGemReward", 2), ("AdventureGoldReward", 300)]])

black_market = []
BM_SETTINGS = [["0", "100", "300", "800", "1500", "3000"], ["4"], ["50"],
               ["500", "800", "1200", "1800", "2500"], ["1500", "2200", "3000", "4000", "5500"]]
BM_OFFERS = [("BM_Weapon_Magic", "Item;1;10;Magic;Weapon", 800, 30, 20),
             ("BM_Weapon_Rare", "Item;1;20;Rare;Weapon", 2500, 15, 30),
             ("BM_Armor_Magic", "Item;1;10;Magic;Armor", 700, 30, 20),
             ("BM_Armor_Rare", "Item;1;20;Rare;Armor", 2200, 15, 30),
             ("BM_Orbs", "Material;5;Orb", 600, 25, 10),
             ("BM_Ore", "Material;10;Ore", 400, 25, 10),
             ("BM_Scroll", "Material;1;DesignScroll", 1500, 10, 40),
             ("BM_Runes", "RandomRune;3;1;Rune", 900, 20, 25),
             ("BM_Stamina", "Stamina;20", 300, 20, 15),
             ("BM_Legendary", "Item;1;30;Legendary;Weapon", 9000, 3, 50)]
for i, (oid, loot, price, weight, sale) in enumerate(BM_OFFERS):
    black_market.append(row(("Id", oid), ("LootParam", loot), ("Price", price), ("Weight", weight),
                            ("BlackMarketSettings", BM_SETTINGS[i] if i < len(BM_SETTINGS) else None),
                            ("FakeSalePercent", sale)))
core.tab("BlackMarketItemData", "Framework.BlackMarketItemData", black_market)

# ---------------------------------------------------------------------------------------------
# Quests, achievements, daily rewards, arena, gift codes
# ---------------------------------------------------------------------------------------------
QUESTS = [("Q_KillMonster", "Kill_Monster", "Defeat monsters", "Defeat {0} monsters", "DAILY_KILL_MONSTER", 50, 10, "Adventure"),
          ("Q_KillElite", "Kill_Elite", "Elite hunter", "Defeat {0} elite monsters", "DAILY_KILL_ELITE", 5, 10, "Adventure"),
          ("Q_KillBoss", "Kill_Boss", "Boss slayer", "Defeat {0} bosses", "DAILY_KILL_BOSS", 2, 15, "Adventure"),
          ("Q_CompleteStage", "CompleteStage", "Adventurer", "Complete {0} stages", "DAILY_COMPLETE_STAGE", 5, 10, "Adventure"),
          ("Q_Enhance", "EnhanceItem", "Enhancer", "Enhance items {0} times", "DAILY_ENHANCE_ITEM", 3, 10, "Inventory"),
          ("Q_Collect", "CollectItem", "Collector", "Collect {0} items", "DAILY_COLLECT_ITEM", 10, 10, "Inventory"),
          ("Q_Reforge", "Reforge", "Reforger", "Reforge items {0} times", "DAILY_REFORGE_ITEM", 2, 10, "Inventory"),
          ("Q_Reroll", "Reroll", "Reroller", "Reroll items {0} times", "DAILY_REROLL_ITEM", 2, 10, "Inventory"),
          ("Q_UpgradeRarity", "UpgradeRarity", "Upgrader", "Upgrade item rarity {0} times", "DAILY_UPGRADE_ITEM_RARITY", 1, 15, "Inventory"),
          ("Q_BuyInShop", "BuyInShop", "Shopper", "Buy {0} items in the shop", "DAILY_BUY_SHOP_ITEM", 1, 10, "Shop"),
          ("Q_PlayArena", "PlayArena", "Gladiator", "Fight {0} arena battles", "DAILY_PLAY_ARENA", 3, 15, "Arena"),
          ("Q_BuyBlackMarket", "BuyBlackMarket", "Smuggler", "Buy {0} items at the black market", "DAILY_BUY_BLACK_MARKET", 1, 10, "BlackMarket"),
          ("Q_WatchAds", "WatchAds", "Sponsor", "Watch {0} rewarded ads", "DAILY_WATCH_ADS_REWARD", 2, 10, "Shop"),
          ("Q_OpenChest", "OpenChest", "Treasure seeker", "Open {0} chests", "DAILY_OPEN_CHEST", 2, 10, "Shop"),
          ("Q_ConsumeGold", "ConsumeGold", "Big spender", "Spend {0} gold", "DAILY_CONSUME_GOLD", 5000, 10, "Inventory"),
          ("Q_UpgradeSkill", "UpgradeSkill", "Student", "Upgrade skills {0} times", "DAILY_UPGRADE_SKILL", 2, 10, "Mastery"),
          ("Q_LoginGame", "LoginGame", "Welcome back", "Log in {0} time", "DAILY_LOGIN", 1, 5, "Adventure"),
          ("Q_RaidMode", "RaidMode", "Dungeon delver", "Play the gold dungeon {0} times", "DAILY_PLAY_RAID", 2, 10, "Raid"),
          ("Q_SendSaveGame", "SendSaveGame", "Archivist", "Back up your game {0} time", "DAILY_SEND_SAVE_GAME", 1, 5, "SaveGame")]
# The mission screen's go buttons know only these places; the blacksmith is reached through the
# inventory, the cloud save through its dialog.
QUEST_REDIRECTS = {"Raid", "Shop", "Store", "BlackMarket", "Chest", "Adventure", "Login", "AdReward", "Mastery", "Inventory",
                   "SaveGame", "Arena"}
for q in QUESTS:
    assert q[7] in QUEST_REDIRECTS, "quest %s goes to %s, which the mission screen cannot open" % (q[0], q[7])
core.tab("DailyQuestData", "Framework.DailyQuestData", [
    row(("Id", q[0]), ("Active", q[0] != "Q_SendSaveGame"), ("QuestIcon", "quest_" + q[1].lower()),
        ("QuestName", loc("Quest_%s_Name" % q[1], q[2])), ("Description", loc("Quest_%s_Desc" % q[1], q[3])),
        ("Point", q[6]), ("LootParams", loots("Currency;Gold;%d" % (300 + 20 * q[6]))),
        ("TrackerKey", q[4]), ("TrackerValue", q[5]), ("RedirectTo", q[7]), ("LevelBonus", 10))
    for q in QUESTS])
core.tab("PointRewardData", "Framework.PointRewardData", [
    row(("Id", "PR_%d" % p), ("Point", p), ("LootParam", loot), ("Difficulty", "Normal"), ("LevelBonus", bonus))
    for p, loot, bonus in [(20, "Currency;Gold;1000", 50), (40, "Stamina;10", 0.1), (60, "Currency;Gem;20", 0.2),
                           (80, "Booster;1;ExpChar", 0), (100, "Chest;SameLevelWeapon;Magic", 0)]])

ACHIEVEMENTS = [  # id, category, tracker, requirements, points, loot, key, name, desc
    # A map tracker holds a difficulty, not a count: its tiers are difficulties, each met when the
    # Forest's stages are all finished on it.
    ("A_Forest", "Adventure", "COMPLETE_MAP_0", ["Normal", "Hard", "Expert", "Master"], [10, 20, 30, 40], "Currency;Gem;50", "Forest", "Forest explorer", "Finish every Forest stage on {0}"),
    ("A_Star", "Adventure", "TOTAL_STAR", [30, 60, 100, 144], [10, 20, 30, 40], "Currency;Gem;50", "Star", "Star collector", "Collect {0} stars"),
    ("A_Enhance", "Blacksmith", "TOTAL_ITEM_ENHANCE", [10, 50, 200], [10, 20, 30], "Currency;Gold;5000", "Enhance", "Enhancer", "Enhance items {0} times"),
    ("A_Reforge", "Blacksmith", "TOTAL_ITEM_REFORGE", [5, 25, 100], [10, 20, 30], "Material;3;Orb", "Reforge", "Reforger", "Reforge items {0} times"),
    ("A_Reroll", "Blacksmith", "TOTAL_ITEM_REROLL", [5, 25, 100], [10, 20, 30], "Material;3;Orb", "Reroll", "Reroller", "Reroll items {0} times"),
    ("A_Upgrade", "Blacksmith", "TOTAL_ITEM_UPGRADE", [3, 15, 50], [10, 20, 30], "Material;3;Orb", "Upgrade", "Upgrader", "Upgrade items {0} times"),
    ("A_Monster_Normal", "Challenge", "TOTAL_KILL_NORMAL", [100, 1000, 10000], [10, 20, 40], "Currency;Gold;3000", "Monster_Normal", "Monster hunter", "Defeat {0} monsters"),
    ("A_Monster_Elite", "Challenge", "TOTAL_KILL_ELITE", [10, 100, 500], [10, 20, 40], "Currency;Gem;30", "Monster_Elite", "Elite hunter", "Defeat {0} elites"),
    ("A_Dead", "Challenge", "COUNT_PLAYER_DEAD", [1, 10, 50], [5, 10, 15], "Stamina;10", "Dead", "Never give up", "Fall {0} times"),
    ("A_Levelup", "Character", "LEVEL", [10, 25, 50, 75, 100], [10, 20, 30, 40, 50], "Currency;Gem;50", "Levelup", "Veteran", "Reach level {0}"),
    ("A_GreatSword", "Character", "MASTERY_LV_GREAT_SWORD", [5, 15, 30], [10, 20, 30], "Currency;Gem;30", "GreatSword", "Sword master", "Reach great sword mastery {0}"),
    ("A_Item_Legendary", "Collection", "TOTAL_ITEM_LEGENDARY", [1, 10, 50], [10, 20, 40], "Currency;Gem;50", "Item_Legendary", "Legend hoarder", "Collect {0} legendary items"),
    ("A_Gold", "Collection", "TOTAL_GOLD_LOOT", [10000, 100000, 1000000], [10, 20, 40], "Currency;Gem;30", "Gold", "Gold digger", "Loot {0} gold"),
    ("A_Rune", "Collection", "TOTAL_RUNE", [10, 50, 200], [10, 20, 30], "RandomRune;2;2;Rune", "Rune", "Rune keeper", "Collect {0} runes"),
    ("A_TowerClimb", "Challenge", "TOWER_FLOOR", [5, 10, 20, 30], [10, 20, 30, 40], "Currency;Gem;50", "TowerClimb", "Tower climber", "Reach tower floor {0}"),
    ("A_WinArena", "Arena", "ARENA_WIN", [1, 10, 100], [10, 20, 40], "Arena;1;Ticket", "WinArena", "Champion of the pit", "Win {0} arena battles"),
    ("A_WeaponCrafting", "Production", "CRAFTING_TOTAL", [1, 20, 100], [10, 20, 30], "CraftEnergy;10", "WeaponCrafting", "Smith", "Craft {0} times"),
    ("A_NoTracker", "Challenge", "", [1], [0], "Currency;Gold;1", "Unused", "Unused", "Unused"),
]
core.tab("AchievementSeriesData", "Framework.AchievementSeriesData", [
    row(("Id", a[0]), ("Category", a[1]),
        ("CustomAchievementClassName", "AchievementFinishMap" if a[2].startswith("COMPLETE_MAP_") else ""), ("TrackerName", a[2]),
        ("RequiredParams", a[3]), ("RankRewardPoints", a[4]), ("LootParam", loots(*([a[5]] * len(a[3])))),
        ("SeriesNameKey", loc("ACHV_" + a[6], a[7])), ("DescKey", loc("ACHV_DESC_" + a[6], a[8])),
        ("IconName", "achv_" + a[6].lower()),
        ("Characters", "Warrior" if a[0] == "A_GreatSword" else "All"))
    for a in ACHIEVEMENTS if a[0] != "A_NoTracker"])
loc("ACHV_DESC_rank", "Health +{0:P0}, damage +{1:P1}")
loc("UnlockAchievement", "Achievement unlocked: {0}")
loc("points", "points")
loc("CurrentRank", "Current rank: {0}")
loc("HighestRank", "Highest rank: {0}")
RANKS = ["Recruit", "Apprentice", "Journeyman", "Knight", "Guardian", "Gladiator", "Hero", "Champion", "God"]
core.tab("AchievementRankData", "Framework.AchievementRankData", [
    row(("Id", "Rank_%d" % i), ("NameKey", loc(name, name)),
        ("RewardParams", "(Stat;Hp;PercentAdd;%s;%s),(Stat;Damage;PercentAdd;%s;%s)" %
         (cell(0.01 * i), cell(0.01 * i), cell(0.005 * i), cell(0.005 * i))),
        ("Points", [0, 50, 120, 220, 350, 520, 740, 1000, 1400][i]), ("IconName", "achv_rank_%d" % i),
        ("DescKey", "ACHV_DESC_rank")) for i, name in enumerate(RANKS)])
# The rank series reads its first tier whatever the points: it cannot go without one.
assert RANKS, "the achievement rank table needs at least one row"


def daily(days, richer):
    out = []
    for d in range(1, days + 1):
        if d % 7 == 0:
            loot, icon = "Currency;Gem;%d" % (50 * richer), "daily_gem_big"
        elif d % 7 == 3:
            loot, icon = "Stamina;%d" % (20 * richer), ""
        elif d % 7 == 5:
            loot, icon = "Booster;%d;ExpChar" % richer, ""
        else:
            loot, icon = "Currency;Gold;%d" % (1000 * d * richer), ""
        out.append(row(("Id", "Day_%d" % d), ("Day", d), ("LootParam", loots(loot)), ("OverrideIcon", icon)))
    return out


core.tab("DailyRewardFirstMonth", "Framework.DailyRewardRSData", daily(28, 2))
core.tab("DailyReward", "Framework.DailyRewardRSData", daily(28, 1))

ARENA_RANKS = ["Bronze", "Silver", "Gold", "Platinum", "Diamond", "Master", "GrandMaster"]
core.tab("ArenaRankData", "Framework.ArenaRankData", [
    row(("Id", "Arena_" + r), ("RankName", r), ("Points", [0, 1200, 1400, 1600, 1800, 2000, 2300][i]),
        ("IconName", "arena_" + r.lower())) for i, r in enumerate(ARENA_RANKS)])
core.tab("ArenaDailyReward", "Framework.ArenaDailyReward", [
    row(("Id", "ArenaDaily_%d" % i), ("RequireWin", w), ("LootParams", loots(*l)))
    for i, (w, l) in enumerate([(1, ["Currency;Gold;1000"]), (3, ["Currency;Gem;10"]),
                                (5, ["Arena;1;Ticket", "Currency;Gold;3000"]), (8, ["Currency;Gem;30"]),
                                (12, ["Chest;SameLevelWeapon;Rare"])])])
arena_rewards = []
for i, (top, gems) in enumerate([(1, 3000), (3, 2000), (10, 1500), (50, 1000), (200, 600)]):
    key = ["Grandmaster1", "Grandmaster2", "Grandmaster3", "Grandmaster4_10", "Grandmaster51_200"][i]
    arena_rewards.append(row(("Id", "ArenaTop_%d" % top), ("RankIcon", "arena_top_%d" % top),
                             ("RankNameKey", loc(key, "Top %d" % top)), ("DescKey", loc("Top%d" % top, "Finish in the top %d" % top)),
                             ("RankReq", "Ranker"), ("TopRankRequirement", top),
                             ("LootRewards", loots("Currency;Gem;%d" % gems))))
for i, r in enumerate(ARENA_RANKS):
    arena_rewards.append(row(("Id", "ArenaRank_" + r), ("RankIcon", "arena_" + r.lower()),
                             ("RankNameKey", loc(r, r)), ("DescKey", loc(r + "_condition", "Reach %s" % r)),
                             ("RankReq", r), ("TopRankRequirement", 0),
                             ("LootRewards", loots("Currency;Gem;%d" % (50 * (i + 1)),
                                                   "Currency;Gold;%d" % (5000 * (i + 1))))))
core.tab("ArenaRankRewardData", "Framework.ArenaRankRewardData", arena_rewards)
core.tab("GiftcodeRewardData", "Framework.GiftcodeRewardData", [
    row(("Id", "welcome"), ("Rewards", loots("Currency;Gem;100", "Currency;Gold;5000"))),
    row(("Id", "launch"), ("Rewards", loots("Chest;SameLevelWeapon;Rare", "Stamina;50"))),
    row(("Id", "community"), ("Rewards", loots("Currency;Gem;200"))),
])

# ---------------------------------------------------------------------------------------------
# Seasonal event
# ---------------------------------------------------------------------------------------------
xmas.tab("ChristmasLoginRewards", "Framework.ChristmasLoginRewards", [
    row(("Day", d), ("Rewards", ["Currency;Gold;2000", "Material;2;Xmas", "Currency;Gem;20",
                                 "Stamina;20", "Material;3;Xmas", "Booster;2;Gold", "Currency;Gem;50"][d % 7]))
    for d in range(14)])
xmas.tab("SockRewards", "Framework.SockRewards", [
    row(("Id", "Sock_%d" % i), ("Ratio", ratio), ("Rewards", loot)) for i, (ratio, loot) in enumerate([
        (30, "Currency;Gold;500"), (20, "Currency;Gold;1500"), (15, "Stamina;5"), (12, "Currency;Gem;5"),
        (10, "Material;2;Orb"), (8, "Booster;1;ExpChar"), (4, "Currency;Gem;30"),
        (1, "Chest;SameLevelWeapon;Legendary")])])
xmas.tab("ChargePointRewards", "Framework.ChargePointRewards", [
    row(("Id", "Charge_%d" % p), ("Point", p), ("Rewards", loots(*l))) for p, l in [
        (50, ["Currency;Gold;3000"]), (150, ["Currency;Gem;30"]), (300, ["Material;5;Orb"]),
        (500, ["Currency;Gem;80", "Stamina;30"]), (800, ["Chest;SameLevelArmor;Legendary"]),
        (1200, ["Costume;Set9_Chest;3", "Currency;Gem;200"])]])
for k, text in [("NoelEvent", "Winter Festival"), ("XmasSock_Name", "Christmas Sock"),
                ("NoelEvent_DailyLogin", "Festival login")]:
    loc(k, text)

# ---------------------------------------------------------------------------------------------
# Text keys the game builds from names (currencies, loot, notices it always shows)
# ---------------------------------------------------------------------------------------------
for c, text in [("Gold", "Gold"), ("Gem", "Gems"), ("GoldDungeonTicket", "Gold dungeon tickets"),
                ("Stamina", "Stamina")]:
    loc("Currency_%s_Name" % c, text)
for key, text in [("Noti_ReceiveCurrency", "You received {0} {1}"),
                  ("Noti_ReceiveItem", "You received <color=#{0}>{1}</color> {2} (level {3})"),
                  ("Noti_ReceiveRune", "You received {0} {1} (level {2})"),
                  ("Noti_ReceiveRunes", "You received {0} runes"),
                  ("Noti_ReceiveMaterial", "You received {0} {1}"),
                  ("Noti_ReceiveStamina", "You received {0} stamina"),
                  ("Noti_UnlockTower", "The Tower is open!"), ("Noti_UnlockArena", "The Arena is open!"),
                  ("Noti_UnlockCrafting", "The Workshop is open!"), ("Noti_UnlockWitch", "The Witch joins you!"),
                  ("Noti_UnlockFighter", "The Fighter joins you!"),
                  ("Noti_UnlockRaidMode", "The Gold Dungeon is open!"),
                  ("Noti_ServerSaveRecovery", "Your save could not be read. Sign in to restore it from the server.")]:
    loc(key, text)

# The cloud-save dialog: {0} is the account type's name, {1} the account name.
for key, text in [("Save", "Save"), ("Load", "Load"), ("SavedTime", "Saved: {0}"),
                  ("Noti_AskSendSaveGame", "Send this game to your {0} account {1}?"),
                  ("Noti_AskApplySaveGame", "Replace this game with the one saved on your {0} account {1}?"),
                  ("WarningServerData", "The game saved on the server will be replaced."),
                  ("WarningLocalData", "The game on this device will be replaced."),
                  ("Noti_NoSavegameFound", "No saved game was found on your {0} account {1}.")]:
    loc(key, text)

# ---------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------
localize = Sheet("Localize")
localize.tab("Localize", "Tallowpine.Localization.LocalizationData",
             [row(("Id", k), ("English", v)) for k, v in LOC.items()])

SHEETS = [core, monster_sheet, adventure, raid, tower, xmas, localize]


def dump_sheet(sheet):
    lines = ["{"]
    names = list(sheet.tabs)
    for ti, name in enumerate(names):
        rows_ = sheet.tabs[name]
        lines.append("  %s: [" % json.dumps(name))
        for ri, r in enumerate(rows_):
            sep = "," if ri + 1 < len(rows_) else ""
            lines.append("    " + json.dumps(r, ensure_ascii=False) + sep)
        lines.append("  ]" + ("," if ti + 1 < len(names) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def outputs():
    """Every file the generator writes, by name, with its text."""
    files = OrderedDict()
    for sheet in SHEETS:
        files[sheet.name + ".json"] = dump_sheet(sheet)
    desc = OrderedDict()
    for sheet in SHEETS:
        desc[sheet.name] = OrderedDict([("file", sheet.name + ".json"),
                                        ("tabs", [OrderedDict([("tab", t), ("class", c)])
                                                  for t, c in sheet.desc])])
    files["sheets.json"] = json.dumps(desc, indent=2) + "\n"
    return files


# The stats a demonstration hero fights with in the tutorial, the try and the test stages, whatever
# the profile wears: about a new hero's own, so the first fights play as a fresh start would.
PLAY_TEST_STATS = OrderedDict([
    ("Warrior", [("Hp", 90), ("Damage", 11), ("CritChance", 0.08), ("CritDamageMul", 1.5)]),
    ("Witch", [("Hp", 75), ("Damage", 12), ("CritChance", 0.1), ("CritDamageMul", 1.5)]),
    ("Fighter", [("Hp", 100), ("Damage", 10), ("CritChance", 0.08), ("CritDamageMul", 1.6)]),
])


def preset_outputs():
    return OrderedDict(
        ("PlayTestStat_%s.json" % hero,
         json.dumps({"Stats": [OrderedDict([("Name", n), ("Value", v)]) for n, v in stats]}, indent=2) + "\n")
        for hero, stats in PLAY_TEST_STATS.items())


def main():
    files = outputs()
    presets = preset_outputs()
    if "--check" in sys.argv[1:]:
        if generated_files.check(presets, PRESETS_OUT, "data/resources/ScriptableObjects",
                                 "tools/gen_builtin_data.py"):
            return 1
        # The committed data must be what the tables here produce: an edit made to the JSON by
        # hand would be lost at the next run.
        stale = []
        for name, text in files.items():
            path = os.path.join(OUT, name)
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
        if stale:
            print("data/sheets differs from tools/gen_builtin_data.py: " + ", ".join(stale))
            return 1
        print("data/sheets matches its generator")
        return 0
    generated_files.write(presets, PRESETS_OUT)
    os.makedirs(OUT, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)
    total = sum(len(r) for s in SHEETS for r in s.tabs.values())
    print("wrote %d sheets, %d tabs, %d rows" % (len(SHEETS), sum(len(s.tabs) for s in SHEETS), total))
    return 0


if __name__ == "__main__":
    sys.exit(main())
