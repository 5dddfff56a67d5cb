"""Item and reward presentation content for tools/gen_templates.py: the random-settings asset
("settings/RandomSettings") whose RandomDatabase carries the shop chests' rarity weights and the
black market's price curves and equipment templates.
TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do."""

from collections import OrderedDict

# The rarity weights of a bought chest's contents (openShopChest) and of the free chest
# (freeShopChest). A chest is mostly common gear with a legendary now and then; the free chest
# never gives the top two rarities.
OPEN_SHOP_CHEST = OrderedDict([("Normal", 45.0), ("Magic", 32.0), ("Rare", 18.0), ("Legendary", 4.5),
                               ("Ancient", 0.5)])
FREE_SHOP_CHEST = OrderedDict([("Normal", 70.0), ("Magic", 25.0), ("Rare", 5.0)])

# The black market's equipment prices by item level: key levels and slopes; the sheet's market
# rows overwrite the key prices at start (five keys each). Rare gear climbs faster.
def _curve(keys):
    out = []
    for i, (level, price) in enumerate(keys):
        lo = keys[max(i - 1, 0)]
        hi = keys[min(i + 1, len(keys) - 1)]
        slope = (hi[1] - lo[1]) / (hi[0] - lo[0])
        out.append(OrderedDict([("time", float(level)), ("value", float(price)), ("inTangent", slope),
                                ("outTangent", slope)]))
    return out


MAGIC_WEAPON_PRICE = _curve([(1, 500), (10, 800), (20, 1200), (35, 1800), (50, 2500)])
RARE_WEAPON_PRICE = _curve([(1, 1500), (10, 2200), (20, 3000), (35, 4000), (50, 5500)])
# One template per item type the market sells, each with the primary affix its offers keep.
BLACK_MARKET_ITEMS = [OrderedDict([("name", "bm_" + item_type.lower()), ("itemType", item_type),
                                   ("primaryAffix", [OrderedDict([("id", affix), ("modName", stat),
                                                                  ("modType", mod), ("modValue", 0.0)])])])
                      for item_type, affix, stat, mod in [
                          ("GreatSword", "PA_Damage", "Damage", "Flat"), ("Bow", "PA_Damage", "Damage", "Flat"),
                          ("Hammer", "PA_Damage", "Damage", "Flat"), ("Orb", "PA_Damage", "Damage", "Flat"),
                          ("Fighter", "PA_Damage", "Damage", "Flat"), ("Helm", "PA_Hp", "Hp", "Flat"),
                          ("Chest", "PA_Armor", "Armor", "Flat"), ("Gloves", "PA_Hp", "Hp", "Flat"),
                          ("Boots", "PA_Hp", "Hp", "Flat"), ("Ring", "PA_Damage", "Damage", "Flat"),
                          ("Amulet", "PA_Hp", "Hp", "Flat")]]

RANDOM_SETTINGS = OrderedDict([
    ("name", "RandomSettings"),
    ("components", [OrderedDict([
        ("type", "RandomDatabase"),
        ("fields", OrderedDict([("ShopChest", OrderedDict([
            ("openShopChest", OPEN_SHOP_CHEST), ("freeShopChest", FREE_SHOP_CHEST)])),
            ("BlackMarket", OrderedDict([
                ("magicWeaponRandomPrice", MAGIC_WEAPON_PRICE), ("rareWeaponRandomPrice", RARE_WEAPON_PRICE),
                ("baseItems", BLACK_MARKET_ITEMS)]))])),
    ])]),
])

TEMPLATES = [("settings", [("RandomSettings", RANDOM_SETTINGS)])]
