"""Item and reward presentation content for tools/gen_templates.py: the random-settings asset
("settings/RandomSettings") whose RandomDatabase carries the shop chests' rarity weights.
TEMPLATES lists (kind, [(name, template)]) as gen_templates' tables do."""

from collections import OrderedDict

# The rarity weights of a bought chest's contents (openShopChest) and of the free chest
# (freeShopChest). A chest is mostly common gear with a legendary now and then; the free chest
# never gives the top two rarities.
OPEN_SHOP_CHEST = OrderedDict([("Normal", 45.0), ("Magic", 32.0), ("Rare", 18.0), ("Legendary", 4.5),
                               ("Ancient", 0.5)])
FREE_SHOP_CHEST = OrderedDict([("Normal", 70.0), ("Magic", 25.0), ("Rare", 5.0)])

RANDOM_SETTINGS = OrderedDict([
    ("name", "RandomSettings"),
    ("components", [OrderedDict([
        ("type", "RandomDatabase"),
        ("fields", OrderedDict([("ShopChest", OrderedDict([
            ("openShopChest", OPEN_SHOP_CHEST), ("freeShopChest", FREE_SHOP_CHEST)]))])),
    ])]),
])

TEMPLATES = [("settings", [("RandomSettings", RANDOM_SETTINGS)])]
