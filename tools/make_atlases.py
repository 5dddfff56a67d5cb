#!/usr/bin/env python3
"""Writes the icon atlases of the built-in data: data/resources/atlases/<DeviceClass>/<Tag>.json.

Every icon key the sheets name, and every key the icon database builds itself (currencies, runes,
materials, frames, avatars...), goes into exactly one atlas; the three device classes hold the same
sprites at different tile sizes, so weaker phones load smaller images. Run it again after a data
edit that names new icons; the built-in data test fails until then, and `--check` says whether the
committed atlases are exactly what the sheets give.
"""
import json
import math
import os
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # the check runs from the source tree: leave no cache there
import generated_files  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
CLASSES = {"LowEnd": 32, "MidEnd": 64, "HighEnd": 128}  # tile size in pixels


def enum_names(enum):
    text = (ROOT / "game/data/tables/GameEnums.h").read_text()
    body = re.search(r"enum class %s\s*:\s*int\s*\{(.*?)\};" % enum, text, re.S).group(1)
    return [m.group(1) for m in re.finditer(r"(\w+)\s*=", body)]


def column(core, tab, col):
    return [str(r[col]) for r in core.get(tab, []) if isinstance(r, dict) and r.get(col)]


def item_icons(core, costumes):
    """The keys the equipment's icons are looked up by: the set's graphic (and, as the alternative,
    the set's id, or nothing for an item without a set) followed by the base row's name, for every
    set and every equipment row; and a weapon drop's key, the set followed by the weapon type. Keys a costume already owns stay there
    (the costume atlas is searched first)."""
    sets = [r for r in core.get("EquipmentSetData", []) if isinstance(r, dict)]
    rows = [r for r in core.get("BaseEquipmentData", []) if isinstance(r, dict)
            and "Costume" not in str(r.get("Tags", "")).split(",") and r.get("ItemType") != "Pet"]
    weapons = sorted({r["ItemType"] for r in rows if r.get("Slot") == "Weapon"})
    # An item made without a set (the starting gear) has the bare base name and weapon type.
    prefixes = [""]
    for s in sets:
        prefixes += [s.get("GraphicSetId") or s["Id"], s["Id"]]
    keys = []
    for prefix in dict.fromkeys(prefixes):
        keys += [prefix + r["BaseName"] for r in rows] + [prefix + w for w in weapons]
    owned = set(costumes)
    return [k for k in dict.fromkeys(keys) if k not in owned]


def costume_icons(core):
    """A costume's icon key: its set followed by its item type."""
    return list(dict.fromkeys(str(r["SetId"]) + str(r["ItemType"]) for r in core.get("CostumeData", [])
                              if isinstance(r, dict) and r.get("SetId")))


def outputs():
    """Every atlas file, by its path below data/resources/atlases/, with its text."""
    core = json.loads((ROOT / "data/sheets/Core.json").read_text())
    skills = column(core, "SkillModel", "IconName")
    mastery_types = ["GreatSword", "Bow", "Hammer", "Orb", "Staff", "Fighter"]
    atlases = {
        "SpriteAt_Currency": ["Icon_Currency_" + c for c in enum_names("CurrencyType")]
        + ["Icon_Currency_Stamina", "Icon_Currency_Craft", "Icon_Exp", "Icon_Arena_Ticket"],
        "SpriteAt_ItemCostume": costume_icons(core),
        "SpriteAt_Rune": enum_names("RuneType") + ["Icon_RandomRune"] + ["Img_KhungRune_" + r for r in enum_names("RuneType")],
        "SpriteAt_Material": enum_names("MaterialType"),
        "SpriteAt_Booster": column(core, "BoosterData", "IconName")
        + ["Icon_Booster_" + i for i in column(core, "BoosterData", "Id")],
        "SpriteAt_ItemBasic": item_icons(core, costume_icons(core)),
        "SpriteAt_ItemFrame": enum_names("ItemRarity"),
        "SpriteAt_Shop": column(core, "ShopItemData", "ShopIconName"),
        "SpriteAt_Achievement": column(core, "AchievementRankData", "IconName")
        + column(core, "AchievementSeriesData", "IconName"),
        "SpriteAt_Rank": column(core, "ArenaRankData", "IconName") + column(core, "ArenaRankRewardData", "RankIcon"),
        "SpriteAt_PassiveSkill": [s for s in skills if "_passive_" in s],
        "SpriteAt_ChargeSkill": column(core, "ChargeSkillModel", "IconName"),
        "SpriteAt_Flag": [],
        "SpriteAt_Mastery": column(core, "WeaponMasteryModel", "IconName") + ["Icon_Mastery_" + t for t in mastery_types],
        "SpriteAt_PetAvatar": column(core, "PetData", "IconName"),
        "SpriteAt_PetSkill": column(core, "PetData", "SkillIcon"),
        "SpriteAt_Package": column(core, "DailyReward", "OverrideIcon") + column(core, "DailyRewardFirstMonth", "OverrideIcon"),
        "SpriteAt_General": ["Icon_Vip", "Icon_Tick"],
        "SpriteAt_MenuUI": ["Icon_Avatar_Warrior", "Icon_Avatar_Witch", "Icon_Avatar_Fighter", "Icon_Avatar_Khung"],
        "SpriteAt_QuestIcon": column(core, "DailyQuestData", "QuestIcon"),
        "SpriteAt_ActiveSkill": [s for s in skills if "_passive_" not in s],
    }
    seen = {}
    for tag, names in atlases.items():
        unique = []
        for name in names:
            if name in seen and seen[name] != tag:
                sys.exit("sprite key %s is named by %s and %s" % (name, seen[name], tag))
            if name not in seen:
                seen[name] = tag
                unique.append(name)
        atlases[tag] = unique
    files = {}
    for cls, tile in CLASSES.items():
        for tag, names in atlases.items():
            columns = max(1, math.ceil(math.sqrt(len(names))))
            size = max(tile, columns * tile)
            sprites = [{"name": n, "rect": [(i % columns) * tile, (i // columns) * tile, tile, tile]} for i, n in enumerate(names)]
            head = '{"tag": "%s", "image": "atlases/%s/%s.png", "size": [%d, %d], "sprites": [' % (tag, cls, tag, size, size)
            lines = ",\n".join("  " + json.dumps(s) for s in sprites)
            files["%s/%s.json" % (cls, tag)] = head + ("\n" + lines + "\n" if lines else "") + "]}\n"
    return files


def main():
    files = outputs()
    out = os.path.join(str(ROOT), "data", "resources", "atlases")
    if "--check" in sys.argv[1:]:
        return generated_files.check(files, out, "data/resources/atlases", "tools/make_atlases.py")
    generated_files.write(files, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
